// Scenes (typed array 48) of all four types: Static (a static scene's look), Dynamic (one effect
// preset over its space, on a timeline), Timeline (a programmed timeline) and every space's Off
// scene. Creating, copying and deleting a scene takes its content object, user number (kind 48),
// preset-table entry and schedule events along; the readers give fade times and the content,
// space and timeline sets of a scene set. The scene commands, property models, canvas, the
// project initialiser and the upgrade call them inside their open edit transaction.
#pragma once

#include "model/programming/timeline.h"
#include "model/programming/timeline_builder_operations.h"
#include "model/space_location.h"

#include "archive/object_access.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class Scene;
class TimelineEl;

namespace TovikOperations {

// An effect preset template as the preset library hands it out: it writes its default
// parameter values into a new element record.
class ElementPresetTemplate
{
public:
    virtual ~ElementPresetTemplate() = default;
    virtual void writeDefaults(TimelineEl& element) const = 0;
};

// The key of a Dynamic scene's element: kind 22 with the space id in bytes 1 and 2.
constexpr std::uint8_t spaceTargetKind = 22;
// Timeline scenes: 60,000 ms, looping (4) and the end-marking flag (32); Dynamic: 5000 ms, 2.
constexpr std::int32_t timelineSceneLength = 60000;
constexpr std::uint32_t timelineSceneFlags = 0x4 | 0x20;
constexpr std::int32_t dynamicSceneLength = 5000;
constexpr std::uint32_t dynamicSceneFlags = 0x2;

// A default scene added with a fresh id: type none, no space, number 0, visible.
Archive::ObjectPtr<Scene> addScene(int dbId = 0);

// A Static scene at the location with a new static scene of the fade time (hundredths) and its
// preset-table entry.
std::uint32_t createStaticScene(const SpaceLocation& location, std::int32_t fadeTime);
// A Dynamic scene: a 5000 ms timeline whose one element plays the preset over the whole space.
std::uint32_t createDynamicScene(const SpaceLocation& location,
                                 const ElementPresetTemplate& presetTemplate,
                                 TimelineBuilder::OperationsMap& changes, std::int32_t fadeTime);
// A Timeline scene with a new 60,000 ms looping timeline.
std::uint32_t createTimelineScene(const SpaceLocation& location);
// The space's Off scene: type 3, number 0, no preset entry, an empty static scene of the fade.
std::uint32_t createOffScene(std::uint32_t spaceId, std::int32_t fadeTime, int dbId = 0);

// A copy at the location with copied content and a number of its own; -1 when the source is
// gone.
std::uint32_t copyScene(std::uint32_t sceneId, const SpaceLocation& location,
                        TimelineBuilder::OperationsMap& changes);
// Removes the scene with its schedule events, number and content (and preset entry).
void deleteScene(std::uint32_t sceneId, TimelineBuilder::OperationsMap& changes);
// deleteScene for every id, ascending, then clears them from the integration bindings.
void deleteScenes(const bitvector& sceneIds, TimelineBuilder::OperationsMap& changes);

// The fade time of a Dynamic or Timeline scene's timeline in ms.
std::int32_t timelineFadeTime(const Timeline& timeline);
// Gives the first element and the look the fade time (ms, above 86,400,000 becomes 0) and
// answers the first element's former fade; without elements the look's former fade.
std::int32_t setTimelineFadeTime(Timeline& timeline, std::int32_t fadeTime,
                                 TimelineBuilder::Operations& changes);

// 500-bit set of the static scenes of the Static scenes of the set.
bitvector staticScenesOfScenes(const bitvector& sceneIds);
// 30-bit set of the spaces of the scenes of the set.
bitvector spacesOfScenes(const bitvector& sceneIds);
// 500-bit set of the timelines of the Dynamic and Timeline scenes of the set.
bitvector timelinesOfScenes(const bitvector& sceneIds);
// Enters the scene's preset UUID into the preset table under the next free key, unless present.
void registerScenePreset(std::uint32_t sceneId);

} // namespace TovikOperations
