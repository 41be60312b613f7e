#include "trigger_test_support.h"

#include "io/io_module_trigger_access.h"
#include "io/trigger_runtime_service.h"

#include "model/trigger_condition_type.h"

#include "appengine/engine_service.h"

#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "zelkor_core/clocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace TriggerTest;

class TriggerManagerTest : public TriggerDatabaseTest
{
protected:
    void TearDown() override
    {
        PlaybackEngine::get().timelines().clear();
        TriggerDatabaseTest::TearDown();
    }

    // A trigger whose one condition is a Quick Script, so that the runner sees every trigger
    // that matched.
    Archive::ObjectId addWatchedTrigger(double number, const TriggerData& data,
                                        const QString& name = QString(), bool enabled = true)
    {
        const Archive::ObjectId condition =
            addCondition(CONDITION_SCRIPT, false,
                         [](TriggerConditionData& c) { c.text = QStringLiteral("return true"); });
        return addTrigger(number, data, {condition}, name, enabled);
    }

    std::vector<std::int32_t> ranNumbers()
    {
        std::vector<std::int32_t> numbers;
        for (const auto& run : runner.runs)
            numbers.push_back(run.triggerNumber);
        runner.runs.clear();
        return numbers;
    }

    void runningTimeline(Archive::ObjectId id, std::int32_t group, bool running)
    {
        auto playback = std::make_unique<TimelinePlayback>(PlaybackEngine::get(),
                                                           static_cast<std::int32_t>(id));
        playback->group = group;
        playback->cueRunning = running;
        PlaybackEngine::get().timelines().set(id, std::move(playback));
    }
};

TEST_F(TriggerManagerTest, TriggersOfOneTypeRunInNumberOrderAndAConsumerStopsTheWalk)
{
    TriggerData plain = dataOf(TRIGGER_STARTUP);
    plain.evaluationScope = CONTROLLER_ANY;
    addWatchedTrigger(3, plain);
    addWatchedTrigger(1, plain);
    addWatchedTrigger(2, plain, QString(), false);
    manager().activate();
    manager().notifyStartup();
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{1, 3}));

    const auto id = static_cast<Archive::ObjectId>(manager().findTriggerByNumber(1));
    manager().deactivate();
    EXPECT_EQ(manager().findTriggerByNumber(1), -1); // deactivated: nothing is listed
    {
        Archive::EditTransaction edit(dbId);
        auto* trigger = dynamic_cast<Trigger*>(Archive::editObject(16, id, dbId).get());
        trigger->setConsumesEvent(true);
        trigger->data().evaluationScope = CONTROLLER_LOCAL;
        edit.commit();
    }
    manager().activate();
    manager().notifyStartup();
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{1}));
}

TEST_F(TriggerManagerTest, ATickDispatchesItsQueuePlusTwentyAndAChainGoesOnNextTick)
{
    const Archive::ObjectId chain = addWatchedTrigger(1, dataOf(TRIGGER_SOFT_TRIGGER));
    manager().activate();
    runner.onRun = [&](std::uint32_t) {
        manager().enqueueTrigger(static_cast<int>(chain), true, true);
        return true;
    };
    manager().enqueueTrigger(static_cast<int>(chain), true, true);
    manager().enqueueTrigger(static_cast<int>(chain), true, true);
    tick();
    EXPECT_EQ(runner.runs.size(), 22u);
    runner.runs.clear();
    tick();
    EXPECT_EQ(runner.runs.size(), 22u);
    runner.onRun = {};
    runner.runs.clear();
    tick();
    EXPECT_EQ(runner.runs.size(), 2u);
    runner.runs.clear();
    tick();
    EXPECT_TRUE(runner.runs.empty());
}

// The dispatches of one tick stop once they have taken the tick's budget (a clock the runs
// step): the rest wait in order for the next ticks, and the runner hears of every tick.
std::int64_t steppedNow = 0;

