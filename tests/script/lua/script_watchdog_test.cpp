// The watchdog that bounds script runs, on a clock the test steps: each watched state gets its
// raising hook at its own deadline and not before, nested watches keep the outer one, a stopped
// watch leaves the state alone, and an early-fire condition ends runs at once.
#include "script/lua/script_watchdog.h"

#include "support/stepped_clock.h"
#include "support/test_time_scale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

void raiseLimit(lua_State* L, lua_Debug*)
{
    luaL_error(L, "limit");
}

// Runs `code` on `L`; the error text, empty when it ran through.
std::string runWatched(lua_State* L, const char* code)
{
    if (luaL_loadbuffer(L, code, std::strlen(code), "=watched") != LUA_OK ||
        lua_pcall(L, 0, 0, 0) != LUA_OK) {
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }
    return std::string();
}

lua_State* newWatchedState()
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    return L;
}

// The hook's error; a hook has no place to name.
const char limitError[] = "limit";

const char spin[] = "while true do pcall(function() while true do end end) end";

// Waits, within a safety net, until `done` holds.
template <class Done> bool waitUntil(Done done)
{
    const auto giveUp = std::chrono::steady_clock::now() + scaledTimeout(std::chrono::seconds(20));
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A run of `spin` under a watch with `deadline`, on a thread of its own (a watch is started and
// stopped on the thread that runs the state).
struct WatchedRun
{
    WatchedRun(ScriptWatchdog& watchdog, std::int64_t deadline) : L(newWatchedState())
    {
        thread = std::thread([this, &watchdog, deadline] {
            watchdog.start(L, deadline, &raiseLimit);
            started = true;
            error = runWatched(L, spin);
            watchdog.stop(L);
            ended = true;
        });
    }
    ~WatchedRun()
    {
        // A run a failed expectation leaves spinning ends with its hook set from here.
        if (!ended)
            lua_sethook(L, &raiseLimit, LUA_MASKCOUNT, 1);
        thread.join();
        lua_close(L);
    }
    lua_State* L;
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    std::string error;
    std::thread thread;
};

TEST(ScriptWatchdog, EachStateEndsAtItsOwnDeadline)
{
    ScriptWatchdog watchdog;
    SteppedClock::Scope clock(watchdog);
    const std::int64_t start = SteppedClock::now();
    WatchedRun early(watchdog, start + 50 * 1000);
    WatchedRun late(watchdog, start + 300 * 1000);
    ASSERT_TRUE(waitUntil([&] { return early.started && late.started; }));

    clock.step(50 * 1000);
    ASSERT_TRUE(waitUntil([&] { return early.ended.load(); }));
    EXPECT_EQ(early.error, limitError);
    EXPECT_TRUE(late.started && !late.ended && !watchdog.hasFired(late.L));

    clock.step(250 * 1000);
    ASSERT_TRUE(waitUntil([&] { return late.ended.load(); }));
    EXPECT_EQ(late.error, limitError);
}

TEST(ScriptWatchdog, ARunEndsAtItsDeadlineAndNotBefore)
{
    ScriptWatchdog watchdog;
    SteppedClock::Scope clock(watchdog);
    WatchedRun run(watchdog, SteppedClock::now() + 1000 * 1000);
    // A second watch, due first, tells when the watchdog has looked at the clock past a step.
    WatchedRun marker(watchdog, SteppedClock::now() + 999 * 1000);
    ASSERT_TRUE(waitUntil([&] { return run.started && marker.started; }));
    clock.step(999 * 1000);
    ASSERT_TRUE(waitUntil([&] { return marker.ended.load(); }));
    EXPECT_FALSE(run.ended || watchdog.hasFired(run.L)) << "1 ms before its deadline";
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return run.ended.load(); }));
    EXPECT_EQ(run.error, limitError);
}

TEST(ScriptWatchdog, NestedWatchesKeepTheOuterDeadlineAndAStoppedWatchLeavesTheStateAlone)
{
    ScriptWatchdog watchdog;
    SteppedClock::Scope clock(watchdog);
    lua_State* L = newWatchedState();
    std::atomic<bool> ready{false};
    std::string error;
    std::thread nested([&] {
        const std::int64_t start = SteppedClock::now();
        watchdog.start(L, start + 40 * 1000, &raiseLimit);
        watchdog.start(L, start + 10 * 1000 * 1000, &raiseLimit);
        watchdog.stop(L);
        ready = true;
        error = runWatched(L, spin);
        watchdog.stop(L);
    });
    ASSERT_TRUE(waitUntil([&] { return ready.load(); }));
    clock.step(40 * 1000);
    nested.join();
    EXPECT_EQ(error, limitError) << "the outer deadline holds";
    EXPECT_EQ(runWatched(L, "for i = 1, 100000 do end"), "");

    watchdog.start(L, SteppedClock::now() + 20 * 1000, &raiseLimit);
    watchdog.stop(L);
    clock.step(60 * 1000);
    EXPECT_FALSE(watchdog.hasFired(L));
    EXPECT_EQ(runWatched(L, "for i = 1, 100000 do end"), "");
    lua_close(L);
}

TEST(ScriptWatchdog, TheEarlyConditionEndsWatchedRunsAtOnce)
{
    std::atomic<bool> stopping{false};
    ScriptWatchdog watchdog([&] { return stopping.load(); });
    // The clock never reaches the deadlines: only the condition ends the runs.
    SteppedClock::Scope clock(watchdog);
    {
        WatchedRun run(watchdog, SteppedClock::now() + 60 * 1000 * 1000);
        ASSERT_TRUE(waitUntil([&] { return run.started.load(); }));
        stopping = true;
        watchdog.wake();
        ASSERT_TRUE(waitUntil([&] { return run.ended.load(); }));
        EXPECT_EQ(run.error, limitError);
    }
    // While the condition holds, a new run ends at once too.
    lua_State* L = newWatchedState();
    watchdog.start(L, SteppedClock::now() + 60 * 1000 * 1000, &raiseLimit);
    EXPECT_EQ(runWatched(L, spin), limitError);
    watchdog.stop(L);
    lua_close(L);
}

} // namespace
