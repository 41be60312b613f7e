// An activated engine on a real project database for the command benchmarks: settings and
// home in a temporary folder, the undo engine services, one space (with the given outline) and
// one fixture model of that many elements, each of three channels. The universe array is
// watched as the application watches it, so the patch cache follows.
#pragma once

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"
#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"
#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/array_transponder.h"
#include "archive/database.h"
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

#include <memory>
#include <vector>

namespace BenchSupport {

class FixtureProject
{
public:
    explicit FixtureProject(const FixtureModelKey& modelKey, int elementsPerFixture = 1,
                            const QPolygonF& spaceOutline = QPolygonF(QRectF(0, 0, 100000, 100000)))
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
        TovikAppEngine* engine = m_engine.get();
        m_universeWatch = std::make_unique<Archive::ArrayTransponder>(30, m_dbId);
        m_universeWatch->callback = [engine](const Archive::ArrayChangeSignal& signal) {
            engine->onUniversesChanged(signal);
        };

        m_spaceId = addSpace(Archive::INVALID_OBJECT, QPointF(), spaceOutline);
        Archive::EditTransaction transaction(m_dbId);
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = modelKey;
        model->spec().name = QStringLiteral("Bench");
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 3)};
        model->setElements(
            std::vector<FixtureModelElement>(std::size_t(elementsPerFixture), element));
        Archive::addObject(getArrayIdForType<FixtureModel>(), m_modelId, model);
        UsageTracker::addFixtureModel(
            *Archive::ConstObjectPtr<FixtureModel>::findCurrent(m_modelId));
        transaction.commit();
    }

    ~FixtureProject()
    {
        m_universeWatch.reset();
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

    // A space at the position in its parent, registered in the usage records.
    Archive::ObjectId addSpace(Archive::ObjectId parent, const QPointF& position,
                               const QPolygonF& outline = QPolygonF(QRectF(0, 0, 100000, 100000)))
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(m_dbId);
        auto space = Archive::ObjectPtr<Space>::create();
        space->setLocation(SpaceLocation(parent, position));
        space->setOutline(outline);
        Archive::addObject(getArrayIdForType<Space>(), id, space);
        UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(id));
        transaction.commit();
        return id;
    }

    QUndoStack& stack() { return undoManager().projectStack(); }
    TovikUndoManager& undoManager() { return *engineUndoManager(*m_engine); }
    Archive::ObjectId spaceId() const { return m_spaceId; }
    Archive::ObjectId modelId() const { return m_modelId; }
    int dbId() const { return m_dbId; }
    TovikAppEngine& engine() { return *m_engine; }

private:
    QTemporaryDir m_home;
    UsageCapacityCounts m_counts;
    PendaxTimelineOperationsCollector m_collector;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    std::unique_ptr<PendaxTessaroProject> m_document;
    std::unique_ptr<Archive::ArrayTransponder> m_universeWatch;
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_modelId = Archive::INVALID_OBJECT;
    int m_dbId = -1;
};

} // namespace BenchSupport
