// A nudge of 2,000 placed fixtures: building, pushing (prepare and redo) and undoing an
// OffsetFixtureInstancePositionCommand, beside a plain loop that moves the same 2,000 positions
// in one edit transaction. Goal: the command within 3x of the plain loop, in the same run. The
// engine is activated on a real project database; the instances lie inside a large space.
#include "support/fixture_bench_project.h"

#include "commands/offset_fixture_instance_position_command.h"
#include "operations/fixture_objects.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int nudgedInstanceCount = 2000;
const FixtureModelKey nudgeModelKey(1, 43, 0);

class NudgeProject : public BenchSupport::FixtureProject
{
public:
    NudgeProject()
        : BenchSupport::FixtureProject(nudgeModelKey, 1, QPolygonF(QRectF(0, 0, 4000, 4000))),
          m_instances(4000)
    {
        Archive::EditTransaction transaction(dbId());
        for (int i = 0; i < nudgedInstanceCount; ++i) {
            const std::uint32_t fixtureId = PendaxOperations::createFixture(modelId())->id;
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(fixtureId);
            instance->setLocation({spaceId(), QPointF(100 + (i % 50) * 40, 100 + (i / 50) * 40)});
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureInstance>(), id, instance);
            UsageTracker::addFixtureInstance(
                *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
            m_instances.set(id);
        }
        transaction.commit();
    }

    const bitvector& instances() const { return m_instances; }

private:
    bitvector m_instances;
};

void BM_PlainLoopMovesPositions(benchmark::State& state)
{
    NudgeProject project;
    double step = 1;
    for (auto _ : state) {
        Archive::EditTransaction transaction(project.dbId());
        const bitvector& ids = project.instances();
        for (auto bit = ids.find_first(); bit != bitvector::npos; bit = ids.find_next(bit))
            Archive::editObject<FixtureInstance>(Archive::ObjectId(bit))
                ->offsetPosition(QPointF(step, 0));
        transaction.commit();
        step = -step;
    }
    state.counters["instances"] = nudgedInstanceCount;
}
BENCHMARK(BM_PlainLoopMovesPositions)->Unit(benchmark::kMillisecond);

void BM_OffsetCommandBuildPushAndUndo(benchmark::State& state)
{
    NudgeProject project;
    for (auto _ : state) {
        auto command = std::make_unique<OffsetFixtureInstancePositionCommand>(project.instances(),
                                                                              QPointF(1, 0));
        if (!project.undoManager().push(command))
            state.SkipWithError("the command was refused");
        project.stack().undo();
        state.PauseTiming();
        project.stack().clear();
        state.ResumeTiming();
    }
    state.counters["instances"] = nudgedInstanceCount;
}
BENCHMARK(BM_OffsetCommandBuildPushAndUndo)->Unit(benchmark::kMillisecond);

} // namespace
