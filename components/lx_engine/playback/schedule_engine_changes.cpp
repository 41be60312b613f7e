// The schedule engine's project: loading and unloading, and the reactions to changed events,
// location, scenes, spaces and tag sets.
#include "components/lx_engine/playback/schedule_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag_set.h"

#include "zelkor_core/logging.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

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
    // The scene is gone: no release is sent for it later.
    for (const auto& scene : change.removed) {
        const std::uint32_t spaceId = scene->location().spaceId;
        if (spaceId < spaceSlotCount &&
            m_spaceSlots[spaceId].currentScene == std::int32_t(scene.id()))
            m_spaceSlots[spaceId].currentScene = -1;
    }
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
    if (enabledChanged) {
        m_model.reset();
        if (m_lastTime.isValid())
            recalculate(m_lastTime);
    }
}
