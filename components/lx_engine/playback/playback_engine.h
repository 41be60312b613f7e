// PlaybackEngine: the one lighting engine of the process. It runs on its own "playback" thread,
// which every 60 ms ticks the engine (unless held), applies pending project changes, executes
// the commands other threads have queued and posts the engine's change events. Engine times are
// centisecs; the engine time runs at a 16.16 rate over the engine clock and can be frozen.
//
// Other threads never change engine state while the thread runs: the flat command interface
// queues a PlaybackCommand through postCommand; on the engine thread, or while the engine is
// not running, it calls the engine's operations directly. `tick(now)` may be called without the
// thread, so a caller (a test) drives the engine clock itself.
//
// Later services are reached through the Abstract* interfaces installed with the setters; the
// tick skips the step of a service that is not installed.
#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/engine_capacities.h"
#include "components/lx_engine/playback/engine_lookups.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/id_slot_table.h"
#include "components/lx_engine/playback/param_change_hook.h"
#include "components/lx_engine/playback/playback_command.h"

#include "scheduling/astronomical_event_calculator.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/geo_coord.h"

#include "model/patch_record.h"

#include "archive/array_id_for_type.h"
#include "archive/array_object_change.h"
#include "archive/const_object_ptr.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AbstractIntegrationEngine;
class AbstractPlayElementFactory;
class AbstractIoModuleRuntime;
class AbstractScheduleEngine;
class AbstractSpaceEngine;
class AbstractTagEngine;
class AbstractTextGenerator;
class AbstractTriggerManager;
class CrossfadePath;
class DimmerCurve;
class Fixture;
class FixtureElement;
class FxTable;
class PixelMatrix;
class PlaybackBase;
class PlayFixElement;
class PlayParamBase;
class StaticScenePlayback;
class Thread;
class TimelinePlayback;
class Universe;
struct LookPlan;
struct PatchRecord;

namespace Scheduling {
class ScheduleRefreshInterface;
}

class PlaybackEngine
{
public:
    static constexpr std::uint32_t defaultPeriodMs = 60;
    static constexpr std::int32_t fullRate = 0x10000;

    // The process-wide engine, constructed on first use.
    static PlaybackEngine& get();

    // A separate engine; the application uses get(), tests make their own.
    PlaybackEngine();
    ~PlaybackEngine();
    PlaybackEngine(const PlaybackEngine&) = delete;
    PlaybackEngine& operator=(const PlaybackEngine&) = delete;

    // Starts the engine thread and sets the core library's sun-event site from the project's
    // location; ends the program when already running. When the thread cannot be created the
    // engine stays not running.
    void start();
    // Ends the thread (at most one loop iteration later), releases every waiting poster and
    // destroys the unexecuted commands with their operands.
    void stop();
    bool isRunning() const { return m_running.load(); }
    // True on the engine thread while it runs.
    bool isEngineThread() const;

    // Queues a command for the engine thread; with wait, returns once the command has run and
    // one more tick has passed (at once while held). Not running: the command is not queued and
    // the caller's record keeps its operand. From the engine thread it never waits.
    void postCommand(PlaybackCommand& command, bool wait);
    // Executes one command now (on the engine thread during the drain, or directly).
    void processCommand(PlaybackCommand& command);

    // One engine tick at the engine clock value now (centisecs). The play fixture elements
    // refresh under changeMutex: do not hold it when calling.
    void tick(std::int64_t now);
    // Applies the project changes recorded since the last iteration.
    void applyPendingChanges();
    // Runs an edit of playback settings where it cannot race the tick: at once while the engine
    // is stopped or on the engine thread, otherwise on the engine thread between two ticks, with
    // the loop's project changes. Takes the change mutex; the edit runs under it.
    void applyOnEngineThread(std::function<void()> edit);

    // The thread's loop; returns when stop is asked.
    int run();