TEST_F(TriggerManagerTest, ATickStopsTakingEventsOnceItsBudgetIsSpent)
{
    const Archive::ObjectId slow = addWatchedTrigger(1, dataOf(TRIGGER_SOFT_TRIGGER));
    const Archive::ObjectId other = addWatchedTrigger(2, dataOf(TRIGGER_SOFT_TRIGGER));
    manager().activate();
    steppedNow = 0;
    manager().setClock([] { return steppedNow; });
    // Each run takes 12 ms: the third dispatch passes the 30 ms budget.
    runner.onRun = [](std::uint32_t) {
        steppedNow += 12 * 1000;
        return true;
    };
    for (int i = 0; i < 5; ++i)
        manager().enqueueTrigger(static_cast<int>(i == 4 ? other : slow), true, true);
    const int ticksBefore = runner.ticks;
    tick();
    EXPECT_EQ(runner.runs.size(), 3u);
    EXPECT_EQ(manager().queuedEvents(), 2u);
    runner.runs.clear();
    tick();
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[1].triggerNumber, 2) << "the events keep their order";
    EXPECT_EQ(manager().queuedEvents(), 0u);
    EXPECT_EQ(runner.ticks - ticksBefore, 2);
    EXPECT_FALSE(runner.inTick);
    manager().setClock(&microsecondsCounter);
}

// A flood beyond the queue's bound drops the oldest events with one line for the burst; once the
// queue has had room, the next burst is logged again.
TEST_F(TriggerManagerTest, AFloodDropsTheOldestEventsWithOneLinePerBurst)
{
    const Archive::ObjectId target = addTrigger(1, dataOf(TRIGGER_SOFT_TRIGGER));
    manager().activate();
    log.take();
    const LoggedLine full{5, 2,
                          "Trigger queue full (65536 events) - the oldest events are dropped"};
    for (int burst = 0; burst < 2; ++burst) {
        for (std::size_t i = 0; i < TriggerManager::queueLimit + 5; ++i)
            manager().enqueueTrigger(static_cast<int>(target), false, true);
        EXPECT_EQ(manager().queuedEvents(), TriggerManager::queueLimit);
        EXPECT_EQ(triggerLines(), (std::vector<LoggedLine>{full})) << burst;
        while (manager().queuedEvents() > 0)
            tick();
        log.take();
    }
}

TEST_F(TriggerManagerTest, ATimelineEndRunsAtOnceAndAStartWaitsForTheTick)
{
    const Archive::ObjectId intro = addTimeline(4, QStringLiteral("Intro"));
    addWatchedTrigger(2, dataOf(TRIGGER_TIMELINE_START));
    manager().activate();
    // The engine settles before a trigger acts on a timeline's end: without one, it need not.
    bool settled = false;
    manager().notifyTimelineEndedAfter(static_cast<int>(intro), 0, [&settled] { settled = true; });
    EXPECT_FALSE(settled);
    addWatchedTrigger(1, dataOf(TRIGGER_TIMELINE_END));
    manager().activate();
    manager().notifyTimelineStarted(static_cast<int>(intro), 0, 0);
    manager().notifyTimelineEndedAfter(static_cast<int>(intro), 0,
                                       [this, &settled] { settled = runner.runs.empty(); });
    EXPECT_TRUE(settled);
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{1}));
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{2}));
}

TEST_F(TriggerManagerTest, TargetedEventsAndEventsThatAreDropped)
{
    const Archive::ObjectId enabled = addWatchedTrigger(1, dataOf(TRIGGER_SOFT_TRIGGER));
    const Archive::ObjectId disabled =
        addWatchedTrigger(2, dataOf(TRIGGER_SOFT_TRIGGER), QString(), false);
    const Archive::ObjectId untyped = addWatchedTrigger(3, TriggerData());
    manager().activate();
    // Conditions are tested only when the event asks for it.
    manager().enqueueTrigger(static_cast<int>(enabled), false, true);
    manager().enqueueTrigger(static_cast<int>(enabled), true, true);
    manager().enqueueTrigger(static_cast<int>(disabled), true, true);
    manager().enqueueTrigger(static_cast<int>(untyped), true, true);
    manager().enqueueTrigger(-2, true, true);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(16, Archive::findObject(16, enabled, dbId), dbId);
        transaction.commit();
    }
    manager().enqueueTrigger(static_cast<int>(enabled), true, true);
    log.take();
    tick();
    EXPECT_TRUE(runner.runs.empty());
    // The untyped trigger, and the deleted one (its event has no type either).
    const LoggedLine dropped{5, 5, "Trigger event of type 42 dropped - trigger has no type"};
    EXPECT_EQ(triggerLines(), (std::vector<LoggedLine>{dropped, dropped}));
}

