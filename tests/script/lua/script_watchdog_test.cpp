// The watchdog that bounds script runs: each watched state gets its raising hook at its own
// deadline, nested watches keep the outer one, a stopped watch leaves the state alone, and an
// early-fire condition ends runs at once.
#include "script/lua/script_watchdog.h"

#include "zelkor_core/clocks.h"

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

std::int64_t millisecondsFrom(std::int64_t start)
{
    return (microsecondsCounter() - start) / 1000;
}

const char spin[] = "while true do pcall(function() while true do end end) end";

TEST(ScriptWatchdog, EachStateEndsAtItsOwnDeadline)
{
    ScriptWatchdog watchdog;
    lua_State* early = newWatchedState();
    lua_State* late = newWatchedState();
    const std::int64_t start = microsecondsCounter();
    std::int64_t earlyMs = 0;
    std::string earlyError;
    std::thread other([&] {
        watchdog.start(early, start + 50 * 1000, &raiseLimit);
        earlyError = runWatched(early, spin);
        earlyMs = millisecondsFrom(start);
        watchdog.stop(early);
    });
    watchdog.start(late, start + 300 * 1000, &raiseLimit);
    const std::string lateError = runWatched(late, spin);
    const std::int64_t lateMs = millisecondsFrom(start);
    watchdog.stop(late);
    other.join();
    EXPECT_EQ(earlyError, limitError);
    EXPECT_EQ(lateError, limitError);
    EXPECT_GE(earlyMs, 50);
    EXPECT_LT(earlyMs, 300);
    EXPECT_GE(lateMs, 300);
    EXPECT_LT(lateMs, 3000);
    lua_close(early);
    lua_close(late);
}

TEST(ScriptWatchdog, NestedWatchesKeepTheOuterDeadlineAndAStoppedWatchLeavesTheStateAlone)
{
    ScriptWatchdog watchdog;
    lua_State* L = newWatchedState();
    const std::int64_t start = microsecondsCounter();
    watchdog.start(L, start + 40 * 1000, &raiseLimit);
    watchdog.start(L, start + 10 * 1000 * 1000, &raiseLimit);
    watchdog.stop(L);
    EXPECT_EQ(runWatched(L, spin), limitError);
    EXPECT_LT(millisecondsFrom(start), 3000);
    watchdog.stop(L);
    EXPECT_EQ(runWatched(L, "for i = 1, 100000 do end"), "");

    watchdog.start(L, microsecondsCounter() + 20 * 1000, &raiseLimit);
    watchdog.stop(L);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(runWatched(L, "for i = 1, 100000 do end"), "");
    lua_close(L);
}

TEST(ScriptWatchdog, TheEarlyConditionEndsWatchedRunsAtOnce)
{
    std::atomic<bool> stopping{false};
    ScriptWatchdog watchdog([&] { return stopping.load(); });
    lua_State* L = newWatchedState();
    const std::int64_t start = microsecondsCounter();
    watchdog.start(L, start + 60 * 1000 * 1000, &raiseLimit);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        stopping = true;
        watchdog.wake();
    });
    EXPECT_EQ(runWatched(L, spin), limitError);
    EXPECT_LT(millisecondsFrom(start), 3000);
    watchdog.stop(L);
    stopper.join();
    // While the condition holds, a new run ends at once too.
    watchdog.start(L, microsecondsCounter() + 60 * 1000 * 1000, &raiseLimit);
    EXPECT_EQ(runWatched(L, spin), limitError);
    watchdog.stop(L);
    lua_close(L);
}

} // namespace