    // Engine time. The engine time and the frozen flag are read by other threads at any time
    // (the flat interface's getCurrentTime and isClockFrozen), so they are atomic words.
    std::int64_t getNow() const { return m_now; }
    std::int64_t getEngineTime() const { return m_engineTime.load(std::memory_order_relaxed); }
    std::int32_t getRate() const { return m_rate; }
    std::int32_t getSavedRate() const { return m_savedRate; }
    std::int64_t getOffset() const { return m_offset; }
    bool isFrozen() const { return m_frozen.load(std::memory_order_relaxed); }
    void setRate(std::int32_t rate);
    void setFrozen(bool frozen);
    void setNow(std::int64_t now);
    // Moves the engine time by delta centisecs, never below 0.
    void jumpTime(std::int32_t delta);
    // Time-base part of a reset: frozen (without a jump of the offset), at time 0.
    void resetTime();

    // Loop settings and flags.
    std::uint32_t periodMs() const { return m_periodMs; }
    void setPeriodMs(std::uint32_t periodMs) { m_periodMs = periodMs; }
    bool isHeld() const { return m_hold.load(); }
    void setHold(bool hold);
    bool isFirstTick() const { return m_firstTick; }
    void setFirstTick() { m_firstTick = true; }
    bool sharedTimeBase() const { return m_sharedTimeBase; }
    void setSharedTimeBase(bool shared) { m_sharedTimeBase = shared; }
    bool followPositionSource() const { return m_followPositionSource; }
    void setFollowPositionSource(bool follow) { m_followPositionSource = follow; }
    std::uint32_t sharedTimeBaseVariant() const { return m_sharedTimeBaseVariant; }
    // Loop iterations so far (wraps).
    std::int32_t tickCount() const { return m_tickCount.load(); }

    // The output-kind switch of the flat interface has no effect in the engine.
    void setOutputKindEnabled(std::uint16_t outputKind, bool disabled);
    bool isOutputKindEnabled(std::uint16_t outputKind) const;

    // Services of later subsystems. The engine owns the integration engine; the trigger manager
    // and the IO-module runtime belong to their callers and must outlive their installation.
    void setIntegrationEngine(std::unique_ptr<AbstractIntegrationEngine> engine);
    AbstractIntegrationEngine* integrationEngine() const { return m_integrationEngine.get(); }
    void setTriggerManager(AbstractTriggerManager* manager) { m_triggerManager = manager; }
    AbstractTriggerManager* triggerManager() const { return m_triggerManager; }
    void setIoModuleRuntime(AbstractIoModuleRuntime* runtime) { m_ioModuleRuntime = runtime; }
    // The text rendering the text play elements sample and the project's text slot changes
    // reach; it must outlive its installation.
    void setTextGenerator(AbstractTextGenerator* generator) { m_textGenerator = generator; }
    const AbstractTextGenerator* textGenerator() const { return m_textGenerator; }

    // --- playbacks: element kinds built elsewhere ---
    // The factory of the frame-reference, sequence, recording and DALI elements; it must
    // outlive its installation. Without one, look additions pass over those elements.
    void setPlayElementFactory(AbstractPlayElementFactory* factory)
    {
        m_playElementFactory = factory;
    }
    AbstractPlayElementFactory* playElementFactory() const { return m_playElementFactory; }

    // Time sources of the timelines: centisecs, or a 16-bit level.
    static std::int64_t timeOfDay();
    std::int64_t timecodeBusPosition(int bus) const;
    std::int32_t audioBusLevel(int bus, int band, int channel, bool peak) const;

    // Playbacks: timelines by cue list id, static scenes by scene id, the override slots 0-2.
    using TimelineTable = IdSlotTable<TimelinePlayback, Pendax::MAX_TIMELINE_OBJECTS>;
    using StaticSceneTable = IdSlotTable<StaticScenePlayback, Pendax::MAX_STATICSCENE_OBJECTS>;
    TimelineTable& timelines() { return m_timelines; }
    StaticSceneTable& staticScenes() { return m_staticScenes; }
    // Null for a slot outside 0-2.
    PlaybackBase* overridePlayback(std::int64_t slot) const;
    // Replaces the playback of an override slot (0-2); tests install recording playbacks.
    void setOverridePlayback(std::size_t slot, std::unique_ptr<PlaybackBase> playback);

