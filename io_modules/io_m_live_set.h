// The objects of one kind that a refresh pass visits, ordered by address. A pass walks a
// snapshot, because handlers start, stop, create and drop objects while it runs; before each
// entry it asks whether the object is still live, so an object destroyed meanwhile (or a new
// one that took its address) is never touched.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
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

    void add(T* object, std::uint64_t serial) { m_live.emplace(object, serial); }
    void remove(T* object)
    {
        if (m_live.erase(object))
            ++m_removals;
    }
    bool contains(const T* object) const { return m_live.count(const_cast<T*>(object)) != 0; }
    std::size_t size() const { return m_live.size(); }

    struct Snapshot
    {
        std::vector<Entry> entries;
        std::uint64_t removals = 0;
    };
    Snapshot snapshot() const
    {
        Snapshot taken{std::vector<Entry>(m_live.begin(), m_live.end()), m_removals};
        return taken;
    }
    // Nothing left the set since the snapshot: every entry is still live, no lookup needed.
    bool isLive(const Snapshot& snapshot, const Entry& entry) const
    {
        if (snapshot.removals == m_removals)
            return true;
        const auto found = m_live.find(entry.first);
        return found != m_live.end() && found->second == entry.second;
    }

private:
    std::map<T*, std::uint64_t> m_live;
    std::uint64_t m_removals = 0;
};
