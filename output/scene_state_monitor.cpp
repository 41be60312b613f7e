#include "output/scene_state_monitor.h"

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "model/space.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>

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
    const bool wasShown = m_states[sceneId] != PlaybackAPI::SceneState::Inactive;
    m_states[sceneId] = state;
    const bool shown = state != PlaybackAPI::SceneState::Inactive;
    if (shown != wasShown) {
        const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), sceneId);
        if (shown)
            m_shown.insert(at, sceneId);
        else
            m_shown.erase(at);
    }
    emit sceneStateChanged(sceneId, state);
}

void SceneStateMonitor::setMode(int mode)
{
    if (mode == m_mode || mode < Idle || mode > SceneEditing)
        return;
    m_mode = mode;
    // Only the shown scenes change; they are visited in ascending id as a full sweep would.
    const std::vector<Archive::ObjectId> shown = m_shown;
    for (Archive::ObjectId id : shown)
        store(id, PlaybackAPI::SceneState::Inactive);
    if (m_mode == ProjectSimulation)
        showPlayingSpaces();
}

void SceneStateMonitor::onCurrentSceneChanged(Archive::ObjectId sceneId)
{
    if (m_mode != SceneEditing)
        return;
    // The shown scenes and the new one, in ascending id: the only ones whose state can change.
    std::vector<Archive::ObjectId> ids = m_shown;
    if (sceneId < sceneLimit) {
        const auto at = std::lower_bound(ids.begin(), ids.end(), sceneId);
        if (at == ids.end() || *at != sceneId)
            ids.insert(at, sceneId);
    }
    for (Archive::ObjectId id : ids)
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
