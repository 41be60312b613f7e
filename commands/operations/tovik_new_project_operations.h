// The programming operations that a new project's initialisation and the fix-ups of older
// projects reach through the project layer's NewProjectOperations: the default tag sets, built by
// the tag-set builder, the Off scene of a space and the fade time of a static scene, done by the
// scene operations, and a space's outline. The application installs it at start.
#pragma once

#include "project/new_project_operations.h"

class TovikNewProjectOperations : public NewProjectOperations
{
public:
    // The default content of the kind, without number or colour (the initialisation gives
    // them) and without usage records (the project's activation builds them).
    std::uint32_t createTagSet(std::uint8_t type, const FlavourDefinition& flavour,
                               int dbId) override;
    // The space's Off scene with an empty static scene of fade 0; answers the static scene.
    std::uint32_t createOffScene(std::uint32_t spaceId, int dbId) override;
    void setStaticSceneFadeTime(std::uint32_t staticSceneId, std::uint32_t hundredths,
                                int dbId) override;
    QPolygonF spacePolygon(const Space& space) const override;
    void copySpaceOutline(Space& space, const QPolygonF& outline) const override;
};