TEST_F(TriggerManagerTest, TargetedEventsRunTheirTriggerWithOrWithoutConditions)
{
    const Archive::ObjectId soft = addWatchedTrigger(6, dataOf(TRIGGER_SOFT_TRIGGER));
    manager().activate();
    manager().enqueueTrigger(static_cast<int>(soft), false, true);
    tick();
    EXPECT_TRUE(runner.runs.empty());
    runner.result = false;
    std::vector<ScriptApi::Variant> values(1);
    values[0].setInt(42, -1);
    manager().enqueueTrigger(static_cast<int>(soft), values, true, true);
    tick();
    ASSERT_EQ(runner.runs.size(), 1u);
    ASSERT_NE(runner.lastEvent, nullptr);
    EXPECT_EQ(triggerLines(), (std::vector<LoggedLine>{
                                  {5, 2, "CONDITION Script: script returned false"},
                                  {5, 2, "Trigger 6 rejected - conditions were not satisfied"}}));
}

TEST_F(TriggerManagerTest, AnUnloadableDirectoryEntryDoesNotDisableTheTriggersAfterIt)
{
    addWatchedTrigger(5, dataOf(TRIGGER_STARTUP));
    {
        Archive::EditTransaction transaction(dbId);
        auto* directory =
            dynamic_cast<Directory*>(Archive::editObject(0, triggerDirectoryId, dbId).get());
        directory->insert(1, 1999);
        transaction.commit();
    }
    manager().activate();
    manager().notifyStartup();
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{5}));
}

TEST_F(TriggerManagerTest, AstronomicalAndLunarMasks)
{
    TriggerData sunrise = dataOf(TRIGGER_ASTRONOMICAL);
    sunrise.event = 0;
    sunrise.offsetMinutes = -60;
    const Archive::ObjectId early = addTrigger(1, sunrise);
    TriggerData sunset = dataOf(TRIGGER_ASTRONOMICAL);
    sunset.event = 1;
    sunset.offsetMinutes = 60;
    const Archive::ObjectId late = addTrigger(2, sunset);
    TriggerData plain = dataOf(TRIGGER_ASTRONOMICAL);
    plain.event = 0;
    plain.offsetMinutes = 15;
    const Archive::ObjectId shifted = addTrigger(3, plain);
    TriggerData moon = dataOf(TRIGGER_LUNAR);
    moon.event = 2;
    const Archive::ObjectId full = addTrigger(4, moon);

    const DateTime today(0, 0, 12, 3, 9, 5, 26); // Wednesday 10 June 2026, 12:00
    bool polar = false;
    TriggerManager::AstronomySource source;
    source.now = [&] { return today; };
    source.sunEvent = [&](int kind, const DateTime& day) {
        if (polar)
            return DateTime();
        DateTime at = day;
        at.hour = kind == 0 ? 0 : 23;
        at.minute = 30;
        at.second = 0;
        return at;
    };
    source.nextLunarEvent = [](int) { return DateTime(10, 20, 21, 5, 11, 5, 26); };
    manager().setAstronomySource(source);
    manager().activate();

    auto trigger = [](Archive::ObjectId id) { return Archive::ConstObjectPtr<Trigger>::find(id); };
    auto at = [&](int hour, int minute, int second, int day = 9) {
        return DateTime(second, minute, hour, 3, day, 5, 26);
    };
    EXPECT_TRUE(manager().matchesDateTime(*trigger(early), at(0, 5, 0)));
    EXPECT_TRUE(manager().matchesDateTime(*trigger(early), at(0, 5, 0, 20)));
    EXPECT_FALSE(manager().matchesDateTime(*trigger(early), at(0, 5, 1)));
    EXPECT_TRUE(manager().matchesDateTime(*trigger(late), at(23, 59, 59)));
    EXPECT_FALSE(manager().matchesDateTime(*trigger(late), at(0, 30, 0)));
    EXPECT_TRUE(manager().matchesDateTime(*trigger(shifted), at(0, 45, 0)));
    const DateTime fullMoon(10, 20, 21, 5, 11, 5, 26);
    EXPECT_TRUE(manager().matchesDateTime(*trigger(full), fullMoon));
    EXPECT_FALSE(manager().matchesDateTime(*trigger(full), at(21, 20, 10, 12)));

    manager().deactivate();
    polar = true;
    manager().activate();
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_FALSE(manager().matchesDateTime(*trigger(early), at(hour, 5, 0))) << hour;
}

