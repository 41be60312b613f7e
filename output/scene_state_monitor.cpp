#include "output/scene_state_monitor.h"

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "model/space.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

SceneStateMonitor::SceneStateMonitor(SpaceStateQuery query, QObject* parent)
    : QObject(parent), m_query(std::move(query))
{
    if (!m_query)
        m_query = [](std::int32_t spaceId) { return PlaybackAPI::getSpaceState(spaceId); };
}

PlaybackAPI::SceneState SceneStateMonitor::state(Archive::ObjectId sceneId) const
{
    return sceneId < sceneLimit ? m_states[sceneId] : PlaybackAPI::SceneState::Inactive;
}

void SceneStateMonitor::store(Archive::ObjectId sceneId, PlaybackAPI::SceneState state)
{
    if (sceneId >= sceneLimit || m_states[sceneId] == state)
        return;
    m_states[sceneId] = state;
    emit sceneStateChanged(sceneId, state);
}

void SceneStateMonitor::setMode(int mode)
{
    if (mode == m_mode || mode < Idle || mode > SceneEditing)
        return;
    m_mode = mode;
    for (Archive::ObjectId id = 0; id < sceneLimit; ++id)
        store(id, PlaybackAPI::SceneState::Inactive);
    if (m_mode == ProjectSimulation)
        showPlayingSpaces();
}

void SceneStateMonitor::onCurrentSceneChanged(Archive::ObjectId sceneId)
{
    if (m_mode != SceneEditing)
        return;
    for (Archive::ObjectId id = 0; id < sceneLimit; ++id)
        store(id,
              id == sceneId ? PlaybackAPI::SceneState::Active : PlaybackAPI::SceneState::Inactive);
}

void SceneStateMonitor::showPlayingSpaces()
{
    if (!Archive::getArray(getArrayIdForType<Space>()))
        return;
    Archive::ObjectIterator<Space> spaces;
    while (spaces.next()) {
        const Archive::ObjectId spaceId = spaces.id();
        if (spaceId >= static_cast<Archive::ObjectId>(AbstractSpaceEngine::spaceCount))
            continue;
        const SpaceState space = m_query(static_cast<std::int32_t>(spaceId));
        if (space.sceneId < 0 || space.sceneId >= static_cast<std::int32_t>(sceneLimit))
            continue;
        // Held by an ancestor's scene or override: overridden; its own override: modified.
        const PlaybackAPI::SceneState state =
            space.heldByAncestor != 0 ? PlaybackAPI::SceneState::Overridden
            : space.overridden != 0   ? PlaybackAPI::SceneState::Modified
                                      : PlaybackAPI::SceneState::Active;
        store(static_cast<Archive::ObjectId>(space.sceneId), state);
    }
}

void SceneStateMonitor::onSpaceStatesChange(const PlaybackAPI::SpaceStatesChangeEvent& event)
{
    if (m_mode != ProjectSimulation)
        return;
    for (const SceneStateChange& change : event.sceneChanges)
        store(change.sceneId, change.state);
}

void SceneStateMonitor::onScenesRemoved(const std::vector<Archive::ObjectId>& sceneIds)
{
    for (Archive::ObjectId id : sceneIds)
        store(id, PlaybackAPI::SceneState::Inactive);
}
