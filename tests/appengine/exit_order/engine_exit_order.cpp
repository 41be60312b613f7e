// The process exit with the application engine's project still active: the playback engine
// running, the build pool started and its workers busy with queued rebuilds. The program must
// end with 0, and a memory checker must find nothing.
//
// usage: engine_exit_order static | leaked
//   static: the engine lives in a function-local static made before the build pool, as the
//           benchmarks of the application hold theirs, and is destroyed after the statics made
//           later (the pool's among them, when it had one) are gone.
//   leaked: the engine is never destroyed, so nothing stops the pool but the exit itself; the
//           builds must end before the object database they read goes.
#include "support/default_project_database.h"
#include "support/temporary_home.h"

#include "appengine/tovik_app_engine.h"

#include "build/build_task.h"
#include "build/timeline_compilation.h"

#include "project/flavour_definition.h"
#include "project/pendax_tessaro_project.h"

#include "model/programming/timeline.h"
#include "model/programming/timeline_builder_operations.h"

#include "components/lx_engine/playback/playback_api.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/progress_handler.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr Archive::ArrayId timelineArray = 14;
constexpr std::uint32_t timelineCount = 200;
constexpr std::uint32_t timePointsPerTimeline = 20;

// An engine with an open project, activated at once, and rebuilds queued for every timeline.
class ActiveProject
{
public:
    ActiveProject()
    {
        useTemporaryHome(m_home.path());
        QStandardPaths::setTestModeEnabled(true);
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId = createDefaultProjectDatabase(*m_flavour);
        {
            Archive::EditTransaction transaction(m_dbId);
            for (std::uint32_t id = 0; id < timelineCount; ++id) {
                if (Archive::findCurrentObject(timelineArray, id, 0))
                    continue;
                Archive::ObjectId used = id;
                Archive::addObject(timelineArray, used, Archive::ObjectPtr<Timeline>::create());
            }
            transaction.commit();
        }
        m_document = std::make_unique<PendaxTessaroProject>(*m_flavour, false);
        m_document->create(QUuid::createUuid(), QString(), nullptr);
        m_document->setDatabaseId(m_dbId);
    }

    // The engine goes first, with the project still active.
    ~ActiveProject()
    {
        m_engine.reset();
        m_document.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    // True when the project is active with the playback engine running.
    bool activate()
    {
        ProgressHandler quiet;
        m_engine->activateProject(*m_document, m_document->workingFolderPath(), quiet);
        return m_engine->hasActiveProject() && PlaybackAPI::isEngineRunning() &&
               BuildTask::isStarted();
    }

    QString home() const { return m_home.path(); }

    static void queueRebuilds()
    {
        std::map<unsigned, TimelineBuilder::Operations> changes;
        for (std::uint32_t id = 0; id < timelineCount; ++id) {
            for (std::uint32_t point = 0; point < timePointsPerTimeline; ++point)
                changes[id].addTimePoint(point * 1000);
        }
        BuildTask::queueRebuilds(changes);
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    int m_dbId = -1;
    std::unique_ptr<PendaxTessaroProject> m_document;
};

// The home of a leaked project, removed once everything else has ended.
QString& leakedHome()
{
    static QString path;
    return path;
}

void removeLeakedHome()
{
    if (!leakedHome().isEmpty())
        QDir(leakedHome()).removeRecursively();
}

ActiveProject& staticProject()
{
    static ActiveProject made;
    return made;
}

int fail(const char* what)
{
    std::fprintf(stderr, "engine_exit_order: %s\n", what);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const bool leaked = argc == 2 && std::strcmp(argv[1], "leaked") == 0;
    if (argc != 2 || (!leaked && std::strcmp(argv[1], "static") != 0))
        return fail("usage: engine_exit_order static | leaked");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Registered before anything the run makes, so it runs after all their exit handlers: the
    // leaked project never removes its temporary home itself.
    leakedHome();
    std::atexit(&removeLeakedHome);
    // Gone before the exit handlers run, as the application object of a benchmark is.
    QGuiApplication application(argc, argv);
    TimelineBuilder::installTimelineBuild();

    // The leaked project stays reachable, so a leak checker does not count it.
    static ActiveProject* const leakedProject = leaked ? new ActiveProject : nullptr;
    ActiveProject* project = leaked ? leakedProject : &staticProject();
    if (leaked)
        leakedHome() = project->home();
    if (!project->activate())
        return fail("the project did not activate");
    // On a loaded machine the workers can finish every rebuild before this thread looks again:
    // queue them anew until some are still waiting or running at the exit.
    for (int round = 0; round < 100 && BuildTask::pendingCount() == 0; ++round)
        ActiveProject::queueRebuilds();
    if (BuildTask::pendingCount() == 0)
        return fail("nothing was queued");
    return 0;
}
