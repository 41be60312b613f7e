// SpaceStatesChangeEvent: posted by the space engine to the application object after a tick in
// which space states changed: the spaces whose state changed and the scenes whose play state
// changed (at most one entry per scene, with its latest state).
#pragma once

#include "components/lx_engine/playback/space_state.h"

#include <QEvent>

#include <cstdint>
#include <set>
#include <vector>

// One scene's new play state, in the space where the change was first recorded.
struct SceneStateChange
{
    std::uint8_t spaceId = 0;
    std::uint32_t sceneId = 0;
    PlaybackAPI::SceneState state = PlaybackAPI::SceneState::Inactive;

    bool operator==(const SceneStateChange& other) const
    {
        return spaceId == other.spaceId && sceneId == other.sceneId && state == other.state;
    }
};

namespace PlaybackAPI {

class SpaceStatesChangeEvent : public QEvent
{
public:
    SpaceStatesChangeEvent(std::set<std::uint32_t> spaces, std::vector<SceneStateChange> scenes);

    static QEvent::Type eventType();

    std::set<std::uint32_t> changedSpaces;
    std::vector<SceneStateChange> sceneChanges;
};

} // namespace PlaybackAPI