    // The play fixture elements by fixture element id; refreshed every tick in insertion order.
    using PlayFixElementTable = IdSlotTable<PlayFixElement, Pendax::MAX_FIXTUREELEMENT_OBJECTS>;
    PlayFixElementTable& playFixElements() { return m_playFixElements; }
    // Null for an empty slot or an id beyond the table.
    PlayFixElement* playFixElement(std::int64_t fixtureElementId) const
    {
        return m_playFixElements.at(fixtureElementId);
    }

    // Every play fixture element drops, releases (0x7fffffff: 200 centisecs) or restacks the
    // play elements of a playback. They visit the elements the playback placed play elements on
    // (its placement list), which gives what a walk of every element gives.
    void removePlaybackElements(PlaybackBase& playback);
    void releasePlaybackElements(PlaybackBase& playback, std::int32_t time, std::int32_t fade);
    void forwardPlaybackToElements(PlaybackBase& playback);
    // Ends the playback's hold of its loop point's releases (HeldReleases): every channel the
    // restart did not reach receives them now, and the placements drop the elements that hold
    // nothing of the playback any more. renewed: the look plan the restart was added from, whose
    // covered fixture elements it reached whole; null: none.
    void endHeldReleases(PlaybackBase& playback, const LookPlan* renewed = nullptr);
    // Whether loop points hold their releases back (on; tests compare with it off).
    void setLoopReleasesHeld(bool held) { m_loopReleasesHeld = held; }
    bool loopReleasesHeld() const { return m_loopReleasesHeld; }
    // The play fixture elements those three visit for a playback, in the order visited; by
    // default the table's elements on its placement list (for a removal with the DALI elements),
    // in the table's order. Tests install another choice, such as every element, to compare; a
    // choice visits at least the table's elements on the list.
    using PlaybackElementChoice =
        std::function<std::vector<PlayFixElement*>(const PlaybackBase& playback, bool removal)>;
    void setPlaybackElementChoice(PlaybackElementChoice choice);

    // Crossfade paths, dimmer curves and FX tables of the loaded programming, by object id. An
    // index beyond the table is reported once (the program goes on) and, like an empty slot, gives
    // null: callers use the linear path, the identity curve and FX value 0.
    // Inline: every fading element and every effect asks them every tick.
    const CrossfadePath* crossfadePath(std::size_t index) const
    {
        return index < m_crossfadePaths.size() ? m_crossfadePaths[index].get()
                                               : crossfadePathBeyond(index);
    }
    const DimmerCurve* dimmerCurve(std::size_t index) const
    {
        return index < m_dimmerCurves.size() ? m_dimmerCurves[index].get()
                                             : dimmerCurveBeyond(index);
    }
    const FxTable* fxTable(std::size_t index) const
    {
        return index < m_fxTables.size() ? m_fxTables[index].get() : fxTableBeyond(index);
    }
    void setCrossfadePath(std::size_t index, Archive::ConstObjectPtr<CrossfadePath> path);
    void setDimmerCurve(std::size_t index, Archive::ConstObjectPtr<DimmerCurve> curve);
    void setFxTable(std::size_t index, Archive::ConstObjectPtr<FxTable> table);

    // The plan view's parameter change hook, one for the process: installed while its live
    // feedback runs, cleared (null function) when it stops; clearing waits for a running call.
    static void setChangeHook(ParamChangeHook::Function function, void* context)
    {
        ParamChangeHook::install(function, context);
    }

    // Stops every playback, frees the time base (frozen at 0) and resets every playback's time
    // base: the common part of the restart and reset commands.
    void resetAll();

    // --- project change tracking ---
    // The database's notifications, forwarded on the committing thread while the database
    // holds its locks. They only record what changed (under the record's own mutex, never
    // changeMutex, whose holders read the database); the engine thread applies it in
    // applyPendingChanges once the edit has ended. Ids beyond the engine's tables are skipped
    // when applied.
    static constexpr std::uint32_t batchOpenBit = 0x10000000;
    // An object change of the project properties, applied on the engine thread (slot-0
    // parameter, sun-event site, schedule) with the other changes.
    static constexpr std::uint32_t projectPropertiesPendingBit = 0x20000000;
    void onArrayChanged(Archive::ArrayId arrayId, const Archive::ArrayObjectChanges& changes);
    void onObjectChanged(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                         const ObjectSlot& current, const ObjectSlot& previous);
    void onEditEnded();
    // The recorded change bits not yet taken by applyPendingChanges.
    std::uint32_t pendingChanges() const;

