// The undo record of one static scene: where it sits in its folder and, once deleted, the scene
// as it was removed with the trigger targets and custom property values it took along.
#pragma once

#include "operations/undo_data.h"

#include "model/custom_properties.h"
#include "model/programming/static_scene.h"

#include "archive/const_object_ptr.h"

#include <cstdint>
#include <map>

namespace PendaxOperations {

// The static-scene target of a trigger action: the scene id and the 16-bit value the action
// keeps beside it.
struct ActionSceneTarget
{
    std::uint32_t sceneId = Archive::INVALID_OBJECT;
    std::uint16_t value = 0xFFFF;

    bool operator==(const ActionSceneTarget& other) const
    {
        return sceneId == other.sceneId && value == other.value;
    }
    bool operator!=(const ActionSceneTarget& other) const { return !(*this == other); }
};

class StaticSceneUndoData : public UndoData
{
public:
    // A record for a scene still to be created: no scene, folder 0, appended.
    StaticSceneUndoData() = default;
    // The record of an existing scene: its folder from the usage records (-1 when none),
    // appended.
    explicit StaticSceneUndoData(std::uint32_t sceneId);

    std::uint32_t sceneId = Archive::INVALID_OBJECT;
    Archive::ConstObjectPtr<StaticScene> scene;
    std::uint32_t folderId = 0;
    std::int32_t folderPosition = -1;
    // Trigger (array 16), condition (17) and action (18) id -> the target to put back.
    std::map<std::uint32_t, std::uint32_t> triggerTargets;
    std::map<std::uint32_t, std::uint32_t> conditionTargets;
    std::map<std::uint32_t, ActionSceneTarget> actionTargets;
    CustomProperties::NamedValues customProperties;
};

} // namespace PendaxOperations
