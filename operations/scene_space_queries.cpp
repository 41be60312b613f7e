#include "operations/scene_space_queries.h"

#include "model/programming/scene.h"

#include "archive/object_access.h"

namespace PendaxOperations {

CommonSpace commonSpaceOfScenes(const bitvector& sceneIds)
{
    CommonSpace result;
    for (const std::size_t id : Zelkor::setBitIds(sceneIds)) {
        const auto scene = Archive::ConstObjectPtr<Scene>::findCurrent(Archive::ObjectId(id));
        if (!scene)
            continue;
        const std::uint32_t space = scene->location().spaceId;
        if (result.state == 0) {
            result = CommonSpace{2, space};
        } else if (space != result.spaceId) {
            return CommonSpace{1, Archive::INVALID_OBJECT};
        }
    }
    return result;
}

} // namespace PendaxOperations