    // The engine's own sun-event calculator, for the schedule and tag engines.
    AstronomicalEventCalculator& astronomicalEvents() { return m_astronomicalEvents; }

    // Guards the recorded project changes and what their application restructures.
    std::mutex& changeMutex() { return m_changeMutex; }

    // --- space, tag and schedule engines ---
    // The engine's own SpaceEngine, TagEngine (on the space engine) and ScheduleEngine (on the
    // tag engine and the sun-event calculator), made in this order by the constructor, all with
    // the integration engine, and destroyed in reverse; they exist for the engine's whole life.
    // The setters replace one while the engine is stopped (tests install doubles): the members
    // after it are bound to it, so they are emptied, destroyed and made again as the engine's own
    // classes on the new one; the replaced member is emptied first (its integration endpoints
    // go). A null engine puts the engine's own class back.
    void setSpaceEngine(std::unique_ptr<AbstractSpaceEngine> engine);
    AbstractSpaceEngine* spaceEngine() const { return m_spaceEngine.get(); }
    void setTagEngine(std::unique_ptr<AbstractTagEngine> engine);
    AbstractTagEngine* tagEngine() const { return m_tagEngine.get(); }
    void setScheduleEngine(std::unique_ptr<AbstractScheduleEngine> engine);
    AbstractScheduleEngine* scheduleEngine() const { return m_scheduleEngine.get(); }
    // A new refresher over the schedule engine, reading this engine's time.
    std::shared_ptr<Scheduling::ScheduleRefreshInterface> scheduleRefresher();
    // After loading, before start: the integration engine builds its bindings from the project.
    void startIntegrations();
    // The last step of the restart command: the tags choose the scene of every space again
    // and keep choosing until the next reset or clearScheduleAndTags.
    void startSpaceAndSceneSupport();
    // A copy of the active tags (800 bits), taken under the tag engine's lock; any thread.
    bitvector activeTags() const;
    // Command 32 made at once: the tag becomes its set's active one (fade 0x7fffffff: the set's).
    void activateTagNow(std::uint32_t tagId, std::int32_t fade, std::int64_t time);

    // --- programming load and clear ---
    // Builds the engine's structures from the committed objects of the open project: lookups,
    // output sets with their universes, play fixture elements and their patch, pixel-matrix
    // indexes, playbacks, path/curve/FX tables, the slot-0 parameter, the faders (kept and
    // re-attached with keepFaders, else cleared) and the space, tag and schedule state. Starts
    // from cleared tables. Only while not running (else "Trap: 'isRunning()' is TRUE").
    void loadProgramming(const QString& folder, bool keepFaders);
    // Empties what loading built; the fader table and the override playbacks stay.
    void clearProgramming();
    // Closing a project, after stop and before clearProgramming: the schedule forgets its day
    // and the tags no longer choose scenes until the next restart.
    void clearScheduleAndTags();
    // folder + "/framearrays/"; while running also records the timeline change bit. Any thread;
    // the folder has a lock of its own, so readers may hold changeMutex.
    void setFrameArrayFolder(const QString& folder);
    QString frameArrayFolder() const;

    // One universe with the patch entries that loading or a change binds.
    struct UniversePatchRecord
    {
        Archive::ConstObjectPtr<Universe> universe;
        std::vector<PatchRecord> entries;
    };
    // The patch records of one fixture element, grouped by universe, as the patch cache holds
    // them; installed by the output stage, read when a fixture's model changed. Without a hook
    // the universes' patches are searched instead.
    using ElementPatchLookup = std::function<std::vector<UniversePatchRecord>(std::uint32_t)>;
    void setElementPatchLookup(ElementPatchLookup lookup);
    // Per-kind builders, shared with the change application. The lookup builders expect the
    // caller to hold changeMutex.
    void rebuildPlaybackGroupMaps();
    // Creates, sets up and registers the play fixture element of one fixture element; null (and
    // reported once) for an id beyond the table or an element that cannot be built.
    PlayFixElement* createPlayFixElement(const Archive::ConstObjectPtr<FixtureElement>& element);
    // The element's DALI index: its index in a DALI fixture, -1 for a fixture without a DALI
    // address (or none).
    static int daliIndex(const Fixture* fixture, const FixtureElement& element);
    void patchUniverses(const std::vector<UniversePatchRecord>& records);
    void buildPixelMatrixIndex(const PixelMatrix& matrix);
    // The fixture element ids of a group in ascending order; empty for an unknown group.
    std::vector<std::uint32_t> groupFixtureElements(std::uint32_t groupId) const;

