// Hands out the object ids of one typed array. Fresh ids are preferred until more than
// `reuseThreshold` freed ids wait; freed ids come back oldest first.
//
// The freed ids are kept as runs of consecutive ids in the order they were freed, so that a
// reservation far above `next` (up to the last id of a 32-bit array) costs one run, not one
// entry per skipped id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <vector>

class IdAllocator
{
public:
    // Takes an id: the oldest freed id when more than `reuseThreshold` wait, else the next fresh
    // one, else the oldest freed one. False when none is left.
    bool allocate(std::uint32_t& id);
    // Claims exactly `id`: a freed id below `next`, or an id at or above `next` (the ids skipped
    // on the way are freed in ascending order). False when the id is above `maxId` or in use.
    bool reserve(std::uint32_t id);
    // Puts an id back at the end of the free list.
    void release(std::uint32_t id);
    // Forgets every id: nothing handed out, nothing free (`maxId` stays).
    void reset();

    // Sets `maxId` from a capacity (capacity - 1 in unsigned arithmetic: 0 sets no limit).
    void setCapacity(std::uint32_t capacity) { maxId = capacity - 1u; }

    // How many freed ids wait, whether an id is one of them, and the first `limit` of them,
    // oldest first.
    std::uint64_t freeCount() const { return m_freeCount; }
    bool isFree(std::uint32_t id) const;
    std::vector<std::uint32_t>
    freeIds(std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

    std::uint32_t next = 0;
    std::uint32_t maxId = 9999;
    std::uint64_t reuseThreshold = 100;

private:
    // Freed ids first to last, ascending.
    struct FreeRun
    {
        std::uint32_t first;
        std::uint32_t last;
    };

    // Appends the run, joining it to the last one when it continues it.
    void appendFree(std::uint32_t first, std::uint32_t last);

    std::list<FreeRun> m_free;
    std::uint64_t m_freeCount = 0;
};
