// "Create Space" drawn around 2,000 of 4,000 fixture instances (1,000 of 2,000 fixtures with
// two instances each): the push (validity test and first redo) of CreateSpaceCommand, beside a
// plain loop that tests the same instances with QPolygonF::containsPoint and gives the enclosed
// ones their new location in one edit transaction. Goal: the push within 4x of the plain loop.
// The engine is activated on a real project database.
#include "commands/create_space_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"
#include "operations/fixture_objects.h"
#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/space_moves.h"
#include "operations/space_operations.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_instance_settings.h"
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
#include <QPolygonF>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchSpaceFixtures = 2000;
const FixtureModelKey benchSpaceModelKey(1, 43, 0);
// Fixtures in rows of 50, 40 units apart, the two instances of one 10 units apart: the new
// space's outline holds the first 20 rows.
const QPolygonF enclosingOutline(QRectF(-5, -5, 2000, 800));

class SpaceProject
{
public:
    SpaceProject()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        PendaxOperations::setCapacityCounts(&m_counts);
        FixtureSamplerMapping::setTimelineOperationsCollector(&m_collector);
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        registerUndoEngineServices();
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId =
            Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(m_dbId);
        {
            Archive::EditTransaction transaction(m_dbId);
            ensureProjectDefaults(m_dbId, *m_flavour, [] { return 7u; });
            transaction.commit();
        }
        m_document = std::make_unique<PendaxTessaroProject>(*m_flavour, false);
        m_document->create(QUuid::createUuid(), QString(), nullptr);
        m_document->setDatabaseId(m_dbId);
        ProgressHandler quiet;
        m_engine->activateProject(*m_document, m_document->workingFolderPath(), quiet);
        populate();
    }

    ~SpaceProject()
    {
        ProgressHandler quiet;
        if (m_engine->hasActiveProject())
            m_engine->deactivateProject(quiet);
        m_engine.reset();
        m_document.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        EngineServiceFactories::clearAll();
        FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
        PendaxOperations::setCapacityCounts(nullptr);
        QStandardPaths::setTestModeEnabled(false);
    }

    bool push()
    {
        auto command = std::make_unique<CreateSpaceCommand>(m_parentId, QPointF(), enclosingOutline,
                                                            *m_engine);
        return undoManager().push(command);
    }

    QUndoStack& stack() { return undoManager().projectStack(); }
    TovikUndoManager& undoManager() { return *engineUndoManager(*m_engine); }
    std::uint32_t parentId() const { return m_parentId; }
    int dbId() const { return m_dbId; }

private:
    void populate()
    {
        Archive::EditTransaction transaction(m_dbId);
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

    QTemporaryDir m_home;
    UsageCapacityCounts m_counts;
    PendaxTimelineOperationsCollector m_collector;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    std::unique_ptr<PendaxTessaroProject> m_document;
    std::uint32_t m_parentId = 0;
    int m_dbId = -1;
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
