#include "components/lx_engine/playback/space_sort_order.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace LxEngine {

SpaceSortOrder getSpaceSortOrder(const SpaceIdBits& spaces, int dbId)
{
    // Children of each parent as (user number, id), sorted.
    std::map<std::uint32_t, std::vector<std::pair<std::uint32_t, std::uint32_t>>> children;
    for (auto id = spaces.find_first(); id != SpaceIdBits::npos; id = spaces.find_next(id)) {
        const auto space = Archive::ConstObjectPtr<Space>::findCurrent(std::uint32_t(id), dbId);
        if (space)
            children[space->getLocation().spaceId].emplace_back(space->userId().number(),
                                                                std::uint32_t(id));
    }
    for (auto& entry : children)
        std::sort(entry.second.begin(), entry.second.end());

    SpaceSortOrder order;
    std::uint32_t counter = 0;
    // Explicit stack of ids still to visit; a space reached twice (a loop) is not walked again.
    std::vector<std::uint32_t> pending{Space::projectSpaceId};
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        if (!order.emplace(id, counter).second)
            continue;
        ++counter;
        const auto found = children.find(id);
        if (found == children.end())
            continue;
        for (auto child = found->second.rbegin(); child != found->second.rend(); ++child)
            pending.push_back(child->second);
    }
    return order;
}

int getSpaceDepth(std::uint32_t spaceId, int dbId)
{
    return Space::depthOf(spaceId, dbId);
}

} // namespace LxEngine
