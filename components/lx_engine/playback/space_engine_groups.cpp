// The space engine's group lists after edits of the project's groups. Engine thread.
#include "components/lx_engine/playback/space_engine.h"

#include "model/group.h"

#include "archive/const_object_ptr.h"

#include <algorithm>

namespace {

// The space whose group list holds the group: its space id, -1 for a group of another kind,
// a space beyond the engine's or no group.
std::int32_t listingSpaceOfGroup(const Archive::ConstObjectPtr<Group>& group)
{
    if (!group || !group->isSpaceGroup() || group->getSpaceId() >= SpaceEngine::spaceLimit)
        return -1;
    return std::int32_t(group->getSpaceId());
}

} // namespace

void SpaceEngine::groupsChanged(const Archive::ArrayObjectChanges& changes)
{
    // The lists stay in ascending id order, as loading fills them.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Archive::ArrayObjectChange& change : changes) {
        const std::uint32_t groupId = change.objectId;
        const std::int32_t before =
            listingSpaceOfGroup(Archive::ConstObjectPtr<Group>(change.oldVersion));
        const std::int32_t after =
            listingSpaceOfGroup(Archive::ConstObjectPtr<Group>(change.newVersion));
        if (before >= 0) {
            std::vector<std::uint32_t>& ids = m_childGroupIds[std::size_t(before)];
            ids.erase(std::remove(ids.begin(), ids.end(), groupId), ids.end());
        }
        if (after >= 0) {
            std::vector<std::uint32_t>& ids = m_childGroupIds[std::size_t(after)];
            const auto at = std::lower_bound(ids.begin(), ids.end(), groupId);
            if (at == ids.end() || *at != groupId)
                ids.insert(at, groupId);
        }
    }
}
