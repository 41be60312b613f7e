// "New Fixture" with 2,000 positions: the push (prepare and first execution), the undo and the
// redo of CreateFixtureCommand, beside one plain edit transaction that adds the same 2,000
// fixtures with their elements and instances. Goals: the push within 3x, undo and redo within 2x
// of the plain transaction. The engine is activated on a real project database.
#include "commands/create_fixture_command.h"

#include "support/fixture_bench_project.h"

#include "model/fixture_instance.h"
#include "operations/fixture_objects.h"

#include "archive/edit_recordings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchFixtureCount = 2000;
constexpr int benchElementsPerFixture = 1;
const FixtureModelKey benchModelKey(1, 42, 0);

class FixtureProject : public FixtureBenchProject
{
public:
    FixtureProject() : FixtureBenchProject(benchModelKey, benchElementsPerFixture) {}

    bool push()
    {
        std::vector<QPoint> positions;
        positions.reserve(benchFixtureCount);
        for (int i = 0; i < benchFixtureCount; ++i)
            positions.emplace_back((i % 50) * 40, (i / 50) * 40);
        std::unique_ptr<CreateFixtureCommand> command = std::make_unique<CreateFixtureCommand>(
            benchModelKey, spaceId(), std::move(positions), engine());
        return undoManager().push(command);
    }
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
