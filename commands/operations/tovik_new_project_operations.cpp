#include "commands/operations/tovik_new_project_operations.h"

#include "commands/operations/scene_operations.h"
#include "commands/operations/static_scene_operations.h"
#include "operations/space_geometry.h"
#include "operations/space_operations.h"

#include "operations/tag_set_builder.h"

#include "model/programming/scene.h"

#include "archive/object_access.h"

#include <climits>

std::uint32_t TovikNewProjectOperations::createTagSet(std::uint8_t type,
                                                      const FlavourDefinition& flavour, int dbId)
{
    const Archive::ObjectPtr<TagSet> tagSet =
        TagSetBuilder(flavour, dbId).build(static_cast<TagSet::Type>(type));
    return tagSet ? tagSet->id : Archive::INVALID_OBJECT;
}

std::uint32_t TovikNewProjectOperations::createOffScene(std::uint32_t spaceId, int dbId)
{
    const std::uint32_t sceneId = TovikOperations::createOffScene(spaceId, 0, dbId);
    return Archive::ConstObjectPtr<Scene>::findCurrent(sceneId, dbId)->content();
}

void TovikNewProjectOperations::setStaticSceneFadeTime(std::uint32_t staticSceneId,
                                                       std::uint32_t hundredths, int dbId)
{
    // Fade times are signed; a value beyond their range is the longest fade.
    const std::int32_t fade =
        hundredths > std::uint32_t(INT_MAX) ? INT_MAX : std::int32_t(hundredths);
    TovikOperations::setStaticSceneFadeTime(staticSceneId, fade, dbId);
}

QPolygonF TovikNewProjectOperations::spacePolygon(const Space& space) const
{
    return PendaxOperations::spacePolygon(space);
}

void TovikNewProjectOperations::copySpaceOutline(Space& space, const QPolygonF& outline) const
{
    PendaxOperations::copySpaceOutline(space, outline);
}
