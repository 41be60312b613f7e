// The space painter driven through the plan scene with mouse events as a view sends them: the
// rectangle and the polygon, the refusals, the drawing history laid over the project's, the
// pens, and the crossing rule beside Boost.Geometry.
#include "canvas_input_test.h"

#include "plan/plan_editor_engine_services.h"
#include "plan/segments_cross.h"
#include "plan/space_painter.h"

#include "commands/create_space_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/space.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include <gtest/gtest.h>

using namespace TovikPlanSceneTest;

namespace {

class SpacePainterTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        registerUndoEngineServices();
        registerPlanEditorEngineServices();
    }

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildProject();
        activateWatched();
        flushQueuedCalls(&engine->stateMachine());
        post<ActivateSpacePainterEvent>();
    }

    SpacePainter& painter() { return *engineSpacePainter(*engine); }
    QUndoStack& projectStack() { return engineUndoManager(*engine)->projectStack(); }
    void flush() { flushQueuedCalls(&engine->stateMachine()); }

    // A drag with Shift, so that the points stay off the grid.
    void dragRectangle(const QPointF& from, const QPointF& to)
    {
        press(from, Qt::ShiftModifier);
        moveTo(from + QPointF(20, 20), Qt::ShiftModifier);
        flush();
        moveTo(to, Qt::ShiftModifier);
        release(to, Qt::ShiftModifier);
        flush();
    }
    // Moves to the point and clicks there, as a user places a corner.
    void placeCorner(const QPointF& at)
    {
        moveTo(at, Qt::ShiftModifier);
        click(at, Qt::ShiftModifier);
        flush();
    }

    const CreateSpaceCommand* createdCommand()
    {
        if (projectStack().count() != 1)
            return nullptr;
        return dynamic_cast<const CreateSpaceCommand*>(projectStack().command(0));
    }
};

TEST_F(SpacePainterTest, ADragDrawsARectangleThatBecomesOneSpaceInTheActiveSpace)
{
    EXPECT_EQ(painter().state(), SpacePainter::Ready);
    dragRectangle(QPointF(300, 320), QPointF(420, 400));

    const CreateSpaceCommand* command = createdCommand();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("Create Space"));
    const auto space = Archive::ConstObjectPtr<Space>::find(command->createdSpace());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->getLocation().spaceId, 1u);
    EXPECT_EQ(space->getLocation().position, QPointF(200, 220));
    EXPECT_EQ(QPolygonF(QVector<QPointF>(space->getOutline().begin(), space->getOutline().end()))
                  .boundingRect(),
              QRectF(0, 0, 120, 80));
    EXPECT_NE(space->getColour(), red);
    // The editor takes over the new space.
    EXPECT_EQ(painter().state(), SpacePainter::Inactive);
    EXPECT_EQ(engineUndoManager(*engine)->stacks().size(), 1u);
    const auto* edit = engine->stateMachine().findChild<QAbstractState*>("SpaceEditActive");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->active());
}

TEST_F(SpacePainterTest, RectanglesThatAreFlatOrLeaveTheActiveSpaceAreDiscarded)
{
    const std::pair<QPointF, QPointF> refused[] = {
        {QPointF(300, 320), QPointF(300, 400)}, // no width
        {QPointF(300, 320), QPointF(420, 320)}, // no height
        {QPointF(300, 320), QPointF(560, 400)}, // crosses space 1's right edge
    };
    for (const auto& [from, to] : refused) {
        dragRectangle(from, to);
        EXPECT_EQ(projectStack().count(), 0) << from.x() << "," << to.y();
        EXPECT_EQ(painter().state(), SpacePainter::Ready);
        EXPECT_EQ(painter().parentSpace(), Archive::INVALID_OBJECT);
    }
}

