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
    if (m_freeCount > reuseThreshold || (next > limit && m_freeCount != 0)) {
        FreeRun& oldest = m_free.front();
        id = oldest.first;
        if (oldest.first == oldest.last)
            m_free.pop_front();
        else
            ++oldest.first;
        --m_freeCount;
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
    if (id >= next) {
        if (id > next)
            appendFree(next, id - 1u);
        next = id + 1u;
        return true;
    }
    // The oldest entry of the id, as a search of the free list from the front finds it.
    const auto run = std::find_if(m_free.begin(), m_free.end(), [id](const FreeRun& free) {
        return free.first <= id && id <= free.last;
    });
    if (run == m_free.end())
        return false;
    if (run->first == run->last)
        m_free.erase(run);
    else if (id == run->first)
        ++run->first;
    else if (id == run->last)
        --run->last;
    else {
        m_free.insert(run, FreeRun{run->first, id - 1u});
        run->first = id + 1u;
    }
    --m_freeCount;
    return true;
}

void IdAllocator::release(std::uint32_t id)
{
    appendFree(id, id);
}

void IdAllocator::appendFree(std::uint32_t first, std::uint32_t last)
{
    if (!m_free.empty() && m_free.back().last != 0xFFFFFFFFu && m_free.back().last + 1u == first)
        m_free.back().last = last;
    else
        m_free.push_back(FreeRun{first, last});
    m_freeCount += std::uint64_t(last - first) + 1u;
}

void IdAllocator::reset()
{
    next = 0;
    m_free.clear();
    m_freeCount = 0;
}

bool IdAllocator::isFree(std::uint32_t id) const
{
    return std::any_of(m_free.begin(), m_free.end(),
                       [id](const FreeRun& free) { return free.first <= id && id <= free.last; });
}

std::vector<std::uint32_t> IdAllocator::freeIds(std::size_t limit) const
{
    std::vector<std::uint32_t> ids;
    for (const FreeRun& run : m_free) {
        for (std::uint64_t id = run.first; id <= run.last; ++id) {
            if (ids.size() >= limit)
                return ids;
            ids.push_back(std::uint32_t(id));
        }
    }
    return ids;
}
