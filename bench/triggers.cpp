// One tick of the trigger manager dispatching 100 timeline-start events to 1,000 triggers of that
// type, none of which matches, beside a plain loop over the same triggers' parameters comparing
// the same fields. Goal: the tick within five times the plain loop.
#include "io/trigger_event.h"
#include "io/trigger_manager.h"

#include "model/trigger.h"
#include "model/trigger_data.h"
#include "model/trigger_directory.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int triggerCount = 1000;
constexpr int eventCount = 100;
constexpr std::int32_t firedTimeline = 7;

TriggerData startOfTimeline(std::uint32_t timeline)
{
    TriggerData data;
    data.setType(TRIGGER_TIMELINE_START);
    data.timeline = timeline;
    data.group = 0xFFFFFFFFu;
    return data;
}

class TriggerProject
{
public:
    TriggerProject()
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
            {14, 0xBFFFFFFFu, QStringLiteral("timeline"), 100},
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 2000},
            {17, 0xBFFFFFFFu, QStringLiteral("trigger_condition"), 100},
            {19, 0xBFFFFFFFu, QStringLiteral("controller"), 10},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("trigger bench");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
        using Directory = Archive::ArchiveDirectory<Trigger, 16u>;
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId directoryId = triggerDirectoryId;
        Archive::addObject(0, directoryId, Archive::ObjectPtr<Directory>::create(), dbId);
        auto* directory =
            dynamic_cast<Directory*>(Archive::editObject(0, triggerDirectoryId, dbId).get());
        for (int i = 0; i < triggerCount; ++i) {
            auto trigger = Archive::ObjectPtr<Trigger>::create();
            trigger->setUserObjectId(UserObjectId(static_cast<std::uint32_t>(i + 1), QString()));
            trigger->setData(startOfTimeline(static_cast<std::uint32_t>(100 + i)));
            trigger->setConsumesEvent(false);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            directory->add(trigger, id, dbId, i + 1);
            plain.push_back(trigger->data());
        }
        transaction.commit();
        TriggerManager::instance().activate();
    }
    ~TriggerProject()
    {
        TriggerManager::instance().deactivate();
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    int dbId = -1;
    std::vector<TriggerData> plain;
};

TriggerProject& project()
{
    static TriggerProject instance;
    return instance;
}

void BM_TriggerTick(benchmark::State& state)
{
    TriggerManager& manager = TriggerManager::instance();
    project();
    for (auto _ : state) {
        for (int e = 0; e < eventCount; ++e)
            manager.notifyTimelineStarted(firedTimeline, 0, 0);
        manager.processEvents(false);
    }
    state.SetItemsProcessed(state.iterations() * eventCount * triggerCount);
}
BENCHMARK(BM_TriggerTick);

void BM_PlainTriggerLoop(benchmark::State& state)
{
    const std::vector<TriggerData>& triggers = project().plain;
    for (auto _ : state) {
        int matched = 0;
        for (int e = 0; e < eventCount; ++e) {
            TriggerEvent event;
            event.type = TRIGGER_TIMELINE_START;
            event.setObjectId(firedTimeline);
            benchmark::DoNotOptimize(event);
            for (const TriggerData& data : triggers) {
                if (data.type() != event.type)
                    continue;
                if (data.timeline != 0xFFFFFFFFu &&
                    data.timeline != static_cast<std::uint32_t>(event.objectId()))
                    continue;
                if (data.ignoreLoops && event.loop())
                    continue;
                ++matched;
            }
        }
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * eventCount * triggerCount);
}
BENCHMARK(BM_PlainTriggerLoop);

} // namespace
