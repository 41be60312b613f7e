// "Create Fixture Array" of a 50 x 40 array (2,000 fixtures): the push (prepare and first
// execution) and the undo of CreateFixtureArrayCommand, beside plain edit transactions that add
// and remove the same fixtures with their elements and instances. Goals: the push within 3x of
// the plain addition, the undo within 2x of the plain removal. The engine is activated on a
// real project database.
#include "support/fixture_bench_project.h"

#include "commands/create_fixture_array_command.h"
#include "operations/fixture_objects.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"

#include "archive/edit_recordings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchColumns = 50;
constexpr int benchRows = 40;
constexpr int benchPitch = 40;
constexpr int benchElementsPerFixture = 1;
const FixtureModelKey benchModelKey(1, 43, 0);

QPointF cellPosition(int i)
{
    return QPointF((i % benchColumns) * benchPitch, (i / benchColumns) * benchPitch);
}

bool pushArray(BenchSupport::FixtureProject& project)
{
    FixtureArray array;
    array.fixtureType = benchModelKey;
    array.spaceId = std::int32_t(project.spaceId());
    array.width = benchColumns;
    array.height = benchRows;
    array.fixtureWidth = benchPitch;
    array.fixtureHeight = benchPitch;
    std::vector<FixtureArrayPosition> placements;
    placements.reserve(benchColumns * benchRows);
    for (int i = 0; i < benchColumns * benchRows; ++i)
        placements.push_back({cellPosition(i), 0});
    auto command =
        std::make_unique<CreateFixtureArrayCommand>(project.engine(), array, std::move(placements));
    return project.undoManager().push(command);
}

// Adds the fixtures with their elements and instances in one transaction; what it added.
Archive::EditUndoData addPlainly(BenchSupport::FixtureProject& project)
{
    Archive::EditTransaction transaction(project.dbId());
    for (int i = 0; i < benchColumns * benchRows; ++i) {
        const std::uint32_t fixtureId = PendaxOperations::createFixture(project.modelId())->id;
        auto instance = Archive::ObjectPtr<FixtureInstance>::create();
        instance->setFixtureId(fixtureId);
        instance->setLocation({project.spaceId(), cellPosition(i)});
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureInstance>(), instanceId, instance);
    }
    Archive::EditUndoData undo = Archive::capturePendingEdits();
    transaction.commit();
    return undo;
}

void removePlainly(BenchSupport::FixtureProject& project, const Archive::EditUndoData& undo)
{
    Archive::EditTransaction transaction(project.dbId());
    Archive::applyEditUndoData(undo);
    transaction.commit();
}

void BM_PlainTransactionAddsArray(benchmark::State& state)
{
    BenchSupport::FixtureProject project(benchModelKey, benchElementsPerFixture);
    for (auto _ : state) {
        const Archive::EditUndoData undo = addPlainly(project);
        state.PauseTiming();
        removePlainly(project, undo);
        state.ResumeTiming();
    }
    state.counters["fixtures"] = benchColumns * benchRows;
}
BENCHMARK(BM_PlainTransactionAddsArray)->Unit(benchmark::kMillisecond);

void BM_PlainTransactionRemovesArray(benchmark::State& state)
{
    BenchSupport::FixtureProject project(benchModelKey, benchElementsPerFixture);
    for (auto _ : state) {
        state.PauseTiming();
        const Archive::EditUndoData undo = addPlainly(project);
        state.ResumeTiming();
        removePlainly(project, undo);
    }
    state.counters["fixtures"] = benchColumns * benchRows;
}
BENCHMARK(BM_PlainTransactionRemovesArray)->Unit(benchmark::kMillisecond);

void BM_CreateFixtureArrayCommandPush(benchmark::State& state)
{
    BenchSupport::FixtureProject project(benchModelKey, benchElementsPerFixture);
    for (auto _ : state) {
        if (!pushArray(project))
            state.SkipWithError("the command was refused");
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        state.ResumeTiming();
    }
    state.counters["fixtures"] = benchColumns * benchRows;
}
BENCHMARK(BM_CreateFixtureArrayCommandPush)->Unit(benchmark::kMillisecond);

void BM_CreateFixtureArrayCommandUndo(benchmark::State& state)
{
    BenchSupport::FixtureProject project(benchModelKey, benchElementsPerFixture);
    for (auto _ : state) {
        state.PauseTiming();
        if (!pushArray(project))
            state.SkipWithError("the command was refused");
        state.ResumeTiming();
        project.stack().undo();
        state.PauseTiming();
        project.stack().clear();
        state.ResumeTiming();
    }
    state.counters["fixtures"] = benchColumns * benchRows;
}
BENCHMARK(BM_CreateFixtureArrayCommandUndo)->Unit(benchmark::kMillisecond);

} // namespace
