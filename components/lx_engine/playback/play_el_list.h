// PlayElList: the play elements of one play parameter, in list order, each kept beside the
// playback that owns it. The scans by playback (release, restack, removal, pruning, the look's
// test for an element already placed) read that compact column instead of each element, which
// lies elsewhere in the element pools: a scene change at capacity scans hundreds of thousands of
// elements. Only the list's own mutations change it, so the column never goes out of step.
//
// A channel mostly holds one element, two while a look crosses over: two entries lie inline,
// in the parameter itself; with more, the entries after the first move to one heap block, which
// the list keeps until it goes. The list is as large as the two-element vector it replaces, so
// the parameter's layout stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

class PlaybackBase;
class PlayEl;

class PlayElList
{
    struct Entry
    {
        PlayEl* element;
        const PlaybackBase* playback;
    };

public:
    // An element of the list as the list hands it out: like the owning pointer it keeps.
    class Ref
    {
    public:
        explicit Ref(PlayEl* element) : m_element(element) {}
        PlayEl* get() const { return m_element; }
        PlayEl* operator->() const { return m_element; }
        PlayEl& operator*() const { return *m_element; }

    private:
        PlayEl* m_element;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Ref;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Ref;

        const_iterator(const Entry* first, const Entry* rest, std::uint32_t index)
            : m_first(first), m_rest(rest), m_index(index)
        {
        }
        Ref operator*() const
        {
            return Ref(m_index == 0 ? m_first->element : m_rest[m_index - 1].element);
        }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

    private:
        const Entry* m_first;
        const Entry* m_rest;
        std::uint32_t m_index;
    };

    PlayElList() : m_second{} {}
    ~PlayElList();
    PlayElList(const PlayElList&) = delete;
    PlayElList& operator=(const PlayElList&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Ref operator[](std::size_t position) const { return Ref(entry(position).element); }
    Ref front() const { return Ref(m_first.element); }
    Ref back() const { return (*this)[m_size - 1]; }
    // The playback of the element at position, read without touching the element.
    const PlaybackBase* playbackAt(std::size_t position) const { return entry(position).playback; }
    // The one way through a list's entries: calls step(position, element, playback) on them in
    // list order from position `from` until it answers true, and answers the position it
    // stopped at, or size(). The first entry lies in the list itself, the others follow in one
    // plain pass; an element is read only where step reads it. The walk, the scans by playback
    // and the search for a new element's place all step through a list this way. step must not
    // change the list. Inline: the walk takes it on every channel every tick.
    template <class Step>
    [[gnu::always_inline]] std::size_t stepFrom(std::size_t from, Step step) const
    {
        const std::size_t size = m_size;
        std::size_t i = from;
        if (i == 0) {
            if (size == 0)
                return 0;
            if (step(std::size_t(0), m_first.element, m_first.playback))
                return 0;
            i = 1;
        }
        const Entry* rest = restEntries();
        for (; i < size; ++i)
            if (step(i, rest[i - 1].element, rest[i - 1].playback))
                return i;
        return size;
    }
    // The first position from `from` on whose element and playback match(element, playback)
    // accepts, or size(): one tight pass over the entries, the elements themselves unread.
    template <class Match> std::size_t findIf(std::size_t from, Match match) const
    {
        return stepFrom(
            from, [&match](std::size_t, const PlayEl* element, const PlaybackBase* playback)
                      __attribute__((always_inline)) { return match(element, *playback); });
    }
    // Calls visit(element) on the elements in list order while it answers true: the tick's walk.
    template <class Visit> [[gnu::always_inline]] void visitWhile(Visit visit) const
    {
        stepFrom(
            0, [&visit](std::size_t, PlayEl * element, const PlaybackBase*)
                   __attribute__((always_inline)) { return !visit(*element); });
    }
    const_iterator begin() const { return const_iterator(&m_first, restEntries(), 0); }
    const_iterator end() const { return const_iterator(&m_first, restEntries(), m_size); }

    // Takes every element whose element and playback match(element, playback) accepts out of the
    // list in one pass, the others closing up in their order, and hands each to taken(element,
    // above) in list order, above being the nearest element kept above it (null for none). The
    // caller owns what it is handed; the list is not in order while taken runs, which must not
    // read it.
    template <class Match, class Taken> void takeIf(Match match, Taken taken)
    {
        // Up to the first match nothing moves: the tight pass of findIf finds it. Mostly it is
        // the last entry (a scene's removal takes the oldest elements, at the bottom).
        const std::size_t size = m_size;
        const std::size_t first = findIf(0, match);
        if (first == size)
            return;
        Entry* const rest = restEntries();
        const auto at = [this, rest](std::size_t position) -> Entry& {
            return position == 0 ? m_first : rest[position - 1];
        };
        taken(at(first).element, first == 0 ? nullptr : at(first - 1).element);
        // The entries below close up, the matching ones taken on the way.
        std::size_t kept = first;
        for (std::size_t i = first + 1; i < size; ++i) {
            const Entry entry = rest[i - 1];
            if (match(static_cast<const PlayEl*>(entry.element), *entry.playback)) {
                taken(entry.element, kept == 0 ? nullptr : at(kept - 1).element);
                continue;
            }
            at(kept++) = entry;
        }
        m_size = std::uint32_t(kept);
    }
    // Inserts the element before position (size() appends).
    void insert(std::size_t position, std::unique_ptr<PlayEl> element);
    void push_back(std::unique_ptr<PlayEl> element);
    // Takes the element at position out of the list; the caller owns it.
    std::unique_ptr<PlayEl> take(std::size_t position);
    // Puts the element in the place of the one at position and hands that one back.
    std::unique_ptr<PlayEl> replace(std::size_t position, std::unique_ptr<PlayEl> element);
    // Destroys every element (the heap block stays).
    void clear();

    // Whether the entries after the first lie in a heap block (more than two were held at some
    // time).
    bool onHeap() const { return m_capacity > inlineCapacity; }
    // Fetching a list ahead: the heap block of the entries after the first (nothing for an
    // inline list), for a pass over the whole list; the first element, whose entry lies in the
    // list itself, for the tick's walk.
    void prefetchBlock() const
    {
        if (onHeap())
            __builtin_prefetch(m_rest);
    }
    void prefetchFirst() const
    {
        if (m_size != 0)
            __builtin_prefetch(m_first.element);
    }

private:
    static constexpr std::uint32_t inlineCapacity = 2;

    // The entries after the first: the inline second entry, or the heap block.
    const Entry* restEntries() const { return onHeap() ? m_rest : &m_second; }
    Entry* restEntries() { return onHeap() ? m_rest : &m_second; }
    const Entry& entry(std::size_t position) const
    {
        return position == 0 ? m_first : restEntries()[position - 1];
    }
    Entry& entry(std::size_t position)
    {
        return position == 0 ? m_first : restEntries()[position - 1];
    }
    void grow();

    // The first entry lies in the list itself, also once the others have moved to a heap block:
    // the per-tick walk mostly stops at the first element, and so reads the parameter and that
    // element alone, however long the list under it is.
    Entry m_first{};
    union {
        Entry m_second;
        Entry* m_rest;
    };
    std::uint32_t m_size = 0;
    // Of the whole list: the first entry and those after it.
    std::uint32_t m_capacity = inlineCapacity;
};
