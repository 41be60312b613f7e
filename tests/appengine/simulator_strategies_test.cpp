// What each simulation strategy sends to the playback engine (against recorded calls): the
// static scene, the timeline with its cursor and clamped time, and the project simulation with
// its schedule resynchronisation, rates and jumps.
#include "recording_simulation_host.h"

#include "support/kind_table_database.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/project_simulation_state.h"
#include "appengine/simulation/project_simulator_strategy.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/static_simulator_strategy.h"
#include "appengine/simulation/timeline_simulator_strategy.h"
#include "appengine/tovik_state_change_event.h"

#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"

#include "archive/object_access.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

QStringList lines(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}

TEST(StaticSimulatorStrategyTest, EngineCommands)
{
    RecordingSimulationHost host;
    StaticSimulatorStrategy strategy(host);
    strategy.start(false);
    EXPECT_EQ(host.calls.take(), lines({"runEngine", "setClockPaused 0", "waitForEngine"}));
    strategy.resume();
    strategy.pause();
    strategy.jump(5000);
    strategy.setTime(100);
    strategy.tick();
    EXPECT_TRUE(host.calls.take().isEmpty());
    EXPECT_EQ(strategy.time(), 0);
    strategy.refresh();
    EXPECT_EQ(host.calls.take(),
              lines({"releaseOverrideLook", "waitForEngine", "startOverrideLook 0"}));
    host.hasEditorLook = false;
    strategy.refresh();
    EXPECT_EQ(host.calls.take(), lines({"releaseOverrideLook", "waitForEngine"}));
    // The engine ticks once more before it halts, so that its last frame holds what was asked
    // of it last (the editor's release of the look on leaving).
    strategy.stop(true);
    EXPECT_EQ(host.calls.take(), lines({"waitForEngine", "haltEngine"}));
    strategy.start(false);
    host.calls.take();
    strategy.stop(false);
    EXPECT_EQ(host.calls.take(), lines({"waitForEngine", "haltEngine"}));
}

class TimelineStrategyTest : public KindTableDatabaseTest
{
protected:
    // A timeline whose last element ends at endMs (none when 0).
    std::uint32_t addTimeline(std::int32_t endMs)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto timeline = Archive::ObjectPtr<Timeline>::create();
            timeline->setLength(600000);
            if (endMs > 0) {
                TimelineEl el;
                el.setType(GradientPresetType);
                TimelineBuilder::Operations ops;
                timeline->addElement(el, 1000, endMs, 0, 0, Timeline::noElement, 0xFFFFFFFFu, ops);
            }
            Archive::addObject(getArrayIdForType<Timeline>(), id, timeline);
        });
        return id;
    }

    RecordingSimulationHost host;
};

TEST_F(TimelineStrategyTest, StartStopAndCursor)
{
    const std::uint32_t id = addTimeline(30000);
    for (std::int32_t fade : {0, TimelineSimulatorStrategy::ownFade}) {
        TimelineSimulatorStrategy strategy(host, id, fade);
        strategy.start(false);
        const QString startLine = QStringLiteral("startSimulatedTimeline %1 %2").arg(id).arg(fade);
        EXPECT_EQ(host.calls.take(),
                  QStringList({"setTimelineSimulationMode 1", "releaseAllPlaybacks 1", startLine,
                               "runEngine", "setClockPaused 0", "waitForEngine"}));
        strategy.pause();
        strategy.resume();
        EXPECT_EQ(host.calls.take(), lines({"setClockPaused 1", "setClockPaused 0"}));
        host.calls.position = 4200;
        EXPECT_EQ(strategy.time(), 4200);
        strategy.tick();
        EXPECT_EQ(host.cursor.entries.at(TimeCursorAccess::Playback), 4200);
        host.cursor.setTime(TimeCursorAccess::Hover, 100);
        strategy.stop(true);
        EXPECT_EQ(host.calls.take(),
                  QStringList({QStringLiteral("releaseSimulatedTimeline %1").arg(id),
                               "waitForEngine", "haltEngine", "setTimelineSimulationMode 0"}));
        EXPECT_EQ(host.cursor.entries.count(TimeCursorAccess::Playback), 0u);
        EXPECT_EQ(host.cursor.entries.count(TimeCursorAccess::Hover), 1u);
        host.cursor.entries.clear();
    }
}

