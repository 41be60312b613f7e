// Hands out the object ids of one typed array. Fresh ids are preferred until more than
// `reuseThreshold` freed ids wait; freed ids come back oldest first.
#pragma once

#include <cstdint>
#include <list>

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

    std::uint32_t next = 0;
    std::uint32_t maxId = 9999;
    std::uint64_t reuseThreshold = 100;
    std::list<std::uint32_t> freeIds;
};
