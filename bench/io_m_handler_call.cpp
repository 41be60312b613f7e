// IO-module handler calls: callLuaHandler (type check, clock refresh, script guard, result
// reference) on a handler taking a properties table and a table of eight variables, beside a
// bare lua_pcall of the same function with the same arguments. Goal: at most 2 times the bare
// call.
#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_script_guard.h"

#include <benchmark/benchmark.h>

namespace {

const char benchHandlerCode[] = R"(
    properties = {Address = "10.0.0.1", Port = 7000, Enabled = true}
    variables = {1, 2, 3, "four", 5.5, 6, 7, 8}
    handler = function(props, vars) return props.Port + vars[1] end
)";

struct BenchState
{
    BenchState()
    {
        L = lua_newstate(&IoMScriptGuard::allocator, &memory);
        luaL_openlibs(L);
        lua_atpanic(L, &LuaBind::throwingPanic);
        luaL_dostring(L, benchHandlerCode);
    }
    ~BenchState() { lua_close(L); }
    IoMScriptGuard::Memory memory;
    lua_State* L;
};

void BM_CallLuaHandler(benchmark::State& state)
{
    BenchState lua;
    const LuaBind::LuaRef handler = LuaBind::LuaRef::global(lua.L, "handler");
    const LuaBind::LuaRef properties = LuaBind::LuaRef::global(lua.L, "properties");
    const LuaBind::LuaRef variables = LuaBind::LuaRef::global(lua.L, "variables");
    const QString description = QStringLiteral("Test handler for trigger 1 of IO module Bench");
    for (auto _ : state) {
        LuaBind::LuaRef result = callLuaHandler(handler, description, properties, variables);
        benchmark::DoNotOptimize(&result);
    }
}
BENCHMARK(BM_CallLuaHandler);

void BM_BareLuaPcall(benchmark::State& state)
{
    BenchState lua;
    lua_State* L = lua.L;
    for (auto _ : state) {
        lua_getglobal(L, "handler");
        lua_getglobal(L, "properties");
        lua_getglobal(L, "variables");
        lua_pcall(L, 2, 1, 0);
        benchmark::DoNotOptimize(lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
}
BENCHMARK(BM_BareLuaPcall);

} // namespace