    // Display texts of objects for the engine's log lines, installed by the application
    // (arguments: typed array, object id); without a hook, or for an empty answer, the text is
    // the object's user number. The hook runs while loading and while project changes are
    // applied, with changeMutex held: it must not call the lookups below, which take it; the
    // engines call it outside their own locks.
    using DisplayNameHook = std::function<QString(Archive::ArrayId arrayId, std::uint32_t id)>;
    void setDisplayNameHook(DisplayNameHook hook);
    QString displayName(Archive::ArrayId arrayId, std::uint32_t id, std::uint32_t number) const;

    // Lookups for any thread: each takes changeMutex (do not hold it when calling) and answers
    // a copy; -1 or nothing when the key is unknown.
    std::int32_t fixtureIdOfNumber(std::uint32_t number) const;
    std::int32_t groupIdOfNumber(std::uint32_t number) const;
    std::int32_t timelineIdOfNumber(std::uint32_t number) const;
    std::int32_t staticSceneIdOfNumber(std::uint32_t number) const;
    std::int32_t staticSceneNumberOfId(std::uint32_t id) const;
    std::int32_t playbackGroupIdOfNumber(std::uint32_t number) const;
    std::int32_t playbackGroupIdOfName(const std::string& utf8Name) const;
    std::optional<TimelineLookupRecord> timelineRecord(std::uint32_t id) const;
    std::vector<TimelineLookupRecord> timelineRecords() const;
    std::size_t timelineRecordCount() const;
    std::optional<PixelMatrixIndex> pixelMatrixIndex(std::uint32_t pixelMatrixId) const;
    NumberMap fixtureNumbers() const;
    NumberMap groupNumbers() const;
    // For the engine thread (which alone changes the lookups while running): the pixel number
    // of a fixture element on a pixel matrix, -1 when it has none.
    std::int32_t pixelIndex(std::uint32_t pixelMatrixId, std::int32_t fixtureElementId) const;