TEST_F(TriggerManagerTest, ConditionLinesAndRejections)
{
    const Archive::ObjectId lobby = addPlaybackGroup(1, QStringLiteral("Lobby"));
    const Archive::ObjectId intro = addTimeline(1, QStringLiteral("Intro"), lobby);
    const Archive::ObjectId half = addTimeline(2, QStringLiteral("50%"), lobby);
    runningTimeline(intro, -1, false);
    runningTimeline(half, static_cast<std::int32_t>(lobby), true);
    auto timelineRunning = [&](Archive::ObjectId timeline, bool holding, bool negate) {
        return addCondition(CONDITION_TIMELINE_RUNNING, negate, [=](TriggerConditionData& c) {
            c.timeline = timeline;
            c.orHoldingAtEnd = holding;
        });
    };
    const Archive::ObjectId groupRunning = addCondition(
        CONDITION_TIMELINE_RUNNING, true, [=](TriggerConditionData& c) { c.group = lobby; });
    const Archive::ObjectId emptyScript = addCondition(CONDITION_SCRIPT, false);
    const Archive::ObjectId both = addCondition(CONDITION_TIMELINE_RUNNING, false);
    const Archive::ObjectId input = addCondition(CONDITION_IO_MODULE + 1, false);

    struct Row
    {
        std::vector<Archive::ObjectId> conditions;
        std::vector<LoggedLine> lines;
    };
    const std::vector<Row> rows = {
        {{}, {}},
        {{emptyScript, both, input}, {}},
        {{timelineRunning(intro, false, false)},
         {{5, 2, "CONDITION Timeline Running: Intro is not running"}}},
        {{timelineRunning(intro, true, false)},
         {{5, 2, "CONDITION Timeline Running: Intro is not running or holding at end"}}},
        {{timelineRunning(half, false, true), timelineRunning(intro, false, false)},
         {{5, 2, "CONDITION Timeline Running: 50% is running"}}},
        {{groupRunning},
         {{5, 2, "CONDITION Timeline Running: a timeline in group Lobby is running"}}},
    };
    double number = 5;
    for (const Row& row : rows) {
        const Archive::ObjectId id = addTrigger(number, dataOf(TRIGGER_STARTUP), row.conditions);
        const auto trigger = Archive::ConstObjectPtr<Trigger>::find(id);
        log.take();
        const bool held = manager().checkConditions(*trigger, TriggerEvent());
        EXPECT_EQ(held, row.lines.empty()) << number;
        std::vector<LoggedLine> expected = row.lines;
        if (!held)
            expected.push_back({5, 2,
                                "Trigger " + std::to_string(int(number)) +
                                    " rejected - conditions were not satisfied"});
        EXPECT_EQ(triggerLines(), expected) << number;
        ++number;
    }
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(TriggerManagerTest, ScriptConditionsRunTheirScript)
{
    const Archive::ObjectId quick =
        addCondition(CONDITION_SCRIPT, false,
                     [](TriggerConditionData& c) { c.text = QStringLiteral("return x"); });
    const Archive::ObjectId stored =
        addCondition(CONDITION_SCRIPT, true, [](TriggerConditionData& c) { c.script = 3; });
    const Archive::ObjectId id = addTrigger(9, dataOf(TRIGGER_STARTUP), {quick, stored});
    const auto trigger = Archive::ConstObjectPtr<Trigger>::find(id);
    runner.onRun = [](std::uint32_t object) { return object == 3 ? false : true; };
    EXPECT_TRUE(manager().checkConditions(*trigger, TriggerEvent()));
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[0].array, 17u);
    EXPECT_EQ(runner.runs[0].object, quick);
    EXPECT_EQ(runner.runs[0].triggerNumber, 9);
    EXPECT_EQ(runner.runs[1].array, 29u);
    EXPECT_EQ(runner.runs[1].object, 3u);
    // Without a script engine a script condition fails.
    manager().setScriptRunner(nullptr);
    EXPECT_FALSE(manager().checkConditions(*trigger, TriggerEvent()));
    manager().setScriptRunner(&runner);
}

