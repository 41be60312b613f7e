// The setting of the command benchmarks: settings and home in a temporary folder, the usage
// capacity counts and the timeline collector installed, the undo services registered and an
// engine activated on a new project database with the default objects. Torn down in reverse.
#pragma once

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture_sampler_mapping.h"
#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include "zelkor_core/progress_handler.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUuid>

#include <memory>

class ActivatedEngineProject
{
public:
    ActivatedEngineProject()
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
    }

    ~ActivatedEngineProject()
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

    TovikAppEngine& engine() { return *m_engine; }
    TovikUndoManager& undoManager() { return *engineUndoManager(*m_engine); }
    QUndoStack& stack() { return undoManager().projectStack(); }
    int dbId() const { return m_dbId; }

private:
    QTemporaryDir m_home;
    UsageCapacityCounts m_counts;
    PendaxTimelineOperationsCollector m_collector;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    std::unique_ptr<PendaxTessaroProject> m_document;
    int m_dbId = -1;
};
