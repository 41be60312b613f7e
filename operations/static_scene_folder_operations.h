// Static scenes with their folder, number, playback group, trigger references and custom
// property values: creating a scene, and deleting and restoring one so that everything that
// names it follows. They run inside the caller's open edit transaction (the caller checks the
// static-scene capacity first); database errors pass to the caller.
#pragma once

#include "operations/static_scene_undo_data.h"

#include <QString>

#include <cstdint>
#include <map>

class CustomProperties;

namespace PendaxOperations {

// A new scene without a name (createStaticScene) or with one, numbered from the pool of kind 6
// and filed in `record.folderId` at `record.folderPosition` (-1 appends); writes the scene id and
// the position used into the record. Counts one use of the GUI feature "Scene".
void createStaticScene(StaticSceneUndoData& record);
void createNamedStaticScene(const QString& name, StaticSceneUndoData& record);

// Removes the scene `record.sceneId` from `record.folderId` and the project: its number goes
// back to the pool, its playback-group reference goes, triggers, conditions and actions that
// target it are pointed at no scene, and with a `CustomProperties` object its custom property
// values are taken out. Everything it changed goes into the record.
void deleteStaticScene(StaticSceneUndoData& record, CustomProperties* customProperties = nullptr);
// Undoes deleteStaticScene with its record (and the same CustomProperties object); the record
// can delete the scene again afterwards.
void restoreStaticScene(StaticSceneUndoData& record, CustomProperties* customProperties = nullptr);

// Exchange the static-scene target of every listed trigger (array 16), condition (17) or action
// (18) with the value stored for it, in ascending id order, and move the usage references of the
// referenced kind with them; a second call restores the objects.
void swapTriggerSceneTargets(std::uint32_t referencedKind,
                             std::map<std::uint32_t, std::uint32_t>& targets);
void swapConditionSceneTargets(std::uint32_t referencedKind,
                               std::map<std::uint32_t, std::uint32_t>& targets);
void swapActionSceneTargets(std::uint32_t referencedKind,
                            std::map<std::uint32_t, ActionSceneTarget>& targets);
// Points every trigger, condition and action that targets the static scene at no scene; the maps
// receive what each targeted, so that swapping them again gives the scene back.
void clearSceneTargets(std::uint32_t sceneId, std::map<std::uint32_t, std::uint32_t>& triggers,
                       std::map<std::uint32_t, std::uint32_t>& conditions,
                       std::map<std::uint32_t, ActionSceneTarget>& actions);

} // namespace PendaxOperations
