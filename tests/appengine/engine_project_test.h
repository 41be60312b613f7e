// An engine with recorders in its service slots and a real project for it: a document with its
// working folder below the test's own data location, and an open project database holding the
// default objects. Settings go to a temporary store; the walkthrough is not marked seen.
#pragma once

#include "project/project_folder_sandbox.h"
#include "recording_engine_service.h"
#include "support/settings_sandbox.h"

#include "appengine/tovik_app_engine.h"

#include "project/new_project_defaults.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include "zelkor_core/progress_handler.h"
#include "zelkor_core/versioned_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace EngineTest {

inline const QString introSeenKey()
{
    return QStringLiteral("Walkthrough/{9d1f2a2d-f578-429b-8c94-90e72396dbf6}/Seen");
}

// The (value, maximum) pairs a handler reports.
struct ProgressValues
{
    std::vector<std::pair<qint64, qint64>> values;
    static void onProgress(qint64 value, qint64 maximum, void* self)
    {
        static_cast<ProgressValues*>(self)->values.emplace_back(value, maximum);
    }
    // How many times a stage of that size moved on by one (reports of the stage's own size).
    int advancesOf(qint64 size) const
    {
        int count = 0;
        for (std::size_t at = 1; at < values.size(); ++at)
            if (values[at].second == size && values[at - 1].second == size &&
                values[at].first == values[at - 1].first + 1)
                ++count;
        return count;
    }
};

// A recorder whose attach or detach at one step throws.
class ThrowingEngineService : public RecordingEngineService
{
public:
    ThrowingEngineService(int member, EngineCallLog& log, int attachStep, int detachStep)
        : RecordingEngineService(member, log), m_attachStep(attachStep), m_detachStep(detachStep)
    {
    }
    void attach(int step, const EngineProjectContext& context) override
    {
        RecordingEngineService::attach(step, context);
        if (step == m_attachStep)
            throw std::runtime_error("attach failed");
    }
    void detach(int step) override
    {
        RecordingEngineService::detach(step);
        if (step == m_detachStep)
            throw std::runtime_error("detach failed");
    }
    int m_attachStep;
    int m_detachStep;
};

class EngineProjectTest : public ProjectTest::ProjectFolderTest
{
protected:
    void SetUp() override
    {
        ProjectTest::ProjectFolderTest::SetUp();
        useTemporarySettings();
        registerRecorders(log, allServiceMembers());
        registerServices();
        engine = std::make_unique<TovikAppEngine>(nullptr, engineFlavour());
        engine->versionedSettings().setValue(introSeenKey(), false);
        project = openProject();
        log.clear();
    }

    void TearDown() override
    {
        if (engine && engine->hasActiveProject()) {
            ProgressHandler quiet;
            engine->deactivateProject(quiet);
        }
        engine.reset();
        closeProject(project);
        EngineServiceFactories::clearAll();
        ProjectTest::ProjectFolderTest::TearDown();
    }

    // Runs before the engine is made: a test's own services replace the recorders here.
    virtual void registerServices() {}
    // The edition the engine is made with; none unless a test needs one (the test owns it).
    virtual FlavourDefinition* engineFlavour() { return nullptr; }

    std::unique_ptr<PendaxTessaroProject> openProject()
    {
        const int dbId =
            Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, flavour, [] { return 7u; });
            transaction.commit();
        }
        auto document = std::make_unique<PendaxTessaroProject>(flavour, false);
        EXPECT_TRUE(document->create(QUuid::createUuid(), QString(), nullptr));
        document->setDatabaseId(dbId);
        return document;
    }

    static void closeProject(std::unique_ptr<PendaxTessaroProject>& document)
    {
        if (!document)
            return;
        const int dbId = document->databaseId();
        document.reset();
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    QString folder() const { return project->workingFolderPath(); }

    void activate()
    {
        ProgressHandler quiet;
        engine->activateProject(*project, folder(), quiet);
    }
    void deactivate()
    {
        ProgressHandler quiet;
        engine->deactivateProject(quiet);
    }

    // The log entries of one call kind ("attach", "detach", ...), in order.
    std::vector<std::string> entries(const std::string& call) const
    {
        std::vector<std::string> found;
        const std::string infix = ":" + call + ":";
        for (const std::string& entry : log)
            if (entry.find(infix) != std::string::npos)
                found.push_back(entry);
        return found;
    }

    ProjectTest::TestFlavour flavour;
    EngineCallLog log;
    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<PendaxTessaroProject> project;
};

} // namespace EngineTest
