// "Delete Fixtures" of 2,000 patched fixtures with 4,000 instances, and "Move Fixture" of 4,000
// instances into another space: the first execution (the push), the undo and the redo, each
// beside one plain edit transaction that removes (moves) the same objects. Goals: the deletion's
// push within 4x and its undo and redo within 2x of the plain transaction; the move within 3x.
// The engine is activated on a real project database whose patch cache follows the universes.
#include "commands/delete_fixtures_command.h"
#include "commands/set_fixture_instance_location_command.h"

#include "support/fixture_bench_project.h"

#include "operations/fixture_objects.h"
#include "operations/patch_operations.h"
#include "operations/universe_operations.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/universe.h"

#include "archive/edit_iterator.h"
#include "archive/edit_recordings.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int setFixtureCount = 2000;
constexpr int setInstancesPerFixture = 2;
constexpr int setFixturesPerUniverse = 170; // three channels each
const FixtureModelKey setModelKey(1, 43, 0);

// 2,000 fixtures, each with two instances in the project's space and one patch of three channels.
class FixtureSetProject : public BenchSupport::FixtureProject
{
public:
    FixtureSetProject()
        : BenchSupport::FixtureProject(setModelKey), m_fixtures(2000), m_instances(4000)
    {
        m_otherSpaceId = addSpace(Archive::INVALID_OBJECT, QPointF(500, 300));
        Archive::EditTransaction transaction(dbId());
        PatchRecordContainer patch;
        std::uint32_t universeId = Archive::INVALID_OBJECT;
        for (int i = 0; i < setFixtureCount; ++i) {
            auto fixture = PendaxOperations::createFixture(modelId());
            PendaxOperations::setFixtureNumber(*fixture, std::uint32_t(i + 1), true);
            m_fixtures.set(fixture->id);
            FixtureInstanceSettings settings;
            settings.spaceId = spaceId();
            for (int k = 0; k < setInstancesPerFixture; ++k)
                m_instances.set(PendaxOperations::createFixtureInstance(
                    fixture->id, QPointF((i % 50) * 40 + k * 10, (i / 50) * 40), settings));
            if (i % setFixturesPerUniverse == 0)
                universeId = PendaxOperations::createUniverse(
                    0, {OutputDriverType::Dmx, std::uint16_t(i / setFixturesPerUniverse)});
            patch.addFixturePatch(fixture->id, 0, universeId,
                                  std::uint16_t(1 + (i % setFixturesPerUniverse) * 3));
        }
        TimelineBuilder::OperationsMap rebuilds;
        PendaxOperations::patchFixtures(patch, nullptr, rebuilds);
        transaction.commit();
        QCoreApplication::processEvents();
    }

    bool pushDelete()
    {
        std::unique_ptr<DeleteFixturesCommand> command =
            std::make_unique<DeleteFixturesCommand>(m_fixtures, engine());
        return undoManager().push(command);
    }
    bool pushMove()
    {
        std::unique_ptr<SetFixtureInstanceLocationCommand> command =
            std::make_unique<SetFixtureInstanceLocationCommand>(m_instances, m_otherSpaceId,
                                                                QPointF(5, 5), engine());
        return undoManager().push(command);
    }

