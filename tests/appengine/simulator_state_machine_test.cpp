// The simulator state machine: its operations by state (one table of sequences), the
// stopped-state checks, scrubbing, jumps with their forced tick, snapshots and restore.
#include "map_time_cursor.h"

#include "appengine/simulation/forceable_timer.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "appengine/simulation/simulator_strategy.h"
#include "appengine/simulation/time_scrubber.h"
#include "appengine/simulation/timeline_simulation_controls.h"

#include <QAction>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using M = SimulatorStateMachine;

class LoggingStrategy : public SimulatorStrategy
{
public:
    void start(bool restoring) override { log << QStringLiteral("start %1").arg(restoring); }
    void resume() override { log << QStringLiteral("resume"); }
    void pause() override { log << QStringLiteral("pause"); }
    void stop(bool reset) override { log << QStringLiteral("stop %1").arg(reset); }
    void refresh() override { log << QStringLiteral("refresh"); }
    void jump(std::int64_t ms) override { log << QStringLiteral("jump %1").arg(ms); }
    void setTime(std::int64_t ms) override { log << QStringLiteral("setTime %1").arg(ms); }
    std::int64_t time() override { return now; }
    void tick() override { log << QStringLiteral("tick"); }

    QStringList log;
    std::int64_t now = 0;
};

class StateMachineFixture : public ::testing::Test
{
protected:
    StateMachineFixture()
    {
        QObject::connect(&timer, &ForceableTimer::timeout, [this] { strategy.tick(); });
    }
    void attachAll()
    {
        machine.setStrategy(&strategy);
        machine.setControls(&controls);
        machine.setTimer(&timer);
        machine.setScrubber(&scrubber);
    }
    // Brings the machine from Stopped to the state without logging.
    void enter(std::uint8_t state)
    {
        if (state != M::Stopped)
            machine.start();
        if (state == M::Paused)
            machine.pause();
        strategy.log.clear();
    }

    SimulatorActions actions;
    M machine{actions};
    LoggingStrategy strategy;
    TimelineSimulationControls controls;
    ForceableTimer timer;
    MapTimeCursor cursor;
    TimeScrubber scrubber{cursor};
};

TEST_F(StateMachineFixture, OperationsByState)
{
    const std::map<QString, std::function<void(M&)>> operations = {
        {"play", [](M& m) { m.play(); }},
        {"start", [](M& m) { m.start(); }},
        {"resume", [](M& m) { m.resume(); }},
        {"pause", [](M& m) { m.pause(); }},
        {"jumpBack", [](M& m) { m.jumpBack(); }},
        {"jumpForward", [](M& m) { m.jumpForward(); }},
        {"jumpSeconds", [](M& m) { m.jumpSeconds(-3); }},
        {"stop", [](M& m) { m.stop(false); }},
        {"stopAndReset", [](M& m) { m.stopAndReset(); }},
        {"refresh", [](M& m) { m.refresh(); }},
        {"forceTick", [](M& m) { m.forceTick(); }},
    };
    struct Case
    {
        std::uint8_t from;
        QString operation;
        QString calls;
        std::uint8_t to;
    };
    const Case cases[] = {
        {M::Stopped, "play", "start 0", M::Playing},
        {M::Paused, "play", "resume", M::Playing},
        {M::Playing, "play", "", M::Playing},
        {M::Stopped, "start", "start 0", M::Playing},
        {M::Playing, "start", "start 0", M::Playing},
        {M::Paused, "resume", "resume", M::Playing},
        {M::Playing, "pause", "pause", M::Paused},
        {M::Stopped, "pause", "pause", M::Paused},
        {M::Playing, "jumpBack", "jump -10000,tick", M::Playing},
        {M::Paused, "jumpForward", "jump 10000,tick", M::Paused},
        {M::Stopped, "jumpSeconds", "jump -3000,tick", M::Stopped},
        {M::Playing, "stop", "stop 0", M::Stopped},
        {M::Paused, "stopAndReset", "stop 1", M::Stopped},
        {M::Stopped, "stopAndReset", "stop 1", M::Stopped},
        {M::Playing, "refresh", "refresh", M::Playing},
        {M::Stopped, "forceTick", "tick", M::Stopped},
    };
    for (const Case& c : cases) {
        machine.detach();
        attachAll();
        enter(c.from);
        operations.at(c.operation)(machine);
        EXPECT_EQ(strategy.log.join(','), c.calls)
            << c.operation.toStdString() << " " << int(c.from);
        EXPECT_EQ(machine.state(), c.to) << c.operation.toStdString() << " " << int(c.from);
        EXPECT_EQ(timer.isActive(), c.to == M::Playing) << c.operation.toStdString();
    }
}

TEST_F(StateMachineFixture, NothingHappensWithoutAStrategy)
{
    machine.setControls(&controls);
    for (auto op : {&M::play, &M::start, &M::resume, &M::pause, &M::jumpBack, &M::jumpForward,
                    &M::stopAndReset, &M::refresh})
        (machine.*op)();
    EXPECT_EQ(machine.state(), M::Stopped);
    EXPECT_EQ(machine.snapshot().time, 0);
    machine.restore({M::Playing, 500});
    EXPECT_EQ(machine.state(), M::Stopped);
}

