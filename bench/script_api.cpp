// The cost of a script API call: a Lua loop of get_text_slot("a") run by the script engine in its
// own state, against the same number of direct UserApi::getTextSlot calls on the same slot
// store. Goal: the script loop takes at most three times the direct calls.
#include "script/lua_controller.h"
#include "script/user_api.h"

#include "components/lx_engine/playback/text_generator.h"
#include "model/programming/text_slot_values.h"
#include "model/trigger_script.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

constexpr int calls = 100000;

// A project database with the text slot "a" and one trigger script looping over the call.
struct SlotDatabase
{
    SlotDatabase()
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 20},
            {17, 0xBFFFFFFFu, QStringLiteral("trigger_condition"), 20},
            {18, 0xBFFFFFFFu, QStringLiteral("trigger_action"), 20},
            {29, 0xBFFFFFFFu, QStringLiteral("trigger_script"), 20},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("script api bench");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
        TextSlotValues slotValues;
        slotValues.setSlotValue(QStringLiteral("a"), QStringLiteral("Welcome"));
        TriggerScript script;
        script.setUserObjectId(UserObjectId(1, QString()));
        script.setSource(QStringLiteral("local n = 0 for i = 1, %1 do "
                                        "n = n + #get_text_slot('a') end return n")
                             .arg(calls));
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId slotsId = TextSlotValues::fixedId;
        Archive::addObject(0, slotsId, Archive::ObjectPtr<TextSlotValues>::create(slotValues),
                           dbId);
        Archive::addObject(29, scriptId, Archive::ObjectPtr<TriggerScript>::create(script), dbId);
        transaction.commit();
        TextGenerator::instance().loadSlots();
    }
    ~SlotDatabase()
    {
        TextGenerator::instance().clear();
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }
    int dbId = -1;
    Archive::ObjectId scriptId = Archive::INVALID_OBJECT;
};

void BM_ScriptGetTextSlot(benchmark::State& state)
{
    SlotDatabase database;
    LuaController& engine = LuaController::instance();
    engine.initialise();
    for (auto _ : state)
        if (!engine.run(29, database.scriptId, nullptr, 1, "bench"))
            state.SkipWithError("the run failed");
    engine.shutdown();
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_ScriptGetTextSlot)->Unit(benchmark::kMillisecond);

void BM_DirectGetTextSlot(benchmark::State& state)
{
    SlotDatabase database;
    const QByteArray name("a");
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < calls; ++i) {
            QByteArray error;
            total += UserApi::getTextSlot(name, error).value_or(QByteArray()).size();
        }
        benchmark::DoNotOptimize(total);
        if (total != calls * 7)
            state.SkipWithError("the slot is missing");
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_DirectGetTextSlot)->Unit(benchmark::kMillisecond);

} // namespace