TEST_F(TimelineStrategyTest, JumpsAndClampedTimes)
{
    const std::uint32_t id = addTimeline(30000);
    const std::uint32_t empty = addTimeline(0);
    struct Case
    {
        std::uint32_t timeline;
        bool setTime;
        std::int64_t ms;
        std::int32_t position;
        std::int32_t delta;
    };
    const Case cases[] = {
        // Jumps: ms / 10 truncating towards zero.
        {id, false, 10000, 0, 1000},
        {id, false, -10000, 0, -1000},
        {id, false, 15, 0, 1},
        {id, false, -15, 0, -1},
        {id, false, 9, 0, 0},
        // Times: clamped to the end time 30000 ms, from the current position.
        {id, true, 12345, 2000, 1034},
        {id, true, 50000, 2000, 2800},
        {id, true, 30000, 30000, 0},
        {id, true, 0, 7777, -777},
        // Before the start: the start.
        {id, true, -5000, 1000, -100},
        // An empty timeline ends at 0.
        {empty, true, 8000, 0, 0},
        {empty, true, 8000, 450, -45},
    };
    for (const Case& c : cases) {
        TimelineSimulatorStrategy strategy(host, c.timeline, 0);
        host.calls.position = c.position;
        if (c.setTime)
            strategy.setTime(c.ms);
        else
            strategy.jump(c.ms);
        EXPECT_EQ(host.calls.take(),
                  QStringList(QStringLiteral("jumpClock %1 %2").arg(c.timeline).arg(c.delta)))
            << c.ms << " " << c.position;
    }
}

TEST_F(TimelineStrategyTest, RefreshRestarts)
{
    TimelineSimulatorStrategy strategy(host, 3, 0);
    strategy.refresh();
    EXPECT_EQ(host.calls.take(),
              lines({"releaseSimulatedTimeline 3", "waitForEngine", "haltEngine",
                     "setTimelineSimulationMode 0", "setTimelineSimulationMode 1",
                     "releaseAllPlaybacks 1", "startSimulatedTimeline 3 0", "runEngine",
                     "setClockPaused 0", "waitForEngine"}));
}

class ProjectStrategyTest : public ::testing::Test
{
protected:
    ProjectStrategyTest()
    {
        host.machine.start();
        flushQueuedCalls(&host.machine);
        host.machine.openProject();
        flushQueuedCalls(&host.machine);
        clock.setDateTime(QDateTime(QDate(2026, 5, 4), QTime(10, 15, 20, 500), Qt::UTC));
    }

    SimulatedAbsoluteTime::Instant instant{500s};
    SimulatedAbsoluteTime clock{[this] { return instant; }, [] { return QDateTime(); }};
    RecordingSimulationHost host;
    ProjectSimulatorStrategy strategy{host, clock};
};

TEST_F(ProjectStrategyTest, StartFollowsTheClockAndActivatesTheMode)
{
    clock.setRate(60);
    strategy.start(false);
    EXPECT_EQ(host.calls.take(),
              lines({"runEngine", "waitForEngine", "resetPlayback",
                     "setScheduleDateTime 2026-05-04T10:15:20Z", "setClockRate 3932160"}));
    EXPECT_TRUE(clock.isRunning());
    EXPECT_EQ(strategy.nextResync(), QDateTime(QDate(2026, 5, 4), QTime(10, 16), Qt::UTC));
    flushQueuedCalls(&host.machine);
    EXPECT_TRUE(host.machine.projectSimulationActive()->active());

    // Rate changes reach the engine clock as 16.16 fixed point.
    clock.setRate(3600);
    EXPECT_EQ(host.calls.take(), lines({"setClockRate 235929600"}));

    strategy.stop(true);
    EXPECT_EQ(host.calls.take(),
              lines({"setClockRate 65536", "haltEngine", "releaseAllPlaybacks 1"}));
    EXPECT_FALSE(clock.isRunning());
    EXPECT_FALSE(strategy.lastTimeSeen().isValid());
    EXPECT_FALSE(strategy.nextResync().isValid());
    flushQueuedCalls(&host.machine);
    EXPECT_FALSE(host.machine.projectSimulationActive()->active());
    // No longer connected.
    clock.setRate(5);
    EXPECT_TRUE(host.calls.take().isEmpty());
}