    // --- group fader table ---
    // Faders by key; each record stays at its address for its life (play fixture elements
    // point to it). Changed on the engine thread, or while not running, under faderMutex.
    using GroupFaderTable = std::map<GroupFaderKey, GroupFader>;
    std::mutex& faderMutex() const { return m_faderMutex; }
    GroupFaderTable& groupFaderTable() { return m_groupFaders; }
    // Attaches a fader to the play fixture elements of its group (kind 1) or, through the space
    // engine, of its space (kind 3); other kinds attach to nothing.
    void addGroupFader(GroupFaderKey key, GroupFader& fader);
    // The reverse of addGroupFader.
    void removeGroupFader(GroupFaderKey key, GroupFader& fader);
    // The current level in percent, 100 without a fader (takes faderMutex).
    std::int32_t groupFaderLevelPercent(GroupFaderKey key) const;
    // Commands 23 (and 36), 24 and 25: set, raise or lower a fader's target from its current
    // level, starting at time (centisecs) after delay, over fade. Kind-2 keys are ignored; raise
    // leaves a missing fader alone, set and lower create it at full. Take faderMutex.
    void setGroupFader(GroupFaderKey key, std::int64_t time, std::int32_t target, std::int32_t fade,
                       std::int32_t delay);
    void raiseGroupFader(GroupFaderKey key, std::int64_t time, std::int32_t amount,
                         std::int32_t fade, std::int32_t delay);
    void lowerGroupFader(GroupFaderKey key, std::int64_t time, std::int32_t amount,
                         std::int32_t fade, std::int32_t delay);
    // Moves every fader's current level towards its target at engine time now, drops faders
    // settled at full and announces the changed groups and spaces to the application.
    void stepGroupFaders(std::int64_t now);
    // Detaches every fader, lets the spaces forget theirs and empties the table.
    void clearGroupFaders();
    // The fader of the key, made (at full) where the table has none; under faderMutex.
    GroupFader& groupFaderFor(GroupFaderKey key);
    // --- output stage ---
    // The controllers' output sets by controller id.
    using OutputSetTable = IdSlotTable<ControllerOutputs, Pendax::MAX_CONTROLLER_OBJECTS>;
    OutputSetTable& outputSets() { return m_outputSets; }
    ControllerOutputs* outputSet(std::int64_t controllerId) const
    {
        return m_outputSets.at(controllerId);
    }
    // The output set of the universe's controller; null without a controller or a set for it.
    ControllerOutputs* universeOutputSet(const Universe& universe) const;
    // Tick step 1 (skipped on the first tick): every output set sends, in the table's order.
    void sendOutput();
    // One channel patch entry of a universe: a DALI universe gives the entry's DALI address to
    // the element's DALI play fixture element; any other universe hands it to its output set.
    void bindChannelPatchEntry(const Universe& universe, const PatchRecord& entry);
    // One fixture patch entry: a DALI universe as above; any other universe binds the entry's
    // channels to the element's play fixture element. Entries without one are skipped.
    void bindFixturePatchEntry(const Universe& universe, const PatchRecord& entry);
    // The reverse for an entry that left the patch: a DALI universe takes the address from the
    // element's DALI play fixture element; any other universe clears the entry's channels.
    void unbindChannelPatchEntry(const Universe& universe, const PatchRecord& entry);
    // Channel access by universe object id, from any thread; callers on other threads hold
    // changeMutex. A copy of the universe's channel records (false, nothing written, when the
    // universe, its output set or its driver is missing); park a channel 0-511 at 0-255, unpark
    // it: false when refused (channel or value out of range) or nothing holds the universe.
    bool getUniverseChannels(std::int64_t universeId, std::vector<OutputChannel>& channels) const;
    bool parkChannel(std::int64_t universeId, std::int32_t channel, std::int32_t value);
    bool unparkChannel(std::int64_t universeId, std::int32_t channel);

private:
    static void threadEntry(void* engine);
    // Recalculates the moon's phases, rise and set for the site on a thread of its own, after
    // waiting for the one an earlier start began.
    static void lunarEntry(void* engine);
    void startLunarRecalculation(const GeoCoord& latitude, const GeoCoord& longitude);
    // The elements the walks of a playback visit (see setPlaybackElementChoice).
    std::vector<PlayFixElement*> placedElements(const PlaybackBase& playback, bool removal);
    // The DALI play fixture elements of the table, found again when the table has changed.
    const std::vector<PlayFixElement*>& daliPlayFixElements();
    std::vector<PlayFixElement*> m_daliElements;
    std::uint64_t m_daliElementsGeneration = ~std::uint64_t(0);
    PlaybackElementChoice m_elementChoice;
    bool m_loopReleasesHeld = true;
    // --- output stage ---
    void bindDaliPatchEntry(const Universe& universe, const PatchRecord& entry);
    // False (reported once) for an entry that ends beyond the universe's channels.
    bool fitsUniverse(const Universe& universe, const PatchRecord& entry);
    void computeEngineTime();
    void releaseAllPlaybacks(const PlaybackCommand& command, bool inGroupOnly);
    void startTimeline(TimelinePlayback& playback, std::int64_t time, std::int32_t fade);
    void releaseTimeline(TimelinePlayback& playback, std::int64_t time, std::int32_t fade);
    void drainQueue();
    void destroyQueuedCommands();
    bool mayWait(std::int32_t readCount) const;

    // Time base, written on the engine thread (or while it does not run).
    std::int64_t m_now = 0;
    std::atomic<std::int64_t> m_engineTime{0};
    std::int32_t m_rate = fullRate;
    std::int32_t m_savedRate = fullRate;
    std::int64_t m_offset = 0;
    std::atomic<bool> m_frozen{false};

