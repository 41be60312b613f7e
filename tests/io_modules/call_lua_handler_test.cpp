#include "io_m_lua_fixture.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_script_guard.h"

#include "support/stepped_clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

class CallLuaHandlerTest : public IoMLuaFixture
{
protected:
    // The global `name` after running `code` (chunk name "=handler").
    LuaBind::LuaRef define(const char* code, const char* name = "h")
    {
        EXPECT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=handler"), LUA_OK);
        EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_OK);
        return LuaBind::LuaRef::global(L, name);
    }
    static std::vector<std::string>& loggedLines() { return lines(); }

    // Brings the time limit once a call on the state is watched.
    std::thread reachLimitOnceWatched()
    {
        return clock.stepOnceWatched(L, IoMScriptGuard::timeLimitMs);
    }

    // The guard's time limit comes only when a test brings it, so a case about another limit
    // ends by that limit whatever the build's speed.
    SteppedClock::Scope clock{IoMScriptGuard::watchdog()};
};

struct HandlerCase
{
    const char* code;
    const char* description;
    const char* result; // luaL_tolstring of the result
    const char* logged; // nullptr: nothing logged
};

TEST_F(CallLuaHandlerTest, CallsByTheOneConvention)
{
    const HandlerCase cases[] = {
        {"h = nil", "Module initialise handler", "nil", nullptr},
        {"h = 5", "Module cleanup handler", "nil", "Module cleanup handler must be a function."},
        {"h = {}", "Alarm handler", "nil", "Alarm handler must be a function."},
        {"h = setmetatable({}, {__call = function() return 1 end})", "Timer timeout handler", "nil",
         "Timer timeout handler must be a function."},
        {"h = function() error('boom') end", "Module initialise handler", "nil",
         "Error calling Module initialise handler: handler:1: boom"},
        {"h = function() return 1, 2 end", "Module net_up handler", "1", nullptr},
        {"h = function() end", "Module net_up handler", "nil", nullptr},
        {"h = function() error('100% boom') end", "50% handler", "nil",
         "Error calling 50% handler: handler:1: 100% boom"},
        {"h = function() error({}) end", "Table error", "nil",
         "Error calling Table error: (error object is a table value)"},
        {"h = function() error(setmetatable({}, {__tostring = function() error('x') end})) end",
         "Raising tostring", "nil",
         "Error calling Raising tostring: (error object is a table value)"},
        {"h = function() error(setmetatable({}, {__tostring = function() return 'told' end})) end",
         "Told error", "nil", "Error calling Told error: told"},
        {"h = function() error(nil) end", "Nil error", "nil",
         "Error calling Nil error: (error object is a nil value)"},
        {"h = function() error('a\\0b') end", "NUL error", "nil",
         "Error calling NUL error: handler:1: a\\0b"},
        {"h = function() error('bad \\xff byte', 0) end", "Bad UTF-8", "nil",
         "Error calling Bad UTF-8: bad \\xff byte"},
        {"h = function() error(42, 0) end", "Number error", "nil",
         "Error calling Number error: 42"},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.code);
        loggedLines().clear();
        const LuaBind::LuaRef handler = define(c.code);
        const int height = lua_gettop(L);
        const LuaBind::LuaRef result = callLuaHandler(handler, QString::fromUtf8(c.description));
        EXPECT_EQ(lua_gettop(L), height);
        result.push();
        EXPECT_STREQ(luaL_tolstring(L, -1, nullptr), c.result);
        lua_settop(L, height);
        if (c.logged) {
            ASSERT_EQ(loggedLines().size(), 1u);
            EXPECT_EQ(loggedLines()[0], c.logged);
        } else {
            EXPECT_TRUE(loggedLines().empty());
        }
    }
}

TEST_F(CallLuaHandlerTest, PassesArgumentsAndRunsAgainAfterAFailure)
{
    const LuaBind::LuaRef handler = define(R"(
        calls = 0
        h = function(flag, n, text, ref)
            calls = calls + 1
            if calls == 1 then error('first') end
            return tostring(flag) .. n .. text .. ref.x
        end)");
    LuaBind::LuaRef table = LuaBind::LuaRef::newTable(L);
    table.set("x", std::string("!"));
    EXPECT_TRUE(
        callLuaHandler(handler, QStringLiteral("H"), true, 7, QStringLiteral("t"), table).isNil());
    const LuaBind::LuaRef second =
        callLuaHandler(handler, QStringLiteral("H"), true, 7, std::string("é"), table);
    EXPECT_EQ(second.cast<std::string>(), "true7é!");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CallLuaHandlerTest, AHandlerReplacingItselfEndsWithTheOldOne)
{
    const LuaBind::LuaRef slot = define(R"(
        slot = {}
        slot.h = function() slot.h = function() return 'new' end; return 'old' end)",
                                        "slot");
    const LuaBind::LuaRef first = callLuaHandler(slot.get("h"), QStringLiteral("H"));
    EXPECT_EQ(first.cast<std::string>(), "old");
    const LuaBind::LuaRef second = callLuaHandler(slot.get("h"), QStringLiteral("H"));
    EXPECT_EQ(second.cast<std::string>(), "new");
}