TEST_F(TriggerManagerTest, LookupsFollowEditsAtOnce)
{
    const Archive::ObjectId named =
        addTrigger(5, dataOf(TRIGGER_STARTUP), {}, QStringLiteral("Open"));
    const Archive::ObjectId unnamed = addTrigger(6, dataOf(TRIGGER_STARTUP));
    const std::unique_ptr<EngineService> service = makeTriggerRuntimeService();
    EngineProjectContext context;
    context.dbId = dbId;
    service->attach(6, context);
    EXPECT_EQ(service->triggerManager(), &manager());
    EXPECT_EQ(manager().findTriggerByNumber(5), std::int32_t(named));
    EXPECT_EQ(manager().findTriggerByName(QStringLiteral("Open")), std::int32_t(named));
    EXPECT_EQ(manager().findTriggerByName(QStringLiteral("Trigger 6")), std::int32_t(unnamed));
    EXPECT_EQ(manager().findTriggerByNumber(7), -1);
    {
        Archive::EditTransaction edit(dbId);
        auto* trigger = dynamic_cast<Trigger*>(Archive::editObject(16, named, dbId).get());
        trigger->setUserObjectId(UserObjectId(8, QStringLiteral("Close")));
        edit.commit();
    }
    EXPECT_EQ(manager().findTriggerByNumber(5), -1);
    EXPECT_EQ(manager().findTriggerByNumber(8), std::int32_t(named));
    EXPECT_EQ(manager().findTriggerByName(QStringLiteral("Open")), -1);
    EXPECT_EQ(manager().findTriggerByName(QStringLiteral("Close")), std::int32_t(named));

    // A new trigger is dispatched, a deleted one no longer.
    const Archive::ObjectId added = addWatchedTrigger(2, dataOf(TRIGGER_STARTUP));
    EXPECT_EQ(manager().findTriggerByNumber(2), std::int32_t(added));
    manager().notifyStartup();
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{2}));
    // Triggers that the directory does not list stand last, every one of them.
    addWatchedTrigger(0, dataOf(TRIGGER_STARTUP));
    addWatchedTrigger(0, dataOf(TRIGGER_STARTUP));
    manager().notifyStartup();
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{2, 0, 0}));
    // Disabling it takes effect with the commit.
    {
        Archive::EditTransaction edit(dbId);
        dynamic_cast<Trigger*>(Archive::editObject(16, added, dbId).get())->setEnabled(false);
        edit.commit();
    }
    manager().notifyStartup();
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{0, 0}));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(16, Archive::findObject(16, added, dbId), dbId);
        transaction.commit();
    }
    EXPECT_EQ(manager().findTriggerByNumber(2), -1);
    manager().notifyStartup();
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{0, 0}));
    service->detach(31);
    EXPECT_EQ(manager().findTriggerByNumber(6), -1);
}

TEST_F(TriggerManagerTest, ANestedLookupReturnsWhileAWriterWaits)
{
    addWatchedTrigger(1, dataOf(TRIGGER_STARTUP));
    manager().activate();
    std::atomic<bool> writing{false};
    std::thread writer;
    std::int32_t nested = -2;
    runner.onRun = [&](std::uint32_t) {
        writer = std::thread([&] {
            writing = true;
            manager().deactivate();
        });
        while (!writing)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        nested = manager().findTriggerByNumber(1);
        return true;
    };
    manager().notifyStartup();
    tick();
    writer.join();
    EXPECT_GE(nested, 0);
    EXPECT_EQ(manager().findTriggerByNumber(1), -1);
}

