#include "operations/space_hierarchy.h"

#include "model/space.h"

#include "archive/object_access.h"

#include <algorithm>
#include <vector>

namespace PendaxOperations {

namespace {

constexpr std::size_t hierarchySpaceBits = 30;
// The space capacity: no sound walk takes more steps than there are spaces.
constexpr int maximumWalkSteps = 30;

std::uint32_t parentOfSpace(std::uint32_t spaceId)
{
    if (spaceId == Archive::INVALID_OBJECT)
        return Archive::INVALID_OBJECT;
    const auto space = Archive::ConstObjectPtr<Space>::findCurrent(spaceId);
    return space ? space->getLocation().spaceId : Archive::INVALID_OBJECT;
}

// The space and its ancestors up to its root, at most the step limit.
std::vector<std::uint32_t> chainOf(std::uint32_t spaceId)
{
    std::vector<std::uint32_t> chain;
    for (std::uint32_t id = spaceId;
         id != Archive::INVALID_OBJECT && int(chain.size()) <= maximumWalkSteps;
         id = parentOfSpace(id))
        chain.push_back(id);
    return chain;
}

} // namespace

bool isSpaceWithin(std::uint32_t ancestorId, std::uint32_t spaceId, bool excludeSelf)
{
    if (ancestorId == Archive::INVALID_OBJECT)
        return false;
    std::uint32_t current = excludeSelf ? parentOfSpace(spaceId) : spaceId;
    for (int step = 0; step <= maximumWalkSteps; ++step) {
        if (current == Archive::INVALID_OBJECT)
            return false;
        if (current == ancestorId)
            return true;
        current = parentOfSpace(current);
    }
    return false;
}

std::uint32_t lowestCommonSpace(const bitvector& spaces)
{
    const std::size_t count = spaces.count();
    if (count == 0)
        return Archive::INVALID_OBJECT;
    const std::size_t first = spaces.find_first();
    if (count == 1)
        return std::uint32_t(first);
    std::vector<std::uint32_t> list = chainOf(std::uint32_t(first));
    for (std::size_t at = spaces.find_next(first); at != bitvector::npos;
         at = spaces.find_next(at)) {
        const std::vector<std::uint32_t> walk = chainOf(std::uint32_t(at));
        auto met = list.end();
        for (std::uint32_t id : walk) {
            met = std::find(list.begin(), list.end(), id);
            if (met != list.end())
                break;
        }
        // A walk that never meets the list belongs to another tree: no space holds both.
        if (met == list.end())
            return Archive::INVALID_OBJECT;
        list.erase(list.begin(), met);
        if (list.size() == 1)
            return list.front();
    }
    return list.empty() ? Archive::INVALID_OBJECT : list.front();
}

bitvector expandSpaceMaskToAncestors(const bitvector& spaces)
{
    bitvector result(hierarchySpaceBits);
    for (std::size_t at = spaces.find_first(); at != bitvector::npos; at = spaces.find_next(at)) {
        std::uint32_t id = std::uint32_t(at);
        for (int step = 0; step <= maximumWalkSteps && id != Archive::INVALID_OBJECT; ++step) {
            if (id >= result.size() || result.test(id))
                break;
            result.set(id);
            id = parentOfSpace(id);
        }
    }
    return result;
}

bitvector expandSpaceMaskToAncestors(std::uint32_t spaceId)
{
    bitvector spaces(hierarchySpaceBits);
    if (spaceId < spaces.size())
        spaces.set(spaceId);
    return expandSpaceMaskToAncestors(spaces);
}

} // namespace PendaxOperations