    // Thread and loop.
    std::unique_ptr<Thread> m_thread;
    // The lunar recalculation of the last start and the site it works on.
    std::unique_ptr<Thread> m_lunarThread;
    GeoCoord m_lunarLatitude;
    GeoCoord m_lunarLongitude;
    std::atomic<bool> m_running{false};
    std::atomic<pthread_t> m_engineThreadId{0};
    std::atomic<bool> m_stopRequested{true};
    // The engine thread waits out the rest of each period on this condition, so that stop()
    // ends the wait at once instead of after up to a period. Held by nothing else.
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseCondition;
    std::uint32_t m_periodMs = defaultPeriodMs;
    bool m_firstTick = true;
    std::atomic<bool> m_hold{false};
    bool m_sharedTimeBase = false;
    bool m_followPositionSource = false;
    std::uint32_t m_sharedTimeBaseVariant = 0;

    // Command queue.
    mutable std::mutex m_queueMutex;
    std::condition_variable m_tickCondition;
    // Written under the queue mutex; read anywhere.
    std::atomic<std::int32_t> m_tickCount{0};
    std::deque<PlaybackCommand> m_queue;
    // Set on the engine thread while it drains the queue (queue mutex held).
    bool m_draining = false;

    // Lock order, first to last: m_queueMutex and m_changeMutex are never held together; the
    // object database's locks come after m_changeMutex (the load, the change application and
    // the queries read the database while holding it); m_faderMutex and the text lock come
    // after m_changeMutex; m_recordMutex comes last of all. The database delivers its change
    // notifications while it holds its own locks, so they take m_recordMutex only, never
    // m_changeMutex, and nothing waits for another lock while holding m_recordMutex.
    mutable std::mutex m_changeMutex;
    // Guards the changes the notifications record (the two members below it); the engine
    // thread moves them into the pending members at the start of applyPendingChanges.
    mutable std::mutex m_recordMutex;
    std::uint32_t m_recordedChangeBits = 0;
    std::map<Archive::ArrayId, Archive::ArrayObjectChanges> m_recordedObjects;
    // Edits of applyOnEngineThread waiting for the engine thread (change mutex).
    std::vector<std::function<void()>> m_pendingEdits;
    void runPendingEdits();

    AstronomicalEventCalculator m_astronomicalEvents;

    std::array<Archive::ConstObjectPtr<CrossfadePath>, Pendax::MAX_CROSSFADEPATH_OBJECTS>
        m_crossfadePaths;
    std::array<Archive::ConstObjectPtr<DimmerCurve>, Pendax::MAX_DIMMERCURVE_OBJECTS>
        m_dimmerCurves;
    std::array<Archive::ConstObjectPtr<FxTable>, Pendax::MAX_FXTABLE_OBJECTS> m_fxTables;
    // The lookups of an index beyond the tables: reported once each, null.
    const CrossfadePath* crossfadePathBeyond(std::size_t index) const;
    const DimmerCurve* dimmerCurveBeyond(std::size_t index) const;
    const FxTable* fxTableBeyond(std::size_t index) const;
    mutable std::atomic<bool> m_badCrossfadePathReported{false};
    mutable std::atomic<bool> m_badDimmerCurveReported{false};
    mutable std::atomic<bool> m_badFxTableReported{false};

    TimelineTable m_timelines;
    StaticSceneTable m_staticScenes;
    std::array<std::unique_ptr<PlaybackBase>, Pendax::OVERRIDE_PLAYBACK_SLOTS> m_overrides;
    PlayFixElementTable m_playFixElements;
    // Every play parameter in the order of the tick's walk (element by element, function by
    // function), as the layout count and the element table's generation below had them: the
    // elements fetch ahead through it (PlayFixElement::setWalkAhead).
    std::vector<PlayParamBase*> m_walkParams;
    std::uint64_t m_walkLayout = 0;
    std::uint64_t m_walkGeneration = 0;
    bool m_walkBuilt = false;
    // Rebuilds m_walkParams where the parameters or the elements changed since.
    void prepareWalkAhead();

    // --- output stage ---
    OutputSetTable m_outputSets;

