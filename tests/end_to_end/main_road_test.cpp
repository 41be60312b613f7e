// The main road of a new user, in the program as main builds it: a new project, RGB fixtures
// placed in a space and patched, a timeline scene with a "Rainbow" preset placed with the
// timeline element painter; the editor's Play moves its playhead, Commit rebuilds, and the
// timeline played in the project simulation changes the plan's colours and the patched
// channels, again after the project was saved, closed and opened.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/time_cursor_access.h"
#include "appengine/tovik_app_engine.h"

#include "model/programming/cuelist.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

constexpr int fixtureCount = 8;
constexpr int rgbChannels = 3;

TEST(MainRoad, ATimelinePlaysInTheEditorAndTheProjectSimulationAndAfterReopening)
{
    presetNewProjectFixtureTypes({rgbType()});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Main road.tsproj"));
    std::vector<std::uint32_t> fixtures;
    std::uint32_t sceneId = 0;
    std::uint32_t universe = 0;
    {
        AppRun run({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
        ProgramRoad road(run);
        TovikAppEngine& engine = road.engine();
        endWalkthrough(engine);

        const std::uint32_t space = road.createSpace();
        ASSERT_NE(space, Archive::INVALID_OBJECT);
        fixtures = road.placeFixtures(space, rgbType(), fixtureCount);
        ASSERT_EQ(fixtures.size(), std::size_t(fixtureCount));
        universe = road.patchFixtures(fixtures, rgbChannels);
        ASSERT_NE(universe, Archive::INVALID_OBJECT);

        sceneId = road.createTimelineScene(space);
        ASSERT_NE(sceneId, Archive::INVALID_OBJECT);
        ASSERT_TRUE(road.placePreset(QStringLiteral("Rainbow")));
        ASSERT_TRUE(waitForBuilds());

        // The editor's transport plays the edited timeline: its playhead moves.
        TimeCursorAccess* cursor = engineTimeCursor(engine);
        ASSERT_NE(cursor, nullptr);
        SimulationController* simulation = engine.simulationController();
        ASSERT_NE(simulation, nullptr);
        QAction* play = simulation->actions().action(SimulatorActions::Play);
        ASSERT_TRUE(AppRun::waitUntil([&] { return play->isEnabled(); }, 10000));
        play->trigger();
        ASSERT_TRUE(
            AppRun::waitUntil([&] { return cursor->currentTime().value_or(0) > 200; }, 10000))
            << "the playhead stays at " << cursor->currentTime().value_or(-1);
        const std::int64_t reached = *cursor->currentTime();
        EXPECT_TRUE(
            AppRun::waitUntil([&] { return cursor->currentTime().value_or(0) > reached; }, 5000));
        EXPECT_TRUE(animatesWithin([&] { return road.universeChannels(universe); }, 3000))
            << "the edited timeline leaves the patched channels as they are";
        EXPECT_TRUE(animatesWithin([&] { return road.planColours(fixtures); }, 3000))
            << "the edited timeline does not light the plan";
        simulation->actions().action(SimulatorActions::Stop)->trigger();

        // Commit: the edit is one step, and the timeline's cue list is compiled.
        ASSERT_TRUE(road.commitEdit());
        ASSERT_TRUE(waitForBuilds());
        const auto scene = Archive::ConstObjectPtr<Scene>::find(sceneId, road.dbId());
        ASSERT_TRUE(scene);
        const auto timeline =
            Archive::ConstObjectPtr<Timeline>::find(scene->content(), road.dbId());
        ASSERT_TRUE(timeline);
        EXPECT_EQ(timeline->getElementCount(), 1u);
        const auto compiled = Archive::ConstObjectPtr<Cuelist>::find(scene->content(), road.dbId());
        ASSERT_TRUE(compiled) << "the timeline has no compiled cue list";
        EXPECT_FALSE(compiled->cues().empty());

        // The timeline played the way the browser's play button plays it.
        road.playInProjectSimulation(sceneId);
        if (const QString shots = qEnvironmentVariable("END_TO_END_SHOTS"); !shots.isEmpty()) {
            endWalkthrough(engine);
            run.app->mainWindow()->resize(1600, 1000);
            run.app->mainWindow()->planView()->zoomToFitAction()->trigger();
            for (int shot = 0; shot < 3; ++shot) {
                settle(400);
                run.app->mainWindow()->grab().save(
                    shots + QStringLiteral("/main-road-playing-%1.png").arg(shot));
            }
        }
        EXPECT_TRUE(animatesWithin([&] { return road.planColours(fixtures); }, 3000))
            << "the playing timeline leaves the plan's colours as they are";
        EXPECT_TRUE(showsHuesApartWithin([&] { return road.planColours(fixtures); }, 30, 5000))
            << "the playing Rainbow shows no hues on the plan, only greys";
        EXPECT_TRUE(huesAgreeWithin([&] { return road.planColours(fixtures); },
                                    [&] { return road.channelColours(universe, fixtureCount); }, 30,
                                    40, 5000))
            << "the plan does not show the colours the fixtures put out";
        EXPECT_TRUE(animatesWithin([&] { return road.universeChannels(universe); }, 3000))
            << "the playing timeline leaves the patched channels as they are";

        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }

    AppRun reopened({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(reopened); }));
    ProgramRoad road(reopened);
    endWalkthrough(road.engine());
    ASSERT_TRUE(waitForBuilds());
    road.playInProjectSimulation(sceneId);
    EXPECT_TRUE(animatesWithin([&] { return road.planColours(fixtures); }, 3000))
        << "after reopening, the timeline no longer lights the plan";
    EXPECT_TRUE(animatesWithin([&] { return road.universeChannels(universe); }, 3000));
    ASSERT_TRUE(reopened.app->closeCurrentProject());
}

} // namespace
