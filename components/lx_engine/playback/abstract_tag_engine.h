// AbstractTagEngine: the engine's door to the tag engine, which keeps one active tag per tag set.
// The engine owns one (its TagEngine, or a double a test installs).
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include "archive/array_object_change.h"

#include <cstdint>
#include <functional>

class AbstractTagEngine
{
public:
    static constexpr std::size_t tagCount = 800;

    virtual ~AbstractTagEngine() = default;

    // What the schedule, the integration sinks and the flat interface ask of the tag engine.
    // Fades in hundredths of a second (0x7fffffff the default fade), times engine times.
    virtual void requestScene(unsigned int sceneId, int fade, bool force, long long time) = 0;
    virtual void withdrawScene(unsigned int sceneId, int fade, long long time) = 0;
    // Tag id -> tag-set id, -1 when the tag belongs to no loaded set.
    virtual int getTagSet(unsigned int tagId) const = 0;
    // Tag-set id -> the lowest active tag id of the set, -1 when none.
    virtual int getActiveTag(unsigned int tagSetId) const = 0;
    virtual bool isTagActive(unsigned int tagId) const = 0;
    virtual void activateTag(unsigned int tagId, int fade, long long time) = 0;

    virtual void load() = 0;
    virtual void clear() = 0;
    // A copy of the set of active tag ids (800 bits), taken under the tag engine's own lock.
    virtual bitvector getActiveTags() const = 0;
    // Committed changes of one typed array (scenes, spaces, tag sets, tags), engine thread.
    virtual void processChanges(Archive::ArrayId, const Archive::ArrayObjectChanges&) {}
    // Re-evaluates the active tags when one of the inputs changed, engine thread.
    virtual void rebuildIfNeeded(std::int64_t /*engineTime*/) {}

    // Scene control, engine thread: switched on by the restart command, which runs onEnabled
    // first and then lets the tags choose the scene of every space afresh; switched off by the
    // reset command. While off, tag changes and requests start no scene.
    virtual void enableSceneControl(const std::function<void()>& /*onEnabled*/) {}
    virtual void disableSceneControl() {}
    // Posts the change of the active tags since the last call to the application, once per
    // loop iteration after the command queue.
    virtual void postChanges() {}
};
