// SceneStateMonitor: scene by scene, whether a scene plays while the project is simulated
// (active, modified, overridden) or which scene is open while the scene editor runs. The plan's
// scene items and the scene list follow its signal. Scenes with ids of 500 or more are never
// reported. The engine sets the mode as the user-interface modes change and forwards the scene
// editor's current scene, the engine's space-state events and removed scenes. Main thread only.
#pragma once

#include "components/lx_engine/playback/space_state.h"

#include "archive/object_base.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace PlaybackAPI {
class SpaceStatesChangeEvent;
}

class SceneStateMonitor : public QObject
{
    Q_OBJECT
public:
    enum Mode : int { Idle = 0, ProjectSimulation = 1, SceneEditing = 2 };
    static constexpr Archive::ObjectId sceneLimit = 500;

    using SpaceStateQuery = std::function<SpaceState(std::int32_t spaceId)>;

    // An empty query asks the playback engine.
    explicit SceneStateMonitor(SpaceStateQuery query = {}, QObject* parent = nullptr);

    int mode() const { return m_mode; }
    PlaybackAPI::SceneState state(Archive::ObjectId sceneId) const;

    // Every mode change starts from all states 0.
    void setMode(int mode);
    // Heeded only while editing scenes.
    void onCurrentSceneChanged(Archive::ObjectId sceneId);
    // Heeded only while the project is simulated.
    void onSpaceStatesChange(const PlaybackAPI::SpaceStatesChangeEvent& event);
    void onScenesRemoved(const std::vector<Archive::ObjectId>& sceneIds);

signals:
    void sceneStateChanged(Archive::ObjectId sceneId, PlaybackAPI::SceneState state);

private:
    void store(Archive::ObjectId sceneId, PlaybackAPI::SceneState state);
    void showPlayingSpaces();

    SpaceStateQuery m_query;
    int m_mode = Idle;
    std::array<PlaybackAPI::SceneState, sceneLimit> m_states{};
    // The ids whose state is not inactive, ascending.
    std::vector<Archive::ObjectId> m_shown;
};
