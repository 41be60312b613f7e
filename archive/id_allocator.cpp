#include "archive/id_allocator.h"

#include <algorithm>

namespace {

// 0xFFFFFFFF means "no object" and is never handed out, whatever the capacity.
std::uint32_t highestId(std::uint32_t maxId)
{
    return std::min(maxId, 0xFFFFFFFEu);
}

} // namespace

bool IdAllocator::allocate(std::uint32_t& id)
{
    const std::uint32_t limit = highestId(maxId);
    if (freeIds.size() > reuseThreshold || (next > limit && !freeIds.empty())) {
        id = freeIds.front();
        freeIds.pop_front();
        return true;
    }
    if (next > limit)
        return false;
    id = next++;
    return true;
}

bool IdAllocator::reserve(std::uint32_t id)
{
    if (id > highestId(maxId))
        return false;
    if (id < next) {
        auto found = std::find(freeIds.begin(), freeIds.end(), id);
        if (found == freeIds.end())
            return false;
        freeIds.erase(found);
        return true;
    }
    for (std::uint32_t skipped = next; skipped < id; ++skipped)
        freeIds.push_back(skipped);
    next = id + 1u;
    return true;
}

void IdAllocator::release(std::uint32_t id)
{
    freeIds.push_back(id);
}

void IdAllocator::reset()
{
    next = 0;
    freeIds.clear();
}
