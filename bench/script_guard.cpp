// What the script guard costs a normal run: a Quick Script of a few API calls through the script
// engine (the shared tick limit, the guarded globals and library views, the watchdog) and an
// IO-module timer handler through the one call convention (the handler guard), each against
// the same chunk under a bare lua_pcall in a state with the same libraries and no guard. Goal:
// the guarded run costs at most 1.10 times what it cost before the guard was mended; the bare
// runs give the floor against which both are read.
#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_script_guard.h"
#include "script/lua/script_sandbox.h"
#include "script/lua_controller.h"
#include "script/script_api_registration.h"

#include "model/trigger_action.h"
#include "model/trigger_action_type.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

namespace {

// A few API and library calls, as a normal Quick Script makes them.
const char quickScript[] = "local n = get_trigger_number() local level = get_log_level() "
                           "local s = string.format('%s %s %s', tostring(n), tostring(level), "
                           "hash_string('abc', 0)) return #s > 0 and math.max(1, 2) == 2";
const char handlerScript[] = "local count = 0 handler = function(timer) count = count + 1 "
                             "local s = ('tick %d'):format(count) return #s end";

struct QuickScriptDatabase
{
    QuickScriptDatabase()
    {
        static const Archive::ArrayDefinition definitions[] = {
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 20},
            {17, 0xBFFFFFFFu, QStringLiteral("trigger_condition"), 20},
            {18, 0xBFFFFFFFu, QStringLiteral("trigger_action"), 20},
            {29, 0xBFFFFFFFu, QStringLiteral("trigger_script"), 20},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("script guard bench");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
        TriggerAction action;
        TriggerActionData data;
        data.setType(ACTION_RUN_SCRIPT);
        data.text = QString::fromUtf8(quickScript);
        action.setData(data);
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(18, actionId, Archive::ObjectPtr<TriggerAction>::create(action), dbId);
        transaction.commit();
    }
    ~QuickScriptDatabase()
    {
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }
    int dbId = -1;
    Archive::ObjectId actionId = Archive::INVALID_OBJECT;
};

void BM_QuickScriptGuarded(benchmark::State& state)
{
    QuickScriptDatabase database;
    LuaController& engine = LuaController::instance();
    engine.initialise();
    for (auto _ : state) {
        engine.beginTick();
        if (!engine.run(18, database.actionId, nullptr, 1, "bench"))
            state.SkipWithError("the run failed");
        engine.endTick();
    }
    engine.shutdown();
}
BENCHMARK(BM_QuickScriptGuarded)->Unit(benchmark::kMicrosecond);

void BM_QuickScriptBare(benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    ScriptApi::openSandboxLibraries(L);
    ScriptApi::registerApi(L, ScriptApi::currentApiVersion());
    luaL_loadstring(L, quickScript);
    for (auto _ : state) {
        lua_pushvalue(L, -1);
        lua_pcall(L, 0, 1, 0);
        benchmark::DoNotOptimize(lua_toboolean(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(BM_QuickScriptBare)->Unit(benchmark::kMicrosecond);

// The handler in a state prepared as a module's is (sandbox libraries, the guard's allocator).
struct HandlerState
{
    HandlerState()
    {
        L = lua_newstate(&IoMScriptGuard::allocator, &memory);
        lua_atpanic(L, &LuaBind::throwingPanic);
        ScriptApi::openSandboxLibraries(L);
        luaL_dostring(L, handlerScript);
        lua_getglobal(L, "handler");
        handler = LuaBind::LuaRef::popTop(L);
    }
    ~HandlerState()
    {
        handler = LuaBind::LuaRef(L);
        lua_close(L);
    }
    IoMScriptGuard::Memory memory;
    lua_State* L = nullptr;
    LuaBind::LuaRef handler{nullptr};
};

void BM_TimerHandlerGuarded(benchmark::State& state)
{
    HandlerState handler;
    const QString description = QStringLiteral("Timer timeout handler");
    for (auto _ : state)
        benchmark::DoNotOptimize(callLuaHandler(handler.handler, description, 1));
}
BENCHMARK(BM_TimerHandlerGuarded)->Unit(benchmark::kMicrosecond);

void BM_TimerHandlerBare(benchmark::State& state)
{
    HandlerState handler;
    lua_State* L = handler.L;
    for (auto _ : state) {
        handler.handler.push();
        lua_pushinteger(L, 1);
        lua_pcall(L, 1, 1, 0);
        benchmark::DoNotOptimize(lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
}
BENCHMARK(BM_TimerHandlerBare)->Unit(benchmark::kMicrosecond);

} // namespace
