// PlayElList: the play elements of one play parameter, in list order, each kept beside the
// playback that owns it. The scans by playback (release, restack, removal, pruning, the look's
// test for an element already placed) read that compact column instead of each element, which
// lies elsewhere in the element pools: a scene change at capacity scans hundreds of thousands of
// elements. Only the list's own mutations change it, so the column never goes out of step.
//
// A channel mostly holds one element, two while a look crosses over: two entries lie inline,
// in the parameter itself; more move to one heap block, which the list keeps until it goes.
// The list is as large as the two-element vector it replaces, so the parameter's layout stays.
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

        explicit const_iterator(const Entry* entry) : m_entry(entry) {}
        Ref operator*() const { return Ref(m_entry->element); }
        const_iterator& operator++()
        {
            ++m_entry;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_entry == other.m_entry; }
        bool operator!=(const const_iterator& other) const { return m_entry != other.m_entry; }

    private:
        const Entry* m_entry;
    };

    PlayElList() : m_inline{} {}
    ~PlayElList();
    PlayElList(const PlayElList&) = delete;
    PlayElList& operator=(const PlayElList&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Ref operator[](std::size_t position) const { return Ref(data()[position].element); }
    Ref front() const { return (*this)[0]; }
    Ref back() const { return (*this)[m_size - 1]; }
    // The playback of the element at position, read without touching the element.
    const PlaybackBase* playbackAt(std::size_t position) const { return data()[position].playback; }
    // The first position from `from` on whose element and playback match(element, playback)
    // accepts, or size(): one tight pass over the entries, the elements themselves unread.
    template <class Match> std::size_t findIf(std::size_t from, Match match) const
    {
        const Entry* entries = data();
        const std::size_t size = m_size;
        for (std::size_t i = from; i < size; ++i)
            if (match(static_cast<const PlayEl*>(entries[i].element), *entries[i].playback))
                return i;
        return size;
    }
    const_iterator begin() const { return const_iterator(data()); }
    const_iterator end() const { return const_iterator(data() + m_size); }

    // Inserts the element before position (size() appends).
    void insert(std::size_t position, std::unique_ptr<PlayEl> element);
    void push_back(std::unique_ptr<PlayEl> element);
    // Takes the element at position out of the list; the caller owns it.
    std::unique_ptr<PlayEl> take(std::size_t position);
    // Puts the element in the place of the one at position and hands that one back.
    std::unique_ptr<PlayEl> replace(std::size_t position, std::unique_ptr<PlayEl> element);
    // Destroys every element (the heap block stays).
    void clear();

    // Whether the entries lie in a heap block (more than two were held at some time).
    bool onHeap() const { return m_capacity > inlineCapacity; }
    // The two steps of fetching a list in a heap block ahead of its walk: the block, then (once
    // the block has arrived) the first element. Nothing for an inline list.
    void prefetchBlock() const
    {
        if (onHeap())
            __builtin_prefetch(m_heap);
    }
    void prefetchFirstOfBlock() const
    {
        if (onHeap() && m_size != 0)
            __builtin_prefetch(m_heap[0].element);
    }
    // The element a change by the playback will write, for a walk over the channels of one
    // playback's look: the playback's element nearest the top of the list (or the first where
    // the playback has none), fetched for writing. Reads the entries: for a list in a heap block,
    // the step after prefetchBlock once the block has arrived.
    void prefetchElementOf(const PlaybackBase* playback) const
    {
        const Entry* entries = data();
        for (std::uint32_t i = 0; i < m_size; ++i) {
            if (entries[i].playback == playback) {
                __builtin_prefetch(entries[i].element, 1);
                return;
            }
        }
        if (m_size != 0)
            __builtin_prefetch(entries[0].element, 1);
    }

private:
    static constexpr std::uint32_t inlineCapacity = 2;

    const Entry* data() const { return onHeap() ? m_heap : m_inline; }
    Entry* data() { return onHeap() ? m_heap : m_inline; }
    void grow();

    union {
        Entry m_inline[inlineCapacity];
        Entry* m_heap;
    };
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = inlineCapacity;
};
