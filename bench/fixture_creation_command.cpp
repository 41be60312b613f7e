// "New Fixture" with 2,000 positions: the push (prepare and first execution), the undo and the
// redo of CreateFixtureCommand, beside one plain edit transaction that adds the same 2,000
// fixtures with their elements and instances. Goals: the push within 3x, undo and redo within 2x
// of the plain transaction. The engine is activated on a real project database.
#include "support/activated_engine_project.h"

#include "commands/create_fixture_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"
#include "operations/fixture_objects.h"
#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"
#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/progress_handler.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchFixtureCount = 2000;
constexpr int benchElementsPerFixture = 1;
const FixtureModelKey benchModelKey(1, 42, 0);

class FixtureProject : public ActivatedEngineProject
{
public:
    FixtureProject()
    {
        Archive::EditTransaction transaction(dbId());
        Archive::addObject(getArrayIdForType<Space>(), m_spaceId,
                           Archive::ObjectPtr<Space>::create());
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = benchModelKey;
        model->spec().name = QStringLiteral("Bench");
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 3)};
        model->setElements(std::vector<FixtureModelElement>(benchElementsPerFixture, element));
        Archive::addObject(getArrayIdForType<FixtureModel>(), m_modelId, model);
        UsageTracker::addFixtureModel(
            *Archive::ConstObjectPtr<FixtureModel>::findCurrent(m_modelId));
        transaction.commit();
    }

    bool push()
    {
        std::vector<QPoint> positions;
        positions.reserve(benchFixtureCount);
        for (int i = 0; i < benchFixtureCount; ++i)
            positions.emplace_back((i % 50) * 40, (i / 50) * 40);
        std::unique_ptr<CreateFixtureCommand> command = std::make_unique<CreateFixtureCommand>(
            benchModelKey, m_spaceId, std::move(positions), engine());
        return undoManager().push(command);
    }

    Archive::ObjectId spaceId() const { return m_spaceId; }
    Archive::ObjectId modelId() const { return m_modelId; }

private:
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_modelId = Archive::INVALID_OBJECT;
};

void BM_PlainTransactionAddsFixtures(benchmark::State& state)
{
    FixtureProject project;
    for (auto _ : state) {
        Archive::EditUndoData undo;
        {
            Archive::EditTransaction transaction(project.dbId());
            for (int i = 0; i < benchFixtureCount; ++i) {
                // The fixture with its elements, as the operations' building block adds them.
                const std::uint32_t fixtureId =
                    PendaxOperations::createFixture(project.modelId())->id;
                auto instance = Archive::ObjectPtr<FixtureInstance>::create();
                instance->setFixtureId(fixtureId);
                instance->setLocation({project.spaceId(), QPointF((i % 50) * 40, (i / 50) * 40)});
                Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
                Archive::addObject(getArrayIdForType<FixtureInstance>(), instanceId, instance);
            }
            undo = Archive::capturePendingEdits();
            transaction.commit();
        }
        state.PauseTiming();
        {
            Archive::EditTransaction transaction(project.dbId());
            Archive::applyEditUndoData(undo);
            transaction.commit();
        }
        state.ResumeTiming();
    }
    state.counters["fixtures"] = benchFixtureCount;
}
BENCHMARK(BM_PlainTransactionAddsFixtures)->Unit(benchmark::kMillisecond);

void BM_CreateFixtureCommandPush(benchmark::State& state)
{
    FixtureProject project;
    for (auto _ : state) {
        if (!project.push())
            state.SkipWithError("the command was refused");
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        state.ResumeTiming();
    }
    state.counters["fixtures"] = benchFixtureCount;
}
BENCHMARK(BM_CreateFixtureCommandPush)->Unit(benchmark::kMillisecond);

void BM_CreateFixtureCommandUndo(benchmark::State& state)
{
    FixtureProject project;
    for (auto _ : state) {
        state.PauseTiming();
        if (!project.push())
            state.SkipWithError("the command was refused");
        state.ResumeTiming();
        project.stack().undo();
        state.PauseTiming();
        project.stack().clear();
        state.ResumeTiming();
    }
    state.counters["fixtures"] = benchFixtureCount;
}
BENCHMARK(BM_CreateFixtureCommandUndo)->Unit(benchmark::kMillisecond);

void BM_CreateFixtureCommandRedo(benchmark::State& state)
{
    FixtureProject project;
    for (auto _ : state) {
        state.PauseTiming();
        if (!project.push())
            state.SkipWithError("the command was refused");
        project.stack().undo();
        state.ResumeTiming();
        project.stack().redo();
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        state.ResumeTiming();
    }
    state.counters["fixtures"] = benchFixtureCount;
}
BENCHMARK(BM_CreateFixtureCommandRedo)->Unit(benchmark::kMillisecond);

} // namespace
