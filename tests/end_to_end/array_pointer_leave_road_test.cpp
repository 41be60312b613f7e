// The array tool's drawn resize arrow in the program as main builds it: with the Dimmer armed, a
// drag over a space lays out an array; the pointer resting on the array's edge shows the arrow
// the tool draws in place of the mouse cursor. When the pointer leaves the plan, for the side
// panel where the array is edited, the arrow goes with it instead of staying drawn on the plan;
// back on the edge it shows again.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "plan/array_creation_tool.h"
#include "plan/array_preview.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "widgets/painter_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_widgets/popover_widget_action.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineF>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

// The middle of the first side of the array's outline, in scene coordinates.
QPointF arrayEdgeMiddle(const ArrayPreview& preview)
{
    const QPainterPath& outline = preview.outline;
    if (outline.elementCount() < 2)
        return {};
    const QLineF side(QPointF(outline.elementAt(0)), QPointF(outline.elementAt(1)));
    return side.center();
}

TEST(ArrayPointerLeaveRoad, TheDrawnResizeArrowLeavesThePlanWithThePointer)
{
    presetNewProjectFixtureTypes({dimmerType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    settle(300);

    TovikGui& window = *run.app->mainWindow();
    ASSERT_NE(openPainterFixturesPage(window), nullptr);
    armFirstFixtureTile(window);
    dragInSpace(window, engine, space);
    ASSERT_TRUE(engine.stateMachine().fixtureArrayPainter()->active());

    TovikPlanView* view = window.planView();
    QWidget* viewport = view->viewport();
    const ArrayPreview& preview = enginePlanScene(engine)->arrayTool().preview();
    const QPoint onEdge = view->mapFromScene(arrayEdgeMiddle(preview));
    sendPlanMouse(viewport, QEvent::MouseMove, onEdge, Qt::NoButton, Qt::NoButton);
    settle(50);
    ASSERT_TRUE(preview.resizeCursor.isVisible()) << "the pointer rests on the array's edge";

    // The pointer goes over to the side panel, as the window system tells the plan.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    settle(50);
    EXPECT_FALSE(preview.resizeCursor.isVisible()) << "the arrow stayed drawn on the plan";
    EXPECT_TRUE(engine.stateMachine().fixtureArrayPainter()->active()) << "the array stays open";

    sendPlanMouse(viewport, QEvent::MouseMove, onEdge, Qt::NoButton, Qt::NoButton);
    settle(50);
    EXPECT_TRUE(preview.resizeCursor.isVisible()) << "back on the edge, the arrow shows again";
}

} // namespace
