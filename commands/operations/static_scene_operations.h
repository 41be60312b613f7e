// Static scenes (typed array 6): the fixed look of a Static scene and of every space's Off
// scene. Creating, copying, restoring and deleting them keeps their user numbers (kind 6) and
// the timeline elements that play them consistent; setting the fade time rewrites the look's
// DALI fade codes. The scene operations, the project initialiser, the upgrade and the fade-time
// command call them inside their open edit transaction.
#pragma once

#include "model/programming/static_scene.h"
#include "model/programming/timeline_builder_operations.h"

#include "archive/object_access.h"

#include <cstdint>

namespace TovikOperations {

// A new static scene with the fade time (hundredths of a second) and the next free number.
std::uint32_t addStaticScene(std::int32_t fadeTime);
// A default static scene added with a fresh id to the database: no number, fade time 0.
Archive::ObjectPtr<StaticScene> addEmptyStaticScene(int dbId);
// Stores the fade time (hundredths) in the look, normalises it and gives every DALI entry the
// DALI fade code of the time; answers the previous fade time.
std::int32_t setStaticSceneFadeTime(std::uint32_t staticSceneId, std::int32_t fadeTime,
                                    int dbId = 0);
// A copy with the source's name, fields, look and recordable flag and a number of its own; -1
// when no static scene has that id.
std::uint32_t copyStaticScene(std::uint32_t staticSceneId);
// Removes the static scene, frees its number and removes every timeline element that plays it,
// recording each changed timeline in the change map; triggers, conditions and actions that name
// it are pointed at no scene.
void deleteStaticScene(std::uint32_t staticSceneId, TimelineBuilder::OperationsMap& changes);
// Puts a removed static scene back under its id and takes its number again.
void restoreStaticScene(const Archive::ConstObjectPtr<StaticScene>& staticScene);

} // namespace TovikOperations
