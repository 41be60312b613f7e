// Timers and stopwatches on the engine clock and alarms on a stepped local clock, driven by
// the passes of the runtime context's registries as the refresh runs them; objects destroyed
// and created by handlers in the middle of a pass.
#include "io_m_services_fixture.h"

#include "io_modules/io_m_alarm_registry.h"
#include "io_modules/io_m_stopwatch_registry.h"
#include "io_modules/io_m_timer_registry.h"
#include "zelkor_core/date_time.h"

namespace {

class IoMTimeObjectsTest : public IoMServicesFixture
{
protected:
    // One refresh of the three passes, in the refresh's order.
    void refreshAt(std::int64_t engineTime)
    {
        IoM::alarms()->refresh();
        IoM::stopwatches()->refresh(engineTime);
        IoM::timers()->refresh(engineTime);
    }

    // A timer `t` whose handler counts its calls in `rings` and records the time of each.
    void makeCountingTimer(const char* setup)
    {
        run("rings = 0 t = api.Timer.new() "
            "t.timeout_handler = function(timer) rings = rings + 1 last = timer end");
        run(setup);
    }

    int rings() { return std::stoi(eval("rings")); }
};

TEST_F(IoMTimeObjectsTest, IntervalsAreWholeHundredthsInMilliseconds)
{
    run("t = api.Timer.new()");
    const std::pair<const char*, const char*> cases[] = {
        {"t.remaining_time", "-1"},
        {"t.active", "false"},
        {"t.single_shot", "false"},
        {"(function() t.interval = 15 return t.interval end)()", "10"},
        {"(function() t.interval = 9 return t.interval end)()", "0"},
        {"(function() t.interval = 250 t:start() return t.remaining_time end)()", "250"},
        {"t.active", "true"},
        {"(function() t:stop() return t.remaining_time end)()", "-1"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(eval(expression), expected) << expression;
}

TEST_F(IoMTimeObjectsTest, ARepeatingTimerRingsOnTheGridOfItsFirstStart)
{
    makeCountingTimer("t.interval = 100 t:start()");
    refreshAt(0); // running from 0
    refreshAt(8);
    EXPECT_EQ(rings(), 0);
    refreshAt(13);
    EXPECT_EQ(rings(), 1);
    EXPECT_EQ(eval("last.interval"), "100");   // the handler gets the timer itself
    EXPECT_EQ(eval("t.remaining_time"), "70"); // next at 20
    refreshAt(19);
    EXPECT_EQ(rings(), 1);
    refreshAt(35); // the period 20 to 30 is dropped
    EXPECT_EQ(rings(), 2);
    EXPECT_EQ(eval("t.remaining_time"), "50"); // start 30
    EXPECT_EQ(eval("t.active"), "true");
}

TEST_F(IoMTimeObjectsTest, AZeroIntervalRingsOnEveryRefreshAfterItRuns)
{
    makeCountingTimer("t:start()");
    refreshAt(5);
    EXPECT_EQ(rings(), 0);
    for (int tick = 6; tick < 10; ++tick)
        refreshAt(tick);
    EXPECT_EQ(rings(), 4);
}

// Once a refresh's budget is spent, due timers stay due and ring at the next refresh, first in
// turn: every timer rings in every second refresh when only two may ring per refresh.
TEST_F(IoMTimeObjectsTest, TimersLeftDueByASpentBudgetRingFirstNextTime)
{
    run("rings = {} for i = 1, 4 do local t = api.Timer.new() t.interval = 0 "
        "t.timeout_handler = function() rings[i] = (rings[i] or 0) + 1 end t:start() "
        "rings[i] = 0 _G['timer' .. i] = t end");
    int allowed = 0;
    const auto twoPerRefresh = [&allowed] { return allowed-- > 0; };
    allowed = 2;
    IoM::timers()->refresh(0, twoPerRefresh); // running from 0
    for (int tick = 1; tick <= 8; ++tick) {
        allowed = 2;
        IoM::timers()->refresh(tick, twoPerRefresh);
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(eval(("rings[" + std::to_string(i) + "]").c_str()), "4") << i;
}

TEST_F(IoMTimeObjectsTest, ASingleShotRestartedByItsHandlerCountsFromThatRefresh)
{
    makeCountingTimer("t.interval = 50 t.single_shot = true "
                      "t.timeout_handler = function(timer) rings = rings + 1 "
                      "if rings == 1 then timer:start() end end t:start()");
    refreshAt(0);
    refreshAt(5);
    EXPECT_EQ(rings(), 1);
    EXPECT_EQ(eval("t.active"), "true");
    refreshAt(9);
    EXPECT_EQ(rings(), 1);
    refreshAt(10);
    EXPECT_EQ(rings(), 2);
    EXPECT_EQ(eval("t.active"), "false");
    refreshAt(100);
    EXPECT_EQ(rings(), 2);
}

TEST_F(IoMTimeObjectsTest, AnEarlierEngineTimeMovesTheStartWithoutRinging)
{
    makeCountingTimer("t.interval = 100 t:start()");
    refreshAt(500);
    refreshAt(200);
    EXPECT_EQ(rings(), 0);
    refreshAt(209);
    EXPECT_EQ(rings(), 0);
    refreshAt(210);
    EXPECT_EQ(rings(), 1);
}

TEST_F(IoMTimeObjectsTest, NegativeIntervalsDeactivateAndAreLogged)
{
    makeCountingTimer("t:start() t.interval = -5");
    EXPECT_EQ(eval("t.active"), "false");
    EXPECT_EQ(eval("t.interval"), "-10");
    run("t:start()");
    EXPECT_EQ(eval("t.active"), "false");
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "Negative interval set for an IO module timer. Timer deactivated. "
                           "Negative interval timers cannot be activated.",
                           "Attempt to start an IO module timer with a negative interval."}));
}

TEST_F(IoMTimeObjectsTest, HandlersMayDropTheLastReferenceToAnyTimerOfThePass)
{
    // Whichever rings first drops every other one, and itself.
    run("rings = 0 timers = {} "
        "for i = 1, 50 do local t = api.Timer.new() t:start() "
        "t.timeout_handler = function(timer) rings = rings + 1 timers = {} collectgarbage() "
        "assert(timer.active) end timers[i] = t end");
    refreshAt(1);
    EXPECT_EQ(IoM::timers()->size(), 50u);
    refreshAt(2);
    EXPECT_EQ(rings(), 1);
    run("collectgarbage()");
    EXPECT_EQ(IoM::timers()->size(), 0u);
    refreshAt(3);
    EXPECT_EQ(rings(), 1);
}

TEST_F(IoMTimeObjectsTest, TenThousandTimersMadeAndDroppedInOneHandler)
{
    makeCountingTimer("t.single_shot = true t.timeout_handler = function() rings = rings + 1 "
                      "local made = {} for i = 1, 10000 do made[i] = api.Timer.new() "
                      "made[i]:start() end end t:start()");
    run("collectgarbage() before = collectgarbage('count')");
    refreshAt(1);
    refreshAt(2);
    EXPECT_EQ(rings(), 1);
    EXPECT_EQ(IoM::timers()->size(), 10000u);
    refreshAt(3); // the new ones start running; the pass finishes
    run("collectgarbage() collectgarbage()");
    EXPECT_EQ(IoM::timers()->size(), 0u);
    EXPECT_EQ(eval("collectgarbage('count') < before + 64"), "true") << eval("before");
}

TEST_F(IoMTimeObjectsTest, StopwatchesAddUpEngineTime)
{
    run("w = api.Stopwatch.new() w:start()");
    EXPECT_EQ(eval("w.active"), "true");
    refreshAt(10);
    refreshAt(30);
    EXPECT_EQ(eval("w.elapsed"), "200");
    refreshAt(25); // an earlier time takes the difference off
    EXPECT_EQ(eval("w.elapsed"), "150");
    run("w:reset()");
    EXPECT_EQ(eval("w.elapsed"), "0");
    EXPECT_EQ(eval("w.active"), "true");
    refreshAt(40);
    refreshAt(50);
    EXPECT_EQ(eval("w.elapsed"), "100");
    run("w:stop()");
    refreshAt(90);
    EXPECT_EQ(eval("w.elapsed"), "100");
    EXPECT_EQ(eval("w.active"), "false");
}

class IoMAlarmTest : public IoMTimeObjectsTest
{
protected:
    IoMAlarmTest()
    {
        IoM::alarms()->setClock([this](DateTime& now) { now = clock; });
        run("rings = 0 a = api.Alarm.new() a.alarm_handler = function(alarm) "
            "rings = rings + 1 same = alarm == a end");
    }