TEST_F(ProjectStrategyTest, RestoringKeepsWhatPlays)
{
    strategy.start(true);
    EXPECT_EQ(host.calls.take(),
              lines({"runEngine", "waitForEngine", "setScheduleDateTime 2026-05-04T10:15:20Z",
                     "setClockRate 65536"}));
    strategy.stop(false);
    EXPECT_EQ(host.calls.take(), lines({"setClockRate 65536", "haltEngine"}));
}

TEST_F(ProjectStrategyTest, PauseAndResume)
{
    clock.setRate(10);
    strategy.start(false);
    host.calls.take();
    strategy.pause();
    EXPECT_EQ(host.calls.take(), lines({"setClockRate 65536", "setClockPaused 1"}));
    EXPECT_FALSE(clock.isRunning());
    clock.setRate(20);
    EXPECT_TRUE(host.calls.take().isEmpty());
    strategy.resume();
    EXPECT_EQ(host.calls.take(), lines({"setClockRate 1310720", "setClockPaused 0"}));
    EXPECT_TRUE(clock.isRunning());
}

TEST_F(ProjectStrategyTest, ScheduleResynchronisesWhenTimeGoesBackOrPassesTheMinute)
{
    struct Step
    {
        QTime time;
        bool resync;
    };
    // Starting from nothing seen: the first time always goes to the schedule.
    const Step steps[] = {
        {QTime(10, 15, 20, 500), true}, {QTime(10, 15, 21), false}, {QTime(10, 15, 59, 999), false},
        {QTime(10, 16, 0), true},       {QTime(10, 16, 30), false}, {QTime(10, 16, 29), true},
        {QTime(10, 16, 29), false},     {QTime(10, 18, 5), true},   {QTime(10, 18, 59), false},
        {QTime(10, 19, 0, 1), true},
    };
    for (const Step& step : steps) {
        const QDateTime t(QDate(2026, 5, 4), step.time, Qt::UTC);
        strategy.synchronise(t);
        const QStringList calls = host.calls.take();
        EXPECT_EQ(calls.size(), step.resync ? 1 : 0) << step.time.toString().toStdString();
        EXPECT_EQ(strategy.lastTimeSeen(), t);
    }
    EXPECT_EQ(strategy.nextResync(), QDateTime(QDate(2026, 5, 4), QTime(10, 20), Qt::UTC));
}

TEST_F(ProjectStrategyTest, JumpScalesByTheRate)
{
    struct Case
    {
        std::uint32_t rate;
        std::int64_t ms;
        std::int32_t centiseconds;
    };
    const Case cases[] = {
        {1, 10000, 1000},         {60, 10000, 60000}, {600, 10000, 600000},
        {3600, -10000, -3600000}, {7, 15, 10},
    };
    for (const Case& c : cases) {
        clock.stop();
        clock.setRate(c.rate);
        const QDateTime before = clock.dateTime();
        strategy.jump(c.ms);
        EXPECT_EQ(host.calls.take(),
                  QStringList(QStringLiteral("jumpClock -1 %1").arg(c.centiseconds)))
            << c.rate;
        EXPECT_EQ(before.msecsTo(clock.dateTime()), c.ms * c.rate) << c.rate;
    }
}

TEST_F(ProjectStrategyTest, TimeIsEngineTimeInMilliseconds)
{
    host.calls.engineTime = 4321;
    EXPECT_EQ(strategy.time(), 43210);
    strategy.setTime(50005);
    EXPECT_EQ(host.calls.take(), lines({"jumpClock -1 679"}));
    strategy.refresh();
    strategy.tick();
    EXPECT_TRUE(host.calls.take().isEmpty());
}

} // namespace
