// The objects of one kind that a refresh pass visits, ordered by address. Handlers start,
// stop, create and drop objects while a pass runs, so a pass sees the set as it was when the
// pass began: the first change during a pass copies that state aside and the pass goes on over
// the copy, asking before each entry whether the object is still live, so an object destroyed
// meanwhile (or a new one that took its address) is never touched. A pass without changes
// walks the set itself.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

// A number per object, never reused, that tells a new object from one that had its address.
inline std::uint64_t nextIoMObjectSerial()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

template <class T> class IoMLiveSet
{
public:
    using Entry = std::pair<T*, std::uint64_t>;

    void add(T* object, std::uint64_t serial)
    {
        const auto at = find(object);
        if (at != m_live.end() && at->first == object)
            return;
        keepPassView();
        m_live.insert(find(object), Entry(object, serial));
    }
    void remove(T* object)
    {
        const auto at = find(object);
        if (at == m_live.end() || at->first != object)
            return;
        keepPassView();
        m_live.erase(find(object));
        // Thousands made and dropped at once: the room goes back with them.
        if (m_live.capacity() > 256 && m_live.size() < m_live.capacity() / 4)
            m_live.shrink_to_fit();
    }
    bool contains(const T* object) const
    {
        const auto at = find(const_cast<T*>(object));
        return at != m_live.end() && at->first == object;
    }
    std::size_t size() const { return m_live.size(); }

    // Calls `visit` for each object live when the pass began and live still. While nothing has
    // changed, every entry ahead is live: `warm` may then touch the object a few entries ahead,
    // so that its state is in the cache when its turn comes.
    template <class Visit> void pass(Visit visit)
    {
        pass(visit, [](T*) {});
    }
    template <class Visit, class Warm> void pass(Visit visit, Warm warm)
    {
        constexpr std::size_t ahead = 8;
        m_inPass = true;
        m_copied = false;
        for (std::size_t i = 0;; ++i) {
            const std::vector<Entry>& entries = m_copied ? m_passView : m_live;
            if (i >= entries.size())
                break;
            if (!m_copied) {
                if (i + 2 * ahead < entries.size())
                    __builtin_prefetch(entries[i + 2 * ahead].first);
                if (i + ahead < entries.size())
                    warm(entries[i + ahead].first);
            }
            const Entry entry = entries[i];
            if (m_copied && !isLive(entry))
                continue;
            visit(entry.first);
        }
        m_inPass = false;
        if (m_copied)
            std::vector<Entry>().swap(m_passView);
    }

private:
    typename std::vector<Entry>::const_iterator find(T* object) const
    {
        return std::lower_bound(m_live.begin(), m_live.end(), object,
                                [](const Entry& entry, T* key) { return entry.first < key; });
    }
    bool isLive(const Entry& entry) const
    {
        const auto at = find(entry.first);
        return at != m_live.end() && at->first == entry.first && at->second == entry.second;
    }
    // Before the first change in a pass: the pass goes on over the set as it began.
    void keepPassView()
    {
        if (m_inPass && !m_copied) {
            m_passView = m_live;
            m_copied = true;
        }
    }

    std::vector<Entry> m_live;
    std::vector<Entry> m_passView;
    bool m_inPass = false;
    bool m_copied = false;
};