    std::unique_ptr<AbstractIntegrationEngine> m_integrationEngine;
    AbstractTriggerManager* m_triggerManager = nullptr;
    AbstractIoModuleRuntime* m_ioModuleRuntime = nullptr;
    AbstractTextGenerator* m_textGenerator = nullptr;

    // --- flat interface: override commands ---
    // Codes 10, 12-14, 16 and 17 on the override playbacks.
    void executeOverrideCommand(const PlaybackCommand& command);
    void releaseOverrideValues(const std::vector<std::int32_t>& fixtureElementIds,
                               std::int32_t fade, unsigned line);

    // --- space, tag and schedule engines ---
    // Codes 30, 31, 33, 35 and 110 on the space engine; nothing without one.
    void executeSpaceCommand(const PlaybackCommand& command);
    // The members bound to the space engine or to the tag engine: emptied and destroyed, the
    // later first, before what they are bound to goes; then made again on it.
    void dropTagAndSchedule();
    void makeTagAndSchedule();
    // The spaces (30 bits) that have an intensity master in the fader table.
    bitvector spacesWithMasters() const;
    std::unique_ptr<AbstractSpaceEngine> m_spaceEngine;
    std::unique_ptr<AbstractTagEngine> m_tagEngine;
    std::unique_ptr<AbstractScheduleEngine> m_scheduleEngine;

    // --- programming load and clear ---
    void loadLookups();
    void loadOutputSets(std::vector<UniversePatchRecord>& patches);
    void loadPlayFixElements();
    void loadPixelMatrices();
    void loadPlaybacks();
    void loadObjectTables();
    void loadFaders(bool keepFaders);
    // Adds (attach) or removes the fader on the play fixture elements of its group or space.
    void attachGroupFader(GroupFaderKey key, GroupFader& fader, bool attach);
    void loadServices(bool keepFaders);
    void clearTables();
    // Reports the first skip of each kind per load.
    void reportLoadSkip(const std::string& what, std::int64_t id, unsigned line);
    std::set<std::string> m_reportedLoadSkips;
    mutable std::mutex m_frameArrayFolderMutex;
    QString m_frameArrayFolder;
    EngineLookups m_lookups;
    DisplayNameHook m_displayNameHook;
    // Bits of the project changes being applied (under changeMutex, taken from the record).
    std::uint32_t m_pendingChangeBits = 0;
    // Their changed objects of the kinds whose sets are kept, by typed array (likewise).
    std::map<Archive::ArrayId, Archive::ArrayObjectChanges> m_changedObjects;
    // Moves a complete record (its edit has ended) into the pending members; false, moving
    // nothing, while there is none. changeMutex held.
    bool takeRecordedChanges();
    // The steps of applyPendingChanges; changeMutex held.
    Archive::ArrayObjectChanges takeChangedObjects(Archive::ArrayId arrayId);
    void
    applyControllerChanges(std::map<std::int64_t, std::unique_ptr<ControllerOutputs>>& keptAside);
    void applyFixtureElementChanges();
    void
    applyUniverseChanges(std::map<std::int64_t, std::unique_ptr<ControllerOutputs>>& keptAside);
    void applyGroupChanges();
    void applyFixtureChanges();
    // The universe patch records of a fixture element: the installed lookup's, else found in
    // the universes.
    std::vector<UniversePatchRecord> elementPatches(std::uint32_t elementId) const;
    // Makes the element's play fixture element anew in its place, keeping its faders; without a
    // new one the old one is destroyed all the same.
    void recreatePlayFixElement(std::uint32_t elementId);
    // Destroys the play fixture element of an id after detaching its faders.
    void destroyPlayFixElement(std::uint32_t elementId);
    ElementPatchLookup m_elementPatchLookup;
    void applyPlaybackChanges();
    void applyObjectTableChanges(std::uint32_t bits);
    void applyServiceChanges(std::uint32_t bits);

    // --- group fader table ---
    mutable std::mutex m_faderMutex;
    GroupFaderTable m_groupFaders;
    // Faders made so far: each new one's madeOrder.
    std::uint64_t m_groupFadersMade = 0;
    // --- playbacks: element kinds built elsewhere ---
    AbstractPlayElementFactory* m_playElementFactory = nullptr;
};
