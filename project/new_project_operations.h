// The programming operations a new project's initialisation and the fix-ups of older projects
// need: a tag set of a type, the Off scene of a space, the fade time of a static scene and the
// outline of a space. The operations layer implements it; the application installs that
// implementation at start. Each runs inside the caller's edit transaction and raises
// archive_exception on failure.
#pragma once

#include <QPolygonF>

#include <cstdint>

class FlavourDefinition;
class Space;

class NewProjectOperations
{
public:
    virtual ~NewProjectOperations();

    // A new tag set of the type (0 to 6, 8 or 254) with the default tags of its kind, the
    // rotary dial's named by the edition; answers its id, or Archive::INVALID_OBJECT (no tag
    // set made) for any other type.
    virtual std::uint32_t createTagSet(std::uint8_t type, const FlavourDefinition& flavour,
                                       int dbId) = 0;
    // The space's Off scene: a scene of type 3 whose look is a new static scene; answers the
    // static scene's id.
    virtual std::uint32_t createOffScene(std::uint32_t spaceId, int dbId) = 0;
    // The static scene's fade time in hundredths of a second.
    virtual void setStaticSceneFadeTime(std::uint32_t staticSceneId, std::uint32_t hundredths,
                                        int dbId) = 0;
    // The space's outline points as a polygon, in the space's own frame.
    virtual QPolygonF spacePolygon(const Space& space) const = 0;
    // Replaces the outline points of the space (taken for editing by the caller) by the
    // polygon's, in order.
    virtual void copySpaceOutline(Space& space, const QPolygonF& outline) const = 0;

    // The installed operations, null until the application installs them.
    static NewProjectOperations* instance();
    static void setInstance(NewProjectOperations* operations);
};
