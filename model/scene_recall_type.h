// How scenes are recalled when a tag set's active tag changes. Stored as one byte (any value is
// kept as read); the switch "Reset all lighting levels when the active tag changes?" stores 0
// when on and 1 when off, and emergency sets start with 2. The playback interprets it.
#pragma once

#include <cstdint>

enum SceneRecallType : std::uint8_t {
    SceneRecallResetAllLevels = 0,
    SceneRecallKeepLevels = 1,
    SceneRecallEmergency = 2
};
