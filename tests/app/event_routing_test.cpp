// What the application object hands the engine's services: the build queue's busy notice to
// the scene editor, every delivered event to the main window's filter first, no plain window
// once a main window service exists, and the committed edits of the open project.
#include "app_run.h"

#include "widgets/tovik_gui.h"

#include "appengine/recording_engine_service.h"
#include "appengine/tovik_app_engine.h"

#include "build/queue_event.h"

#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/schedule_suppressed_change_event.h"
#include "components/lx_engine/playback/space_override_change_event.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "model/project_properties.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int sceneEditor = 77;
constexpr int mainWindow = 98;

class EventRoutingTest : public ::testing::Test
{
protected:
    void SetUp() override { registerRecorders(log, {sceneEditor, mainWindow}); }
    void TearDown() override { EngineServiceFactories::clearAll(); }

    int count(const std::string& entry) const
    {
        return int(std::count(log.begin(), log.end(), entry));
    }

    EngineCallLog log;
};

// Counts the custom events it receives.
class EventCounter : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            ++received;
        return QObject::event(event);
    }
    int received = 0;
};

TEST_F(EventRoutingTest, TheBuildQueueNoticeGoesToTheSceneEditor)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TimelineBuilder::QueueEvent::post(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(count("77:onPostedEvent:"), 1);
    EXPECT_EQ(count("98:onPostedEvent:"), 0);
}

TEST_F(EventRoutingTest, TheMainWindowFilterSeesEventsFirstAndMayConsumeThem)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    // The window the launch shows binds to the main window member only when that member is
    // the window's own; the recording service stays in its place.
    ASSERT_NE(run.app->mainWindow(), nullptr);
    auto* window = dynamic_cast<RecordingEngineService*>(run.app->engine()->service(mainWindow));
    ASSERT_NE(window, nullptr);

    EventCounter counter;
    QEvent first(QEvent::User);
    log.clear();
    QCoreApplication::sendEvent(&counter, &first);
    EXPECT_EQ(counter.received, 1);
    EXPECT_EQ(count("98:filterEvent:"), 1);

    window->consumesEvents = true;
    QEvent second(QEvent::User);
    QCoreApplication::sendEvent(&counter, &second);
    EXPECT_EQ(counter.received, 1);
    window->consumesEvents = false;
}

} // namespace

namespace {

constexpr int canvasPropertyModel = 35;
constexpr int planScene = 92;

// An edit of the open project reaches the engine through the
// application's watches, then the once-per-edit flush follows on the main thread.
TEST(ChangeForwarding, AnEditReachesItsWatchAndTheFlush)
{
    EngineCallLog log;
    registerRecorders(log, {canvasPropertyModel, planScene});
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        const int dbId = run.app->project()->databaseId();
        log.clear();
        {
            Archive::EditTransaction transaction(dbId);
            auto properties =
                Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, dbId);
            ASSERT_TRUE(properties);
            properties->setAuthor(QStringLiteral("Watched"));
            transaction.commit();
        }
        ASSERT_TRUE(AppRun::waitUntil(
            [&] { return std::count(log.begin(), log.end(), "92:afterArchiveEdit:") > 0; }));
        // Row 4 of the watch table is the project properties.
        EXPECT_EQ(std::count(log.begin(), log.end(), "35:onObjectChange:4"), 1);
        const auto change = std::find(log.begin(), log.end(), "35:onObjectChange:4");
        const auto flush = std::find(log.begin(), log.end(), "92:afterArchiveEdit:");
        EXPECT_LT(change, flush);
    }
    EngineServiceFactories::clearAll();
}

// Keeps the type of every posted event it is handed.
class EventTypeRecorder : public RecordingEngineService
{
public:
    EventTypeRecorder(int member, EngineCallLog& log, std::vector<int>& types)
        : RecordingEngineService(member, log), m_types(types)
    {
    }
    void onPostedEvent(QEvent& event) override { m_types.push_back(int(event.type())); }

private:
    std::vector<int>& m_types;
};

constexpr int tagSetSimulation = 69;
constexpr int stationSimulation = 87;

// The five change events of the playback engine, posted to the application, reach the
// engine's handlers: all five the station simulation, the active tags also the tag-set
// simulation.
TEST(EventRouting, ThePlaybackChangeEventsReachTheEngine)
{
    EngineCallLog log;
    std::vector<int> stationTypes;
    std::vector<int> tagSetTypes;
    EngineServiceFactories::set(stationSimulation, [&](TovikAppEngine&) {
        return std::make_unique<EventTypeRecorder>(stationSimulation, log, stationTypes);
    });
    EngineServiceFactories::set(tagSetSimulation, [&](TovikAppEngine&) {
        return std::make_unique<EventTypeRecorder>(tagSetSimulation, log, tagSetTypes);
    });
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        TovikApp* app = run.app.get();
        QCoreApplication::postEvent(app, new PlaybackAPI::SpaceStatesChangeEvent({}, {}));
        QCoreApplication::postEvent(app, new PlaybackAPI::SpaceOverrideChangeEvent({}));
        QCoreApplication::postEvent(app, new PlaybackAPI::ActiveTagsChangeEvent(
                                             PlaybackAPI::ActiveTagsChangeEvent::Tags(800),
                                             PlaybackAPI::ActiveTagsChangeEvent::Tags(800)));
        QCoreApplication::postEvent(app, new PlaybackAPI::GroupFaderChangeEvent(
                                             0, PlaybackAPI::GroupFaderChangeEvent::Bits()));
        QCoreApplication::postEvent(app, new PlaybackAPI::ScheduleSuppressedChangeEvent(true));
        QCoreApplication::processEvents();
        const std::vector<int> all = {int(PlaybackAPI::SpaceStatesChangeEvent::eventType()),
                                      int(PlaybackAPI::SpaceOverrideChangeEvent::eventType()),
                                      int(PlaybackAPI::ActiveTagsChangeEvent::eventType()),
                                      int(PlaybackAPI::GroupFaderChangeEvent::eventType()),
                                      int(PlaybackAPI::ScheduleSuppressedChangeEvent::eventType())};
        EXPECT_EQ(stationTypes, all);
        EXPECT_EQ(tagSetTypes, std::vector<int>{all[2]});
    }
    EngineServiceFactories::clearAll();
}

} // namespace
