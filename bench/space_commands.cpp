// "Create Space" drawn around 2,000 of 4,000 fixture instances (1,000 of 2,000 fixtures with
// two instances each): the push (validity test and first redo) of CreateSpaceCommand, beside a
// plain loop that tests the same instances with QPolygonF::containsPoint and gives the enclosed
// ones their new location in one edit transaction. Goal: the push within 4x of the plain loop.
// The engine is activated on a real project database.
#include "support/activated_engine_project.h"

#include "commands/create_space_command.h"

#include "appengine/usage_tracker.h"
#include "operations/fixture_objects.h"
#include "operations/pendax_operations.h"
#include "operations/space_moves.h"
#include "operations/space_operations.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_instance_settings.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "archive/database.h"
#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QPolygonF>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchSpaceFixtures = 2000;
const FixtureModelKey benchSpaceModelKey(1, 43, 0);
// Fixtures in rows of 50, 40 units apart, the two instances of one 10 units apart: the new
// space's outline holds the first 20 rows.
const QPolygonF enclosingOutline(QRectF(-5, -5, 2000, 800));

class SpaceProject : public ActivatedEngineProject
{
public:
    SpaceProject()
    {
        Archive::EditTransaction transaction(dbId());
        m_parentId = PendaxOperations::createSpace(
            QPointF(), QPolygonF(QRectF(-100, -100, 3000, 3000)), Archive::INVALID_OBJECT);
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = benchSpaceModelKey;
        model->spec().name = QStringLiteral("Bench");
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 3)};
        model->setElements({element});
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model);
        UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(modelId));
        FixtureInstanceSettings settings;
        settings.spaceId = m_parentId;
        for (int i = 0; i < benchSpaceFixtures; ++i) {
            const std::uint32_t fixtureId = PendaxOperations::createFixture(modelId)->id;
            const QPointF position((i % 50) * 40, (i / 50) * 40);
            PendaxOperations::createFixtureInstance(fixtureId, position, settings);
            PendaxOperations::createFixtureInstance(fixtureId, position + QPointF(10, 0), settings);
        }
        transaction.commit();
    }

    bool push()
    {
        auto command =
            std::make_unique<CreateSpaceCommand>(m_parentId, QPointF(), enclosingOutline, engine());
        return undoManager().push(command);
    }

    std::uint32_t parentId() const { return m_parentId; }

private:
    std::uint32_t m_parentId = 0;
};

void BM_PlainLoopMovesEnclosedInstances(benchmark::State& state)
{
    SpaceProject project;
    std::size_t moved = 0;
    for (auto _ : state) {
        Archive::EditUndoData undo;
        {
            Archive::EditTransaction transaction(project.dbId());
            std::vector<PendaxOperations::LocationChange> changes;
            const bitvector& placed = UsageTracker::getFixtureInstancesInSpace(project.parentId());
            for (auto id = placed.find_first(); id != bitvector::npos; id = placed.find_next(id)) {
                const auto instance = Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id);
                const QPointF position = instance->getLocation().position;
                if (enclosingOutline.containsPoint(position, Qt::OddEvenFill))
                    changes.push_back(
                        {std::uint32_t(id), SpaceLocation(project.parentId(), position)});
            }
            moved = changes.size();
            PendaxOperations::swapFixtureInstanceLocations(changes);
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
    state.counters["instances"] = double(moved);
}
BENCHMARK(BM_PlainLoopMovesEnclosedInstances)->Unit(benchmark::kMillisecond);

void BM_CreateSpaceCommandPush(benchmark::State& state)
{
    SpaceProject project;
    for (auto _ : state) {
        if (!project.push())
            state.SkipWithError("the command was refused");
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        state.ResumeTiming();
    }
    state.counters["instances"] = 2000;
}
BENCHMARK(BM_CreateSpaceCommandPush)->Unit(benchmark::kMillisecond);

} // namespace
