// A trigger match through the IO-module facade: IoM::match runs an instance's Lua test handler
// that compares the fired string with the project trigger's property. Beside it the two costs it
// is made of: the bare high-priority event round trip to another QThread with a std::future,
// and a bare lua_pcall of the same handler. Goal: IoM::match at most twice their sum.
#include "io_modules/io_modules_api.h"
#include "model/io_m_instance.h"
#include "model/io_m_meta_types.h"
#include "model/io_m_trigger_data.h"
#include "model/io_module.h"
#include "model/trigger_action_type.h"
#include "model/trigger_data.h"
#include "model/trigger_type.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "io/trigger_event.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/event_round_trip.h"
#include "support/io_m_bench_project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <lua.hpp>

#include <benchmark/benchmark.h>

#include <climits>

namespace {

const char* const testHandler = "function(value, p) return value == p.Want end";

constexpr std::uint16_t pressedType = 3;
constexpr std::uint16_t fireType = 4;

// One module whose instance sets the test handler of "Pressed" and fires it from "Fire".
struct MatchProject : IoMBenchInstanceProject
{
    MatchProject()
        : IoMBenchInstanceProject(QStringLiteral("Bench"),
                                  QByteArray("instance:trigger('Pressed').test = ") + testHandler +
                                      "\ninstance:action('Fire').handler = function() "
                                      "instance:trigger('Pressed'):fire('x') end\n",
                                  {{16, QStringLiteral("Pressed"), pressedType},
                                   {18, QStringLiteral("Fire"), fireType}})
    {
    }
};

void BM_IoMMatch(benchmark::State& state)
{
    MatchProject project;
    IoM::initialise(project.modules(), QString(), QString());
    IoM::heartbeat();
    // The fire stores "x" under match id 1; its event waits in the trigger manager's queue.
    IoMTriggerData fire;
    fire.typeId = fireType;
    fire.instanceId = project.instanceId;
    IoM::performAction(fire, TriggerEvent());
    IoM::heartbeat();
    TriggerData trigger;
    trigger.setType(TRIGGER_IO_MODULE);
    trigger.ioModuleData()->typeId = pressedType;
    trigger.ioModuleData()->instanceId = project.instanceId;
    trigger.ioModuleData()->propertyValues = {{QStringLiteral("Want"), QStringLiteral("x")}};
    std::vector<ScriptApi::Variant> variables;
    bool matched = true;
    for (auto _ : state) {
        matched =
            IoM::match(static_cast<std::int32_t>(project.instanceId), 1, trigger, variables) &&
            matched;
    }
    if (!matched)
        state.SkipWithError("the handler did not match");
    IoM::shutdown();
}
BENCHMARK(BM_IoMMatch);

void BM_BareEventRoundTrip(benchmark::State& state)
{
    BenchRoundTrip::run(state);
}
BENCHMARK(BM_BareEventRoundTrip);

void BM_BareLuaHandlerCall(benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, (std::string("return ") + testHandler).c_str());
    const int handler = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, "x");
    lua_setfield(L, -2, "Want");
    const int properties = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
        lua_pushstring(L, "x");
        lua_rawgeti(L, LUA_REGISTRYINDEX, properties);
        lua_pcall(L, 2, 1, 0);
        benchmark::DoNotOptimize(lua_toboolean(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(BM_BareLuaHandlerCall);

} // namespace