    // The same removal as one plain transaction: patch records, instances, fixtures, elements.
    Archive::EditUndoData removePlainly()
    {
        Archive::EditTransaction transaction(dbId());
        Archive::EditIterator<Universe> universes;
        while (universes.next())
            if (!universes.get()->patchRecords().empty())
                for (const PatchRecord& record :
                     std::set<PatchRecord>(universes.get()->patchRecords()))
                    universes.edit()->removePatchRecord(record);
        for (auto id = m_instances.find_first(); id != bitvector::npos;
             id = m_instances.find_next(id))
            Archive::removeObject(getArrayIdForType<FixtureInstance>(),
                                  Archive::findObject<FixtureInstance>(std::uint32_t(id)));
        for (auto id = m_fixtures.find_first(); id != bitvector::npos;
             id = m_fixtures.find_next(id)) {
            const auto fixture = Archive::findObject<Fixture>(std::uint32_t(id));
            for (const std::uint32_t element : fixture->elementIds())
                Archive::removeObject(getArrayIdForType<FixtureElement>(),
                                      Archive::findObject<FixtureElement>(element));
            Archive::removeObject(getArrayIdForType<Fixture>(), fixture);
        }
        Archive::EditUndoData undo = Archive::capturePendingEdits();
        transaction.commit();
        return undo;
    }
    // The same move as one plain transaction.
    Archive::EditUndoData movePlainly()
    {
        Archive::EditTransaction transaction(dbId());
        for (auto id = m_instances.find_first(); id != bitvector::npos;
             id = m_instances.find_next(id)) {
            auto instance = Archive::editObject<FixtureInstance>(std::uint32_t(id));
            instance->setLocation(
                SpaceLocation(m_otherSpaceId, instance->getPosition() - QPointF(495, 295)));
        }
        Archive::EditUndoData undo = Archive::capturePendingEdits();
        transaction.commit();
        return undo;
    }
    void restore(Archive::EditUndoData& undo)
    {
        Archive::EditTransaction transaction(dbId());
        Archive::applyEditUndoData(undo);
        transaction.commit();
    }

private:
    bitvector m_fixtures;
    bitvector m_instances;
    Archive::ObjectId m_otherSpaceId = Archive::INVALID_OBJECT;
};

template <class Plain> void runPlain(benchmark::State& state, Plain plain)
{
    FixtureSetProject project;
    for (auto _ : state) {
        Archive::EditUndoData undo = (project.*plain)();
        state.PauseTiming();
        project.restore(undo);
        state.ResumeTiming();
    }
}

// step 0 times the push, 1 the undo, 2 the redo after an undo.
template <class Push> void runCommand(benchmark::State& state, Push push, int step)
{
    FixtureSetProject project;
    for (auto _ : state) {
        if (step > 0)
            state.PauseTiming();
        if (!(project.*push)())
            state.SkipWithError("the command was refused");
        if (step == 2)
            project.stack().undo();
        if (step > 0)
            state.ResumeTiming();
        if (step == 1)
            project.stack().undo();
        if (step == 2)
            project.stack().redo();
        state.PauseTiming();
        if (step != 1)
            project.stack().undo();
        project.stack().clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_PlainTransactionRemovesFixtures(benchmark::State& state)
{
    runPlain(state, &FixtureSetProject::removePlainly);
}
BENCHMARK(BM_PlainTransactionRemovesFixtures)->Unit(benchmark::kMillisecond);

void BM_DeleteFixturesPush(benchmark::State& state)
{
    runCommand(state, &FixtureSetProject::pushDelete, 0);
}
BENCHMARK(BM_DeleteFixturesPush)->Unit(benchmark::kMillisecond);

void BM_DeleteFixturesUndo(benchmark::State& state)
{
    runCommand(state, &FixtureSetProject::pushDelete, 1);
}
BENCHMARK(BM_DeleteFixturesUndo)->Unit(benchmark::kMillisecond);

void BM_DeleteFixturesRedo(benchmark::State& state)
{
    runCommand(state, &FixtureSetProject::pushDelete, 2);
}
BENCHMARK(BM_DeleteFixturesRedo)->Unit(benchmark::kMillisecond);

void BM_PlainTransactionMovesInstances(benchmark::State& state)
{
    runPlain(state, &FixtureSetProject::movePlainly);
}
BENCHMARK(BM_PlainTransactionMovesInstances)->Unit(benchmark::kMillisecond);

void BM_MoveFixturePush(benchmark::State& state)
{
    runCommand(state, &FixtureSetProject::pushMove, 0);
}
BENCHMARK(BM_MoveFixturePush)->Unit(benchmark::kMillisecond);

void BM_MoveFixtureUndo(benchmark::State& state)
{
    runCommand(state, &FixtureSetProject::pushMove, 1);
}
BENCHMARK(BM_MoveFixtureUndo)->Unit(benchmark::kMillisecond);

void BM_MoveFixtureRedo(benchmark::State& state)
{
    runCommand(state, &FixtureSetProject::pushMove, 2);
}
BENCHMARK(BM_MoveFixtureRedo)->Unit(benchmark::kMillisecond);

} // namespace
