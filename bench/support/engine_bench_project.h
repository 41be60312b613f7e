// Shared by the command benchmarks: an engine activated on a real project database (the
// default objects, a document with its working folder) under a temporary home and settings
// store, with the undo manager in its slot. The caller registers further services before the
// engine is made and may add objects before the activation reads the project; a project whose
// patch cache must follow its universes watches them as the application does.
#pragma once

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"

#include "zelkor_core/progress_handler.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUuid>

#include <functional>
#include <memory>

class EngineBenchProject
{
public:
    // Runs inside the transaction that makes the default objects.
    using ProjectSetUp = std::function<void(int dbId)>;

    explicit EngineBenchProject(const ProjectSetUp& beforeActivation = {})
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        registerUndoEngineServices();
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId =
            Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(m_dbId);
        {
            Archive::EditTransaction transaction(m_dbId);
            ensureProjectDefaults(m_dbId, *m_flavour, [] { return 7u; });
            if (beforeActivation)
                beforeActivation(m_dbId);
            transaction.commit();
        }
        m_document = std::make_unique<PendaxTessaroProject>(*m_flavour, false);
        m_document->create(QUuid::createUuid(), QString(), nullptr);
        m_document->setDatabaseId(m_dbId);
        ProgressHandler quiet;
        m_engine->activateProject(*m_document, m_document->workingFolderPath(), quiet);
    }

    ~EngineBenchProject()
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
        QStandardPaths::setTestModeEnabled(false);
    }

    EngineBenchProject(const EngineBenchProject&) = delete;
    EngineBenchProject& operator=(const EngineBenchProject&) = delete;

    void watchUniverses()
    {
        TovikAppEngine* engine = m_engine.get();
        m_universeWatch = std::make_unique<Archive::ArrayTransponder>(30, m_dbId);
        m_universeWatch->callback = [engine](const Archive::ArrayChangeSignal& signal) {
            engine->onUniversesChanged(signal);
        };
    }

    TovikAppEngine& engine() { return *m_engine; }
    TovikUndoManager& undoManager() { return *engineUndoManager(*m_engine); }
    QUndoStack& stack() { return undoManager().projectStack(); }
    int dbId() const { return m_dbId; }

private:
    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    std::unique_ptr<PendaxTessaroProject> m_document;
    std::unique_ptr<Archive::ArrayTransponder> m_universeWatch;
    int m_dbId = -1;
};

// The timed loops shared by the command benchmarks, over a project with push() and stack().
namespace EngineBench {

// Times the timed transaction `edit`, which answers the undo data that puts the project back
// (applied untimed after each round).
template <class Edit> void timeEditTransaction(benchmark::State& state, int dbId, Edit edit)
{
    for (auto _ : state) {
        Archive::EditUndoData undo;
        {
            Archive::EditTransaction transaction(dbId);
            undo = edit();
            transaction.commit();
        }
        state.PauseTiming();
        {
            Archive::EditTransaction transaction(dbId);
            Archive::applyEditUndoData(undo);
            transaction.commit();
        }
        state.ResumeTiming();
    }
}

// Times the push (prepare and first execution); the undo and the clearing are not timed.
template <class Project> void timePush(benchmark::State& state, Project& project)
{
    for (auto _ : state) {
        if (!project.push())
            state.SkipWithError("the command was refused");
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        state.ResumeTiming();
    }
}

// Times the undo of a pushed command.
template <class Project> void timeUndo(benchmark::State& state, Project& project)
{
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
}

} // namespace EngineBench
