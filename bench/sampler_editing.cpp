// One step of a pixel grid drag on a space with 2,000 fixtures: pushing a
// SetFixtureSamplerPositionCommand that merges into the drag's first one (its prepare, its redo
// in a transaction and the sampler's remapping), beside a plain edit transaction that sets the
// sampler's position and remaps it. Goal: the merged step within 1.5x of the plain one. The
// engine is activated on a real project database.
#include "support/activated_engine_project.h"

#include "commands/set_fixture_sampler_position_command.h"

#include "appengine/usage_tracker.h"
#include "appengine/usage_tracker_sampler_access.h"
#include "operations/fixture_objects.h"
#include "operations/pendax_operations.h"
#include "operations/space_operations.h"

#include "model/fixture_instance_settings.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QPolygonF>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int samplerBenchFixtures = 2000;
const FixtureModelKey samplerBenchModelKey(1, 44, 0);

// Fixtures in rows of 50, 40 units apart, under a 50 x 40 grid of 40-unit cells; each step moves
// the grid by half a cell one way or the other, so every step remaps.
class SamplerProject : public ActivatedEngineProject
{
public:
    SamplerProject()
    {
        m_previousUsage = FixtureSamplerMapping::setUsage(&m_usage);
        Archive::EditTransaction transaction(dbId());
        const std::uint32_t spaceId = PendaxOperations::createSpace(
            QPointF(), QPolygonF(QRectF(-100, -100, 2200, 1800)), Archive::INVALID_OBJECT);
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = samplerBenchModelKey;
        model->spec().name = QStringLiteral("Bench");
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 3)};
        model->setElements({element});
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model);
        UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(modelId));
        FixtureInstanceSettings settings;
        settings.spaceId = spaceId;
        for (int i = 0; i < samplerBenchFixtures; ++i) {
            const std::uint32_t fixtureId = PendaxOperations::createFixture(modelId)->id;
            PendaxOperations::createFixtureInstance(
                fixtureId, QPointF((i % 50) * 40 + 20, (i / 50) * 40 + 20), settings);
        }
        m_samplerId = Archive::ConstObjectPtr<Space>::findCurrent(spaceId)->getPixelMatrixId();
        auto sampler = Archive::editObject<FixtureSampler>(m_samplerId);
        sampler->setGrid(40, 50);
        sampler->setGeometry(FixtureSamplerGeometry(centre(0), QSizeF(2000, 1600), 0));
        FixtureSamplerMapping::Changes discarded;
        FixtureSamplerMapping::updateSampler(m_samplerId, discarded);
        transaction.commit();
    }
    ~SamplerProject() { FixtureSamplerMapping::setUsage(m_previousUsage); }

    static QPointF centre(int step) { return QPointF(1000 + (step % 2) * 20, 800); }
    std::uint32_t samplerId() const { return m_samplerId; }

    bool push(int step)
    {
        auto command =
            std::make_unique<SetFixtureSamplerPositionCommand>(int(m_samplerId), centre(step));
        return undoManager().push(command);
    }

private:
    UsageTrackerSamplerAccess m_usage;
    const FixtureSamplerUsageAccess* m_previousUsage = nullptr;
    std::uint32_t m_samplerId = 0;
};

void BM_PlainPositionEdit(benchmark::State& state)
{
    SamplerProject project;
    int step = 0;
    FixtureSamplerMapping::Changes changes;
    for (auto _ : state) {
        ++step;
        Archive::EditTransaction transaction(project.dbId());
        auto sampler = Archive::editObject<FixtureSampler>(project.samplerId());
        FixtureSamplerGeometry geometry = sampler->getGeometry();
        geometry.centre = SamplerProject::centre(step);
        sampler->setGeometry(geometry);
        FixtureSamplerMapping::updateSampler(project.samplerId(), changes);
        transaction.commit();
    }
    state.counters["fixtures"] = samplerBenchFixtures;
}
BENCHMARK(BM_PlainPositionEdit)->Unit(benchmark::kMillisecond);

void BM_MergedPositionCommandStep(benchmark::State& state)
{
    SamplerProject project;
    int step = 0;
    // The drag's first step; every timed one merges into it.
    project.push(++step);
    for (auto _ : state) {
        if (!project.push(++step))
            state.SkipWithError("the command was refused");
    }
    if (project.stack().count() != 1)
        state.SkipWithError("the steps did not merge");
    state.counters["fixtures"] = samplerBenchFixtures;
}
BENCHMARK(BM_MergedPositionCommandStep)->Unit(benchmark::kMillisecond);

} // namespace
