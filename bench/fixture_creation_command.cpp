// "New Fixture" with 2,000 positions: the push (prepare and first execution), the undo and the
// redo of CreateFixtureCommand, beside one plain edit transaction that adds the same 2,000
// fixtures with their elements and instances. Goals: the push within 3x, undo and redo within 2x
// of the plain transaction. The engine is activated on a real project database.
#include "support/engine_bench_project.h"

#include "commands/create_fixture_command.h"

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

#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchFixtureCount = 2000;
constexpr int benchElementsPerFixture = 1;
const FixtureModelKey benchModelKey(1, 42, 0);

class FixtureProject
{
public:
    FixtureProject()
    {
        PendaxOperations::setCapacityCounts(&m_counts);
        FixtureSamplerMapping::setTimelineOperationsCollector(&m_collector);
        m_project = std::make_unique<EngineBenchProject>();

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

    ~FixtureProject()
    {
        m_project.reset();
        FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
        PendaxOperations::setCapacityCounts(nullptr);
    }

    bool push()
    {
        std::vector<QPoint> positions;
        positions.reserve(benchFixtureCount);
        for (int i = 0; i < benchFixtureCount; ++i)
            positions.emplace_back((i % 50) * 40, (i / 50) * 40);
        std::unique_ptr<CreateFixtureCommand> command = std::make_unique<CreateFixtureCommand>(
            benchModelKey, m_spaceId, std::move(positions), m_project->engine());
        return undoManager().push(command);
    }

    QUndoStack& stack() { return m_project->stack(); }
    TovikUndoManager& undoManager() { return m_project->undoManager(); }
    Archive::ObjectId spaceId() const { return m_spaceId; }
    Archive::ObjectId modelId() const { return m_modelId; }
    int dbId() const { return m_project->dbId(); }

private:
    UsageCapacityCounts m_counts;
    PendaxTimelineOperationsCollector m_collector;
    std::unique_ptr<EngineBenchProject> m_project;
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_modelId = Archive::INVALID_OBJECT;
};

void BM_PlainTransactionAddsFixtures(benchmark::State& state)
{
    FixtureProject project;
    EngineBench::timeEditTransaction(state, project.dbId(), [&project] {
        for (int i = 0; i < benchFixtureCount; ++i) {
            // The fixture with its elements, as the operations' building block adds them.
            const std::uint32_t fixtureId = PendaxOperations::createFixture(project.modelId())->id;
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(fixtureId);
            instance->setLocation({project.spaceId(), QPointF((i % 50) * 40, (i / 50) * 40)});
            Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureInstance>(), instanceId, instance);
        }
        return Archive::capturePendingEdits();
    });
    state.counters["fixtures"] = benchFixtureCount;
}
BENCHMARK(BM_PlainTransactionAddsFixtures)->Unit(benchmark::kMillisecond);

void BM_CreateFixtureCommandPush(benchmark::State& state)
{
    FixtureProject project;
    EngineBench::timePush(state, project);
    state.counters["fixtures"] = benchFixtureCount;
}
BENCHMARK(BM_CreateFixtureCommandPush)->Unit(benchmark::kMillisecond);

void BM_CreateFixtureCommandUndo(benchmark::State& state)
{
    FixtureProject project;
    EngineBench::timeUndo(state, project);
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