TEST_F(StateMachineFixture, StateChangesUpdateTheControlsOnce)
{
    attachAll();
    EXPECT_TRUE(actions.action(SimulatorActions::Play)->isEnabled());
    EXPECT_FALSE(actions.action(SimulatorActions::Stop)->isEnabled());
    machine.setState(M::Playing);
    EXPECT_TRUE(actions.action(SimulatorActions::Pause)->isVisible());
    EXPECT_TRUE(actions.action(SimulatorActions::Stop)->isEnabled());
    EXPECT_TRUE(timer.isActive());
    machine.setState(M::Paused);
    EXPECT_TRUE(actions.action(SimulatorActions::Play)->isVisible());
    EXPECT_FALSE(timer.isActive());
}

TEST_F(StateMachineFixture, DetachStopsWithoutResetAndDisablesEverything)
{
    attachAll();
    enter(M::Playing);
    machine.detach();
    EXPECT_EQ(strategy.log.join(','), "stop 0");
    EXPECT_EQ(machine.strategy(), nullptr);
    EXPECT_EQ(machine.controls(), nullptr);
    EXPECT_FALSE(timer.isActive());
    for (int kind = 0; kind < SimulatorActions::KindCount; ++kind)
        EXPECT_FALSE(actions.action(kind)->isEnabled()) << kind;
    // The actions no longer reach the machine.
    actions.action(SimulatorActions::Play)->setEnabled(true);
    actions.action(SimulatorActions::Play)->trigger();
    EXPECT_EQ(strategy.log.join(','), "stop 0");
}

TEST_F(StateMachineFixture, AttachingATimerWhilePlayingTicksAndStartsIt)
{
    machine.setStrategy(&strategy);
    machine.start();
    strategy.log.clear();
    machine.setTimer(&timer);
    EXPECT_EQ(strategy.log.join(','), "tick");
    EXPECT_TRUE(timer.isActive());
    ForceableTimer other;
    machine.setTimer(&other);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(other.isActive());
    machine.setTimer(nullptr);
    EXPECT_FALSE(other.isActive());
}

TEST_F(StateMachineFixture, ScrubStartPausesAndScrubEndResumesEvenAfterAUserPause)
{
    attachAll();
    enter(M::Playing);
    cursor.setTime(1, 4000);
    // The playback entry only: a finish while Playing does nothing.
    EXPECT_EQ(strategy.log.join(','), "");
    cursor.setTime(0, 2500);
    EXPECT_EQ(strategy.log.join(','), "setTime 2500,pause");
    EXPECT_EQ(machine.state(), M::Paused);
    cursor.removeTime(0);
    EXPECT_EQ(strategy.log.join(','), "setTime 2500,pause,resume");
    EXPECT_EQ(machine.state(), M::Playing);

    machine.pause();
    strategy.log.clear();
    cursor.setTime(0, 900);
    cursor.removeTime(0);
    EXPECT_EQ(strategy.log.join(','), "setTime 900,resume");
    EXPECT_EQ(machine.state(), M::Playing);
}

TEST_F(StateMachineFixture, ScrubberPositionsReachTheStrategyInEveryState)
{
    attachAll();
    cursor.setTime(0, 700);
    EXPECT_EQ(strategy.log.join(','), "setTime 700");
    EXPECT_EQ(machine.state(), M::Stopped);
    machine.setScrubber(nullptr);
    strategy.log.clear();
    cursor.removeTime(0);
    cursor.setTime(0, 800);
    EXPECT_EQ(strategy.log.join(','), "");
}

TEST_F(StateMachineFixture, SnapshotAndRestore)
{
    struct Case
    {
        std::uint8_t state;
        QString calls;
    };
    const Case cases[] = {
        {M::Stopped, "setTime 1234"},
        {M::Paused, "start 1,pause,setTime 1234"},
        {M::Playing, "start 1,setTime 1234"},
    };
    for (const Case& c : cases) {
        machine.detach();
        attachAll();
        enter(c.state);
        strategy.now = 1234;
        const M::Snapshot snapshot = machine.snapshot();
        EXPECT_EQ(snapshot.state, c.state);
        EXPECT_EQ(snapshot.time, 1234);
        machine.stop(false);
        strategy.log.clear();
        machine.restore(snapshot);
        EXPECT_EQ(strategy.log.join(','), c.calls) << int(c.state);
        EXPECT_EQ(machine.state(), c.state);
    }
}

using StateMachineDeathTest = StateMachineFixture;

TEST_F(StateMachineDeathTest, ReplacingWhileNotStoppedIsAnInternalError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* file = "in file appengine/simulation/simulator_state_machine";
    machine.setStrategy(&strategy);
    machine.start();
    EXPECT_DEATH(machine.setStrategy(nullptr),
                 std::string("Assert: 'isStopped\\(\\)' is FALSE at line 41 ") + file);
    EXPECT_DEATH(machine.setControls(&controls),
                 std::string("Assert: 'isStopped\\(\\)' is FALSE at line 49 ") + file);
    EXPECT_DEATH(machine.restore({}),
                 std::string("Assert: 'isStopped\\(\\)' is FALSE at line 286 ") + file);
}

} // namespace