TEST_F(CallLuaHandlerTest, FailuresInsideTheStateEndAsHandlerErrors)
{
    // Room for Lua's full stack, so that its own limit is the one met.
    memory.limit = std::size_t(1) << 30;
    const LuaBind::LuaRef overflow = define("h = function() return h() + 1 end");
    EXPECT_TRUE(callLuaHandler(overflow, QStringLiteral("Deep")).isNil());
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_NE(loggedLines()[0].find("Error calling Deep: "), std::string::npos);
    EXPECT_NE(loggedLines()[0].find("stack overflow"), std::string::npos);

    loggedLines().clear();
    const LuaBind::LuaRef gc = define(R"(
        h = function()
            setmetatable({}, {__gc = function() error('in gc') end})
            collectgarbage()
        end)");
    EXPECT_TRUE(callLuaHandler(gc, QStringLiteral("Collecting")).isNil());
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_NE(loggedLines()[0].find("in gc"), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(CallLuaHandlerTest, GuardEndsRunawayHandlersAndTheStateLivesOn)
{
    // The run ends when the clock reaches its limit, and says how long it ran on that clock.
    const std::string ranToTheLimit =
        std::string(IoMScriptGuard::timeLimitText()) + " (ran 1000 ms)";
    const LuaBind::LuaRef loop = define("h = function() while true do end end");
    std::thread limit = reachLimitOnceWatched();
    EXPECT_TRUE(callLuaHandler(loop, QStringLiteral("Module initialise handler")).isNil());
    limit.join();
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_EQ(loggedLines()[0].rfind("Error calling Module initialise handler: ", 0), 0u);
    EXPECT_NE(loggedLines()[0].find(ranToTheLimit), std::string::npos) << loggedLines()[0];

    // The script's own pcall cannot swallow the limit.
    loggedLines().clear();
    const LuaBind::LuaRef swallow =
        define("h = function() while true do pcall(function() while true do end end) end end");
    limit = reachLimitOnceWatched();
    EXPECT_TRUE(callLuaHandler(swallow, QStringLiteral("Swallow")).isNil());
    limit.join();
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_NE(loggedLines()[0].find(ranToTheLimit), std::string::npos) << loggedLines()[0];

    loggedLines().clear();
    memory.limit = memory.used + 4 * 1024 * 1024;
    const LuaBind::LuaRef grow = define(R"(
        h = function()
            local t = {}
            for i = 1, 100000000 do t[i] = {i} end
        end)");
    EXPECT_TRUE(callLuaHandler(grow, QStringLiteral("Grow")).isNil());
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_EQ(loggedLines()[0], "Error calling Grow: not enough memory");
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_LE(memory.used, memory.limit);

    loggedLines().clear();
    const LuaBind::LuaRef fine = define("h = function() return 'still here' end");
    EXPECT_EQ(callLuaHandler(fine, QStringLiteral("Later")).cast<std::string>(), "still here");
    EXPECT_TRUE(loggedLines().empty());
}

TEST_F(CallLuaHandlerTest, NestedCallsRunUnderTheOuterDeadline)
{
    const LuaBind::LuaRef inner = define("inner = function() return 1 end", "inner");
    const LuaBind::LuaRef spin = define("h = function() while true do end end");
    {
        IoMScriptGuard outer(L, 0);
        // The outer guard's deadline has passed: the nested call ends without a deadline of its
        // own.
        EXPECT_TRUE(callLuaHandler(spin, QStringLiteral("Nested")).isNil());
    }
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_NE(loggedLines()[0].find(IoMScriptGuard::timeLimitText()), std::string::npos);
    EXPECT_EQ(callLuaHandler(inner, QStringLiteral("Inner")).cast<int>(), 1);
}

} // namespace