TEST_F(SpacePainterTest, ClicksDrawAPolygonClosedOnItsFirstCorner)
{
    const QPointF a(300, 300), b(400, 300), c(400, 420);
    click(a, Qt::ShiftModifier);
    flush();
    ASSERT_EQ(painter().state(), SpacePainter::DrawingFreeform);
    EXPECT_EQ(engineUndoManager(*engine)->activeStack(), &painter().undoStack());
    placeCorner(b);
    // Two corners: the first one does not close yet.
    placeCorner(a);
    EXPECT_EQ(painter().vertices().size(), 2);
    EXPECT_EQ(projectStack().count(), 0);
    placeCorner(c);
    EXPECT_EQ(painter().vertices().size(), 3);
    // Within 6 screen pixels the end sticks to the first corner and closes the polygon.
    placeCorner(a + QPointF(3, 4));

    const CreateSpaceCommand* command = createdCommand();
    ASSERT_NE(command, nullptr);
    const auto space = Archive::ConstObjectPtr<Space>::find(command->createdSpace());
    ASSERT_TRUE(space);
    const std::vector<QPointF>& outline = space->getOutline();
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline.front(), outline.back());
    EXPECT_EQ(space->getLocation().position, QPointF(200, 200));
    EXPECT_EQ(engineUndoManager(*engine)->stacks().size(), 1u);
    EXPECT_EQ(painter().state(), SpacePainter::Inactive);
}

TEST_F(SpacePainterTest, UndoWhileDrawingTakesBackCornersAndFinallyTheDrawing)
{
    click(QPointF(300, 300), Qt::ShiftModifier);
    flush();
    placeCorner(QPointF(400, 300));
    placeCorner(QPointF(400, 400));
    ASSERT_EQ(painter().vertices().size(), 3);
    QUndoStack* drawing = engineUndoManager(*engine)->activeStack();
    ASSERT_EQ(drawing, &painter().undoStack());
    EXPECT_EQ(drawing->text(0), QStringLiteral("Start Freeform Space"));
    EXPECT_EQ(drawing->text(1), QStringLiteral("Add Vertex To Space"));

    drawing->undo();
    EXPECT_EQ(painter().vertices().size(), 2);
    EXPECT_EQ(painter().rubberLine().p1(), QPointF(400, 300));
    drawing->redo();
    EXPECT_EQ(painter().vertices().size(), 3);
    drawing->undo();
    drawing->undo();
    drawing->undo();
    flush();
    EXPECT_EQ(painter().state(), SpacePainter::Ready);
    EXPECT_TRUE(painter().vertices().isEmpty());
    EXPECT_EQ(engineUndoManager(*engine)->stacks().size(), 1u);
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(SpacePainterTest, CrossingSegmentsAndZeroLengthSegmentsAddNoCorner)
{
    click(QPointF(300, 300), Qt::ShiftModifier);
    flush();
    placeCorner(QPointF(400, 300));
    placeCorner(QPointF(400, 400));
    placeCorner(QPointF(300, 400));
    // Back over the first edge: invalid, and its release adds nothing.
    moveTo(QPointF(350, 250), Qt::ShiftModifier);
    EXPECT_TRUE(painter().isInvalid());
    EXPECT_EQ(painter().rubberLineItem().penIndex(), 1);
    click(QPointF(350, 250), Qt::ShiftModifier);
    EXPECT_EQ(painter().vertices().size(), 4);
    // Out of space 1 across its outline.
    moveTo(QPointF(350, 560), Qt::ShiftModifier);
    EXPECT_TRUE(painter().isInvalid());
    // On the last corner: nothing to add.
    placeCorner(QPointF(300, 400));
    EXPECT_EQ(painter().vertices().size(), 4);
    // Touching an earlier corner is no crossing.
    moveTo(QPointF(400, 300), Qt::ShiftModifier);
    EXPECT_FALSE(painter().isInvalid());
}

TEST_F(SpacePainterTest, APolygonStartedOutsideTheActiveSpaceGetsNoSecondCorner)
{
    // Space 2 (150 to 250) is active, the click lies outside it.
    selection().setActiveSpace(2);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseRelease);
    click.setScenePos(QPointF(300, 300));
    click.setButtonDownScenePos(Qt::LeftButton, QPointF(300, 300));
    click.setModifiers(Qt::ShiftModifier);
    painter().releaseRectangle(&click);
    flush();
    ASSERT_EQ(painter().state(), SpacePainter::DrawingFreeform);
    EXPECT_EQ(painter().parentSpace(), 2u);
    placeCorner(QPointF(320, 300));
    EXPECT_TRUE(painter().isInvalid());
    EXPECT_EQ(painter().vertices().size(), 1);
}