class IoAccessDouble : public IoModuleTriggerAccess
{
public:
    bool match(std::int32_t, std::int32_t, const TriggerData&,
               std::vector<ScriptApi::Variant>&) override
    {
        waitsOutsideTicks += inTick ? 0 : 1;
        return true;
    }
    bool testCondition(const IoMTriggerData&, const TriggerEvent&, bool negate) override
    {
        waitsOutsideTicks += inTick ? 0 : 1;
        return !negate;
    }
    void beginTick() override
    {
        ++ticks;
        inTick = true;
    }
    void endTick() override { inTick = false; }
    void performAction(const IoMTriggerData&, const TriggerEvent&) override {}
    void broadcast(const std::vector<ScriptApi::Variant>& variables) override { broadcasts += 1; }
    void clearMatchData(std::int32_t instanceId, std::int32_t matchId,
                        std::uint16_t templateIndex) override
    {
        cleared.push_back({instanceId, matchId, templateIndex});
    }
    QString getTriggerConditionActionDescription(std::uint32_t, std::uint32_t,
                                                 const std::shared_ptr<IoMTriggerData>&) override
    {
        return QString();
    }
    int broadcasts = 0;
    std::vector<std::array<std::int32_t, 3>> cleared;
    // The waits share a limit per tick: the manager asks them between beginTick and endTick.
    int ticks = 0;
    bool inTick = false;
    int waitsOutsideTicks = 0;
};

TEST_F(TriggerManagerTest, IoModuleEventsWalkTheirTypeAndClearTheirMatchData)
{
    TriggerData data = dataOf(TRIGGER_IO_MODULE);
    data.ioModuleData()->typeId = 4;
    data.ioModuleData()->instanceId = 2;
    addWatchedTrigger(1, data);
    const Archive::ObjectId ioCondition = addCondition(CONDITION_IO_MODULE, true);
    addTrigger(3, data, {ioCondition});
    IoAccessDouble access;
    manager().setIoModuleTriggerAccess(&access);
    manager().activate();

    std::unique_ptr<TriggerEvent> event(TriggerEvent::allocate());
    event->type = TRIGGER_IO_MODULE;
    event->setIoModuleEvent(4, 2, 17);
    const TriggerEvent* handed = event.get();
    manager().enqueueEvent(event);
    EXPECT_EQ(event, nullptr);
    tick();
    EXPECT_EQ(ranNumbers(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(access.cleared, (std::vector<std::array<std::int32_t, 3>>{{2, 17, 4}}));
    // The event is current only while it is handed over.
    EXPECT_EQ(runner.current, (std::vector<const TriggerEvent*>{handed, nullptr}));
    EXPECT_EQ(triggerLines().back(),
              (LoggedLine{5, 2, "Trigger 3 rejected - conditions were not satisfied"}));

    // A template beyond the index: nothing runs, the match data is still cleared.
    event.reset(TriggerEvent::allocate());
    event->type = TRIGGER_IO_MODULE;
    event->setIoModuleEvent(9, 2, 18);
    manager().enqueueEvent(event);
    manager().enqueueTrigger(-3, false, true);
    tick();
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(access.cleared.size(), 2u);
    EXPECT_EQ(access.broadcasts, 1);
    EXPECT_EQ(access.ticks, 2);
    EXPECT_FALSE(access.inTick);
    EXPECT_EQ(access.waitsOutsideTicks, 0);
}

TEST_F(TriggerManagerTest, EnqueuedEventsMergeIntoWaitingOnes)
{
    manager().activate();
    auto dmx = [] {
        std::unique_ptr<TriggerEvent> event(TriggerEvent::allocate());
        event->type = TRIGGER_DMX_INPUT;
        event->flags |= TriggerEvent::propagateFlag;
        return event;
    };
    std::unique_ptr<TriggerEvent> first = dmx();
    first->time = 1;
    manager().enqueueEvent(first);
    std::unique_ptr<TriggerEvent> second = dmx();
    second->time = 2;
    manager().enqueueEvent(second);
    // Merged: the caller keeps the second event and returns it to the pool.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first, nullptr);
}

} // namespace
