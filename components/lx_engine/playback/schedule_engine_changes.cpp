// The schedule engine's project: loading and unloading, and the reactions to changed events,
// location, scenes, spaces and tag sets.
#include "components/lx_engine/playback/schedule_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag_set.h"

#include "scheduling/scheduling_event.h"

#include "zelkor_core/logging.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace {

// The set's default tag as the schedule keeps it: -1 for none or one beyond the tag table.
std::int32_t scheduledDefaultTag(const TagSet& set)
{
    const std::uint32_t tag = set.defaultTag();
    return tag < AbstractTagEngine::tagCount ? std::int32_t(tag) : -1;
}

template <class T>
Archive::ArrayChange<T> scheduleArrayChange(Archive::ArrayId arrayId,
                                            const Archive::ArrayObjectChanges& changes)
{
    return Archive::ArrayChange<T>(Archive::ArrayChangeSignal(
        0, arrayId, std::make_shared<Archive::ArrayObjectChanges>(changes)));
}

} // namespace

void ScheduleEngine::loadProject()
{
    if (Archive::getArray(getArrayIdForType<TagSet>()) != nullptr) {
        bool reported = false;
        for (Archive::ObjectIterator<TagSet> sets; sets.next();) {
            if (sets.id() >= tagSetSlotCount) {
                if (!reported)
                    _gDebugTrace(0, "[schedule] Tag sets from id %u on are not scheduled\n",
                                 unsigned(tagSetSlotCount));
                reported = true;
                continue;
            }
            ScheduleTagSetSlot& slot = m_tagSetSlots[sets.id()];
            slot.defaultTag = scheduledDefaultTag(*sets.get());
            slot.currentTag = slot.defaultTag;
        }
    }
    if (m_integrations)
        m_integrations->scheduleLoaded(*this);
}

void ScheduleEngine::unloadProject()
{
    if (m_integrations)
        m_integrations->scheduleUnloaded();
    // No day stays loaded from the project that is gone.
    reset();
    for (ScheduleTagSetSlot& slot : m_tagSetSlots)
        slot = ScheduleTagSetSlot();
    for (ScheduleSpaceSlot& slot : m_spaceSlots)
        slot = ScheduleSpaceSlot();
    m_suppressed.store(false, std::memory_order_relaxed);
}

void ScheduleEngine::reloadAndReplay(std::int64_t engineTime)
{
    m_reloadPending = false;
    m_model.reset();
    if (!m_lastTime.isValid())
        return;
    const QDateTime last = m_lastTime;
    recalculate(last);
    processTime(last.date(), last.time(), engineTime);
}

void ScheduleEngine::processScheduleChanges(std::int64_t engineTime)
{
    _gDebugTrace(0, "[schedule] Process schedule archive changes\n");
    reloadAndReplay(engineTime);
}

void ScheduleEngine::processProjectPropertiesChanges(std::int64_t engineTime)
{
    _gDebugTrace(0, "[schedule] Process project properties archive changes\n");
    reloadAndReplay(engineTime);
}

void ScheduleEngine::processChanges(Archive::ArrayId arrayId,
                                    const Archive::ArrayObjectChanges& changes)
{
    if (arrayId == getArrayIdForType<Scene>())
        processSceneChanges(scheduleArrayChange<Scene>(arrayId, changes));
    else if (arrayId == getArrayIdForType<Space>())
        processSpaceChanges(scheduleArrayChange<Space>(arrayId, changes));
    else if (arrayId == getArrayIdForType<TagSet>())
        processTagSetChanges(scheduleArrayChange<TagSet>(arrayId, changes));
}

void ScheduleEngine::processSceneChanges(const Archive::ArrayChange<Scene>& change)
{
    _gDebugTrace(0, "[schedule] Process scene archive changes\n");
    // The scene is gone: no release is sent for it later. Its running entries and its actions
    // go as well, as a reload would leave them out, so that neither the next apply nor a replay
    // requests it again.
    for (const auto& scene : change.removed) {
        const auto sceneId = std::int32_t(scene.id());
        const std::uint32_t spaceId = scene->location().spaceId;
        if (spaceId < spaceSlotCount) {
            ScheduleSpaceSlot& slot = m_spaceSlots[spaceId];
            if (slot.currentScene == sceneId)
                slot.currentScene = -1;
            slot.entries.erase(std::remove_if(slot.entries.begin(), slot.entries.end(),
                                              [sceneId](const ScheduleSlotEntry& entry) {
                                                  return entry.targetId == sceneId;
                                              }),
                               slot.entries.end());
        }
        dropSceneActions(sceneId);
    }
}

void ScheduleEngine::dropSceneActions(std::int32_t sceneId)
{
    const auto ofScene = [sceneId](const ScheduleAction& action) {
        return action.targetKind == Tovik::SchedulingEvent::sceneTarget &&
               action.targetId == sceneId;
    };
    const auto processed = m_actions.begin() + std::ptrdiff_t(m_cursor);
    m_cursor -= std::size_t(std::count_if(m_actions.begin(), processed, ofScene));
    m_actions.erase(std::remove_if(m_actions.begin(), m_actions.end(), ofScene), m_actions.end());
}

void ScheduleEngine::processSpaceChanges(const Archive::ArrayChange<Space>& change)
{
    _gDebugTrace(0, "[schedule] Process space archive changes\n");
    for (const auto& space : change.removed) {
        if (space.id() >= spaceSlotCount)
            continue;
        m_spaceSlots[space.id()].currentScene = -1;
        m_spaceSlots[space.id()].entries.clear();
    }
}

void ScheduleEngine::processTagSetChanges(const Archive::ArrayChange<TagSet>& change)
{
    _gDebugTrace(0, "[schedule] Process tag set archive changes\n");
    for (const auto& set : change.added) {
        if (set.id() < tagSetSlotCount)
            m_tagSetSlots[set.id()].defaultTag = scheduledDefaultTag(*set);
    }
    for (const auto& set : change.removed) {
        if (set.id() >= tagSetSlotCount)
            continue;
        ScheduleTagSetSlot& slot = m_tagSetSlots[set.id()];
        slot.defaultTag = -1;
        slot.currentTag = -1;
        slot.entries.clear();
    }
    bool enabledChanged = false;
    for (const auto& [previous, current] : change.changed) {
        if (current.id() >= tagSetSlotCount)
            continue;
        m_tagSetSlots[current.id()].defaultTag = scheduledDefaultTag(*current);
        enabledChanged |= previous->isEnabled() != current->isEnabled();
    }
    // The model accepts only events of enabled sets; the replay waits for the next clock value.
    // The tag engine maps the switched sets' tags only after this tick's change reactions, so
    // the day is loaded once more with its new map before anything is replayed.
    if (enabledChanged) {
        m_model.reset();
        if (m_lastTime.isValid()) {
            recalculate(m_lastTime);
            m_reloadPending = true;
        }
    }
}

void ScheduleEngine::reloadIfPending()
{
    if (!m_reloadPending)
        return;
    m_reloadPending = false;
    m_model.reset();
    recalculate(m_lastTime);
}