TEST_F(SpacePainterTest, LeavingTheViewParksTheEndDotOnTheLastCorner)
{
    click(QPointF(300, 300), Qt::ShiftModifier);
    flush();
    placeCorner(QPointF(400, 300));
    moveTo(QPointF(420, 380), Qt::ShiftModifier);
    painter().showPreview(false);
    EXPECT_FALSE(painter().rubberLineItem().isVisible());
    EXPECT_EQ(painter().endDot().pos(), QPointF(400, 300));
    moveTo(QPointF(420, 380), Qt::ShiftModifier);
    EXPECT_TRUE(painter().rubberLineItem().isVisible());
}

TEST_F(SpacePainterTest, PointsSnapToTheGridUnlessShiftIsHeld)
{
    const QPointF at(303.7, 311.2);
    moveTo(at);
    EXPECT_EQ(painter().anchorDot().pos(), scene().snapPoint(at, Qt::NoModifier));
    moveTo(at, Qt::ShiftModifier);
    EXPECT_EQ(painter().anchorDot().pos(), at);
}

TEST_F(SpacePainterTest, PensAndLayersOfThePreview)
{
    const auto& item = painter().rectangleItem();
    EXPECT_EQ(item.solidPen().style(), Qt::SolidLine);
    EXPECT_EQ(item.solidPen().color(), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(item.dottedPen().style(), Qt::DotLine);
    EXPECT_EQ(item.dottedPen().color(), QApplication::palette().color(QPalette::Text));
    EXPECT_TRUE(item.solidPen().isCosmetic());
    EXPECT_EQ(item.solidPen().widthF(), 2);
    EXPECT_EQ(item.zValue(), 8);
    EXPECT_EQ(painter().outlineItem().zValue(), 8);
    EXPECT_EQ(painter().rubberLineItem().zValue(), 8);
    EXPECT_EQ(painter().anchorDot().zValue(), 9);
    EXPECT_EQ(painter().endDot().zValue(), 9);
}

TEST_F(SpacePainterTest, LeavingThePainterTakesTheAnchorOffTheScene)
{
    moveTo(QPointF(300, 300));
    EXPECT_EQ(painter().anchorDot().scene(), &scene());
    post<ExitCurrentModeEvent>();
    EXPECT_EQ(painter().state(), SpacePainter::Inactive);
    EXPECT_EQ(painter().anchorDot().scene(), nullptr);
}

} // namespace

// Crossing agrees with Boost.Geometry's segment intersection once the shared end points are set
// aside.
TEST(SegmentsCross, AgreesWithBoostGeometryApartFromEndPoints)
{
    namespace bg = boost::geometry;
    using Point = bg::model::d2::point_xy<double>;
    using Segment = bg::model::segment<Point>;
    struct Case
    {
        QLineF a, b;
        bool touchAtEndPoint;
    };
    const Case cases[] = {
        {QLineF(0, 0, 10, 10), QLineF(0, 10, 10, 0), false}, // an X
        {QLineF(0, 0, 10, 0), QLineF(10, 0, 10, 10), true},  // a shared corner
        {QLineF(0, 0, 10, 0), QLineF(5, 0, 5, 10), true},    // a T on an end point of b
        {QLineF(0, 0, 10, 0), QLineF(0, 5, 10, 5), false},   // parallel
        {QLineF(0, 0, 10, 0), QLineF(11, -5, 11, 5), false}, // beyond the end
        {QLineF(0, 0, 4, 4), QLineF(10, 0, 6, 4), false},    // lines meet, segments do not
    };
    for (const Case& c : cases) {
        const Segment a(Point(c.a.x1(), c.a.y1()), Point(c.a.x2(), c.a.y2()));
        const Segment b(Point(c.b.x1(), c.b.y1()), Point(c.b.x2(), c.b.y2()));
        const bool boostMeets = bg::intersects(a, b);
        EXPECT_EQ(segmentsCross(c.a, c.b), boostMeets && !c.touchAtEndPoint)
            << c.a.x1() << "," << c.a.y1() << " " << c.b.x1() << "," << c.b.y1();
    }
}