    void setClock(int day, int hour, int minute, int second)
    {
        clock = DateTime(static_cast<std::uint8_t>(second), static_cast<std::uint8_t>(minute),
                         static_cast<std::uint8_t>(hour), DateTime::NoWeekday,
                         static_cast<std::uint8_t>(day), 0, 26);
    }

    DateTime clock;
};

TEST_F(IoMAlarmTest, RingsOnceInItsSecond)
{
    run("a:set_time(10, 0, 0) a:start()");
    EXPECT_EQ(eval("a.condition_valid"), "true");
    setClock(3, 9, 59, 59);
    refreshAt(1);
    EXPECT_EQ(rings(), 0);
    setClock(3, 10, 0, 0);
    for (int tick = 2; tick < 6; ++tick)
        refreshAt(tick);
    EXPECT_EQ(rings(), 1);
    EXPECT_EQ(eval("a.active"), "false"); // single shot by default
    setClock(4, 10, 0, 0);
    refreshAt(7);
    EXPECT_EQ(rings(), 1);
}

TEST_F(IoMAlarmTest, ARepeatingAlarmRingsAgainTheNextDayThroughMidnight)
{
    run("a.single_shot = false a:set_time(0, 0, 0) a:start()");
    setClock(3, 23, 59, 59);
    refreshAt(1);
    setClock(4, 0, 0, 0);
    refreshAt(2);
    refreshAt(3);
    EXPECT_EQ(rings(), 1);
    setClock(4, 0, 0, 1);
    refreshAt(4);
    setClock(5, 0, 0, 0);
    refreshAt(5);
    EXPECT_EQ(rings(), 2);
    EXPECT_EQ(eval("a.active"), "true");
}

TEST_F(IoMAlarmTest, AnInvalidTimeDeactivatesAndStartNeedsATime)
{
    run("a:start()");
    EXPECT_EQ(eval("a.active"), "false");
    run("a:set_time(12, 30, 0) a:start() a:start()");
    EXPECT_EQ(eval("a.active"), "true");
    run("a:set_time(24, 0, 0)");
    EXPECT_EQ(eval("a.active"), "false");
    EXPECT_EQ(eval("a.condition_valid"), "false");
    EXPECT_EQ(IoM::alarms()->size(), 0u);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "Cannot start an Alarm until a valid time is set",
                           "Invalid time set on Alarm. Cannot start an Alarm until a valid time "
                           "is set"}));
    run("a:set_time(12, 30, 0) a:start() a:cancel()");
    EXPECT_EQ(eval("a.active"), "false");
}

TEST_F(IoMAlarmTest, AnAlarmDroppedByAnotherAlarmsHandlerIsNotTouched)
{
    run("b = api.Alarm.new() b:set_time(8, 0, 0) b:start() "
        "b.alarm_handler = function() rings = rings + 1 a = nil collectgarbage() end "
        "a:set_time(8, 0, 0) a:start() "
        "a.alarm_handler = function() rings = rings + 1 b = nil collectgarbage() end");
    setClock(1, 8, 0, 0);
    refreshAt(1);
    EXPECT_EQ(rings(), 1);
    EXPECT_EQ(IoM::alarms()->size(), 0u);
}

} // namespace
