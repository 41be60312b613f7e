// The project simulation ended by the user in the program as main builds it stays ended: a
// timeline scene opened in the scene editor afterwards neither says that the simulation stopped
// nor starts it again when the editor is left. A simulation still running when the editor opens
// does continue after it. The scene painter opened while the simulation runs stops it; ended
// with Escape it leaves it stopped for good, and a scene it places gives it back after the edit.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/painter_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene_library_view.h"
#include "widgets/scene_library_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "appengine/project_simulation_state.h"
#include "appengine/scene_editor_access.h"
#include "appengine/scene_editor_state.h"
#include "appengine/scene_painter_state.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/tovik_state_text.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

struct SimulationEndRoad : ::testing::Test
{
    void SetUp() override { presetNewProjectFixtureTypes({rgbType()}); }
};

// Opens the scene in the scene editor as the scene panel's "Edit..." does and leaves it with
// Cancel (nothing changed, so nothing is asked); whether the editor showed the note that the
// project simulation stopped.
bool editAndCancel(TovikAppEngine& engine, std::uint32_t sceneId)
{
    SceneEditorState* editing = engine.stateMachine().sceneEditor();
    SceneEditorAccess::of(engine)->setCurrentScene(int(sceneId));
    EXPECT_TRUE(AppRun::waitUntil([&] { return editing->active(); }, 10000));
    settle();
    const bool noted = !editing->stateText()->tip().isEmpty();
    engineSceneEditor(engine)->cancelAction()->trigger();
    EXPECT_TRUE(AppRun::waitUntil([&] { return !editing->active(); }, 10000));
    settle();
    return noted;
}

TEST_F(SimulationEndRoad, AnEndedSimulationStaysEndedAfterASceneEdit)
{
    AppRun run({});
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    ASSERT_EQ(road.openSpaceWithFixtures(rgbType(), 2, space).size(), 2u);
    const std::uint32_t timeline = road.createTimelineScene(space);
    ASSERT_NE(timeline, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.placePreset(QStringLiteral("Colour Sequence")));
    ASSERT_TRUE(road.commitEdit());

    TovikAppEngine& engine = road.engine();
    ProjectSimulationState* simulating = engine.stateMachine().projectSimulationActive();
    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);
    simulation->actions().action(SimulatorActions::Play)->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return simulating->active(); }, 10000));

    // "End project simulation" while it plays.
    simulating->finishAction()->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return !simulating->active(); }, 10000));
    settle();

    EXPECT_FALSE(editAndCancel(engine, timeline)) << "no project simulation ran";
    EXPECT_TRUE(simulation->stateMachine().isStopped());
    EXPECT_FALSE(simulating->active());

    // Editing while it runs stops it for the edit, and it continues afterwards.
    simulation->actions().action(SimulatorActions::Play)->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return simulating->active(); }, 10000));
    EXPECT_TRUE(editAndCancel(engine, timeline));
    EXPECT_TRUE(AppRun::waitUntil([&] { return simulating->active(); }, 10000));
    EXPECT_EQ(simulation->stateMachine().state(), SimulatorStateMachine::Playing);
}

TEST_F(SimulationEndRoad, TheScenePainterEndedWithEscapeLeavesTheSimulationStopped)
{
    AppRun run({});
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    ASSERT_EQ(road.openSpaceWithFixtures(rgbType(), 2, space).size(), 2u);
    const std::uint32_t timeline = road.createTimelineScene(space);
    ASSERT_NE(timeline, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.placePreset(QStringLiteral("Colour Sequence")));
    ASSERT_TRUE(road.commitEdit());

    TovikAppEngine& engine = road.engine();
    TovikGui& window = *run.app->mainWindow();
    ProjectSimulationState* simulating = engine.stateMachine().projectSimulationActive();
    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);
    simulation->actions().action(SimulatorActions::Play)->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return simulating->active(); }, 10000));

    // The painter stops the simulation; Escape on the plan ends the painter without a scene.
    ASSERT_TRUE(armStaticSceneTile(window, engine));
    settle();
    EXPECT_FALSE(simulating->active());
    QTest::keyClick(window.planView()->viewport(), Qt::Key_Escape);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !engine.stateMachine().scenePainter()->active(); }));
    settle();
    EXPECT_TRUE(simulation->stateMachine().isStopped());
    EXPECT_FALSE(simulating->active());
    EXPECT_FALSE(simulation->savedProjectState().has_value()) << "kept for no edit";

    // A scene edited later neither says the simulation stopped for it nor starts it again.
    EXPECT_FALSE(editAndCancel(engine, timeline));
    EXPECT_TRUE(simulation->stateMachine().isStopped());
    EXPECT_FALSE(simulating->active());

    // A scene the painter places opens in the editor, and the simulation comes back after it.
    simulation->actions().action(SimulatorActions::Play)->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return simulating->active(); }, 10000));
    ASSERT_TRUE(armStaticSceneTile(window, engine));
    const QRectF area = enginePlanScene(engine)->spaceItem(space)->sceneBoundingRect();
    clickPlan(window, QPointF(area.center().x(), area.top() + area.height() * 0.8));
    SceneEditorState* editing = engine.stateMachine().sceneEditor();
    ASSERT_TRUE(AppRun::waitUntil([&] { return editing->active(); }, 20000));
    settle();
    EXPECT_FALSE(editing->stateText()->tip().isEmpty()) << "the editor says it stopped";
    engineSceneEditor(engine)->cancelAction()->trigger();
    EXPECT_TRUE(AppRun::waitUntil([&] { return simulating->active(); }, 10000));
    EXPECT_EQ(simulation->stateMachine().state(), SimulatorStateMachine::Playing);
}

} // namespace
