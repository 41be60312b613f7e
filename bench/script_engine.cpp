// A script run through the engine (bytecode load, the time-limit watchdog, the log line) against
// the same chunk under a bare lua_pcall. Goal: at most 1.05 times the bare run. The loop has
// 10^6 steps; the 10^5-step case is for instruction counts under callgrind, where the 10^6
// loop would outlast the engine's 1000 ms limit.
#include "script/lua/script_sandbox.h"
#include "script/lua_controller.h"

#include "model/trigger_script.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <QByteArray>

namespace {

QByteArray loopSource(std::int64_t steps)
{
    return "local x = 0 for i = 1, " + QByteArray::number(static_cast<qlonglong>(steps)) +
           " do x = x + i % 7 end return x";
}

struct ScriptDatabase
{
    explicit ScriptDatabase(std::int64_t steps)
    {
        static const Archive::ArrayDefinition definitions[] = {
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 20},
            {17, 0xBFFFFFFFu, QStringLiteral("trigger_condition"), 20},
            {18, 0xBFFFFFFFu, QStringLiteral("trigger_action"), 20},
            {29, 0xBFFFFFFFu, QStringLiteral("trigger_script"), 20},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("script bench");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
        TriggerScript script;
        script.setUserObjectId(UserObjectId(1, QString()));
        script.setSource(QString::fromLatin1(loopSource(steps)));
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(29, scriptId, Archive::ObjectPtr<TriggerScript>::create(script), dbId);
        transaction.commit();
    }
    ~ScriptDatabase()
    {
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }
    int dbId = -1;
    Archive::ObjectId scriptId = Archive::INVALID_OBJECT;
};

void BM_EngineRun(benchmark::State& state)
{
    ScriptDatabase database(state.range(0));
    LuaController& engine = LuaController::instance();
    engine.initialise();
    for (auto _ : state)
        if (!engine.run(29, database.scriptId, nullptr, 1, "bench"))
            state.SkipWithError("the run failed");
    engine.shutdown();
}
BENCHMARK(BM_EngineRun)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BarePcall(benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    ScriptApi::openSandboxLibraries(L);
    luaL_loadstring(L, loopSource(state.range(0)).constData());
    for (auto _ : state) {
        lua_pushvalue(L, -1);
        lua_pcall(L, 0, 1, 0);
        benchmark::DoNotOptimize(lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}
BENCHMARK(BM_BarePcall)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
