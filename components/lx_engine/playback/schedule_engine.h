// ScheduleEngine: plays the project's calendar schedule. It expands the scheduled events of one
// day into instances (its SchedulePlaybackModel), turns each into a start and an end action,
// sorts them and replays them against the schedule clock that the simulation hands in. Every
// tag set and every space keeps a stack of its running scheduled events, the latest started on
// top; after each replay the tag engine is told which tag to activate per tag set and which
// scene to start or release per space. A step back of the clock rewinds and replays the day;
// leaving the day loads the new one. Suppression freezes what the schedule has set, and
// switching it on again catches up on what was missed.
//
// The clock is a wall-clock date and time (kept with the UTC time spec); engine times are only
// passed on to the tag engine. Used on the engine thread only, without a lock of its own; the
// suppressed flag alone is read from any thread.
#pragma once

#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/schedule_action.h"
#include "components/lx_engine/playback/schedule_playback_model.h"
#include "components/lx_engine/playback/schedule_slots.h"

#include "archive/array_change.h"

#include <QDateTime>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AbstractIntegrationEngine;
class AbstractTagEngine;
class Scene;
class Space;
class TagSet;

class ScheduleEngine : public AbstractScheduleEngine
{
public:
    // The fade that tells the tag engine to use the target's own fade time.
    static constexpr int ownFade = 0x7fffffff;

    // The integration engine is the playback engine's member; it may be null.
    ScheduleEngine(AbstractTagEngine& tagEngine, Scheduling::AstronomicalTimeSource& calculator,
                   const std::unique_ptr<AbstractIntegrationEngine>& integrations);
    ~ScheduleEngine() override;
    ScheduleEngine(const ScheduleEngine&) = delete;
    ScheduleEngine& operator=(const ScheduleEngine&) = delete;

    // The tag sets' default tags; the suppression endpoints are bound through the integrations.
    void loadProject() override;
    // Back to the state of a new engine.
    void unloadProject() override;
    // The loaded day, the actions and what the schedule last put in force are forgotten; the
    // next processTime loads the day again.
    void reset() override;
    void processTime(const QDate& date, const QTime& time, std::int64_t engineTime) override;
    // Nothing when unchanged; otherwise logged, reported to the integrations and posted as a
    // PlaybackAPI::ScheduleSuppressedChangeEvent. Switching on catches up on the missed actions.
    void setSuppressed(bool suppressed, std::int64_t engineTime) override;
    bool isSuppressed() const override { return m_suppressed.load(std::memory_order_relaxed); }

    // Project changes, engine thread: the events or the project's location changed (reload
    // and replay up to the last time), and scenes, spaces and tag sets changed.
    void processScheduleChanges(std::int64_t engineTime) override;
    void processProjectPropertiesChanges(std::int64_t engineTime) override;
    void processChanges(Archive::ArrayId arrayId,
                        const Archive::ArrayObjectChanges& changes) override;
    void processSceneChanges(const Archive::ArrayChange<Scene>& change);
    void processSpaceChanges(const Archive::ArrayChange<Space>& change);
    void processTagSetChanges(const Archive::ArrayChange<TagSet>& change);

    std::shared_ptr<Scheduling::ScheduleRefreshInterface>
    makeRefresher(const PlaybackEngine& engine) override;

    // The state, for the refresher and for inspection.
    const SchedulePlaybackModel& model() const { return m_model; }
    const std::vector<ScheduleAction>& actions() const { return m_actions; }
    std::size_t cursor() const { return m_cursor; }
    const ScheduleTagSetSlot& tagSetSlot(std::size_t tagSetId) const
    {
        return m_tagSetSlots.at(tagSetId);
    }
    const ScheduleSpaceSlot& spaceSlot(std::size_t spaceId) const
    {
        return m_spaceSlots.at(spaceId);
    }
    const QDateTime& windowStart() const { return m_windowStart; }
    const QDateTime& windowEnd() const { return m_windowEnd; }
    const QDateTime& lastTime() const { return m_lastTime; }

private:
    // Loads the day of t and its sorted actions; the slots start empty at the first action.
    void recalculate(const QDateTime& t);
    void addActions(const Scheduling::EventInstance& instance);
    // Empties every slot's entries and puts the cursor at the first action.
    void rewind();
    void processDueActions(const QDateTime& t);
    void processAction(const ScheduleAction& action);
    // fade: ownFade for the targets' own fades, else the fade every activation uses.
    void applySlots(std::int64_t engineTime, std::int32_t fade = ownFade);
    void applyTagSetSlots(std::int64_t engineTime, std::int32_t fade);
    void applySpaceSlots(std::int64_t engineTime, std::int32_t fade);
    // Forgets the actions of a removed scene, keeping the cursor on the same next action.
    void dropSceneActions(std::int32_t sceneId);
    // Loads the day of the last time again when a tag set was switched on or off since.
    void reloadIfPending();
    // The reaction to changed events or location: reload, then replay up to the last time.
    void reloadAndReplay(std::int64_t engineTime);
    // The tag-set slot of a tag, -1 when the tag engine has none for it.
    std::int32_t tagSetSlotOf(std::int32_t tagId) const;
    // Whether the set's tag follows the calendar: its default tag is in force while no event
    // of it runs.
    bool followsCalendar(Archive::ObjectId tagSetId) const;
    // The space slot of a scene, -1 when the scene is missing or has no space.
    static std::int32_t spaceSlotOf(std::int32_t sceneId);

    AbstractTagEngine& m_tagEngine;
    const std::unique_ptr<AbstractIntegrationEngine>& m_integrations;
    QDateTime m_windowStart;
    QDateTime m_windowEnd;
    QDateTime m_lastTime;
    SchedulePlaybackModel m_model;
    std::vector<ScheduleAction> m_actions;
    std::size_t m_cursor = 0;
    std::array<ScheduleTagSetSlot, tagSetSlotCount> m_tagSetSlots;
    std::array<ScheduleSpaceSlot, spaceSlotCount> m_spaceSlots;
    std::atomic<bool> m_suppressed{false};
    // A tag set was switched on or off: the day is loaded again before the next replay.
    bool m_reloadPending = false;
};
