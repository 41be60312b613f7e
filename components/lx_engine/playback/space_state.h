// SpaceState: what one space of the space engine plays now, as the flat interface's readers and
// the user interface see it; and PlaybackAPI::SceneState, a scene's play state derived from it.
#pragma once

#include <cstdint>

struct SpaceState
{
    // The effective intensity-master level in percent, 0-100.
    std::uint8_t levelPercent = 0;
    // The scene the space plays now; -1 for none.
    std::int32_t sceneId = -1;
    // 1 while a space override is in force in the space.
    std::uint8_t overridden = 0;
    // 1 while an ancestor's scene or override holds the space.
    std::uint8_t heldByAncestor = 0;

    bool operator==(const SpaceState& other) const
    {
        return levelPercent == other.levelPercent && sceneId == other.sceneId &&
               overridden == other.overridden && heldByAncestor == other.heldByAncestor;
    }
    bool operator!=(const SpaceState& other) const { return !(*this == other); }
};

namespace PlaybackAPI {

enum class SceneState : std::uint8_t {
    Inactive = 0,
    Active = 1,
    Modified = 2,
    Overridden = 3,
};

} // namespace PlaybackAPI
