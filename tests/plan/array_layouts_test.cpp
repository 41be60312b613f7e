// The array tool's layout interfaces turn creation drags, edge drags and knob turns into the
// property values of the array, with the handle tolerances fixed in screen pixels.
#include "array_tool_model_double.h"

#include "plan/array_creation_tool_undo_framework.h"
#include "plan/array_preview.h"
#include "plan/array_rotation_handle.h"
#include "plan/circular_array_creation_tool_interface.h"
#include "plan/rectangular_array_creation_tool_interface.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace ArrayToolTest {

class ArrayLayoutsTest : public ::testing::Test
{
protected:
    ArrayLayoutsTest()
    {
        rectangle.setModel(&model);
        registerFixtureArrayMetaTypes();
    }
    ~ArrayLayoutsTest() override
    {
        rectangle.setModel(nullptr);
        circle.setModel(nullptr);
        EngineServiceFactories::clearAll();
    }

    static void send(ArrayCreationToolInterface& layout, QEvent::Type type, const QPointF& at,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButtonDownScenePos(Qt::LeftButton, at);
        event.setButton(Qt::LeftButton);
        event.setModifiers(modifiers);
        if (type == QEvent::GraphicsSceneMousePress)
            layout.mousePress(&event);
        else if (type == QEvent::GraphicsSceneMouseMove)
            layout.mouseMove(&event);
        else
            layout.mouseRelease(&event);
    }
    static void move(ArrayCreationToolInterface& layout, const QPointF& at,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(layout, QEvent::GraphicsSceneMouseMove, at, modifiers);
    }
    static void drag(ArrayCreationToolInterface& layout, const QPointF& from, const QPointF& to,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(layout, QEvent::GraphicsSceneMousePress, from, modifiers);
        move(layout, to, modifiers);
        send(layout, QEvent::GraphicsSceneMouseRelease, to, modifiers);
    }

    // A grid of columns by rows of 100 mm fixtures centred on the point, at rest.
    void placeGrid(const QPointF& centre, int columns, int rows)
    {
        model.applyValues({{FixtureArray::LocalPositionKey, centre},
                           {FixtureArray::SizeKey, QSize(columns, rows)}});
        model.batches = 0;
    }

    std::unique_ptr<TovikAppEngine> engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    ArrayModelDouble model;
    ArrayPreview preview;
    ArrayRotationHandle handle;
    ArrayCreationToolUndoFramework undo{*engine};
    RectangularArrayCreationToolInterface rectangle{*engine, preview, handle, undo};
    CircularArrayCreationToolInterface circle{*engine, preview, handle, undo};
};

TEST_F(ArrayLayoutsTest, CreationDragPicksCellsCornerDirectionRadiusAndCentre)
{
    const QPointF press(1000, 500);
    rectangle.begin(press);
    EXPECT_EQ(rectangle.mode(), ArrayCreationToolInterface::Creating);
    EXPECT_EQ(rectangle.cursorShape(), Qt::BlankCursor);
    move(rectangle, press + QPointF(40, 5));
    EXPECT_EQ(model.batches, 0) << "a move inside the first cell changes nothing";

    move(rectangle, press + QPointF(250, 10));
    EXPECT_EQ(model.batches, 1);
    EXPECT_EQ(model.value(FixtureArray::SizeKey).toSize(), QSize(3, 1));
    EXPECT_EQ(model.value(FixtureArray::StartCornerKey).toInt(), 6);
    EXPECT_EQ(model.value(FixtureArray::DirectionKey).toInt(), FixtureArray::HorizontalSnake);
    // (100 / tanf(pi / 3) + 100) / 2 with the single-precision tangent, as libm's tanf gives it.
    EXPECT_DOUBLE_EQ(model.value(FixtureArray::RadiusKey).toDouble(), 78.86751199078068);
    EXPECT_EQ(model.value(FixtureArray::GlobalPositionKey).toPointF(), press + QPointF(100, 0));
    EXPECT_TRUE(preview.resizeCursor.isVisible());

    move(rectangle, press + QPointF(260, 20));
    EXPECT_EQ(model.batches, 1) << "the same cell again";
    send(rectangle, QEvent::GraphicsSceneMouseRelease, press + QPointF(260, 20));
    EXPECT_EQ(rectangle.mode(), ArrayCreationToolInterface::Idle);
}

TEST_F(ArrayLayoutsTest, CreationDragStartCornerIsAtThePressAndNumberingFollowsTheLongerSide)
{
    struct Case
    {
        int i, j, corner, direction;
    };
    const Case cases[] = {{0, 0, 3, 0},  {2, 3, 3, 1},   {3, 2, 3, 0},  {2, -3, 6, 1},
                          {3, -1, 6, 0}, {-2, 3, 9, 1},  {-3, 1, 9, 0}, {-1, -3, 12, 1},
                          {-3, -1, 12, 0}, {0, 2, 9, 1}, {0, -2, 12, 1}};
    for (const Case& c : cases) {
        const auto [corner, direction] =
            RectangularArrayCreationToolInterface::cornerAndDirection(c.i, c.j);
        EXPECT_EQ(corner, c.corner) << c.i << ", " << c.j;
        EXPECT_EQ(direction, c.direction) << c.i << ", " << c.j;
    }
}

TEST_F(ArrayLayoutsTest, KnobTurnsSnapToFiveDegreesUnlessShiftIsHeld)
{
    placeGrid(QPointF(500, 500), 3, 2);
    rectangle.setScale(1.0);
    const QPointF knob = handle.knobCircle().boundingRect().center();
    ASSERT_TRUE(handle.knobContains(knob));
    const double sixDegrees = 6 * M_PI / 180;
    const QPointF target(500 - 100 * std::sin(sixDegrees), 500 - 100 * std::cos(sixDegrees));

    drag(rectangle, knob, target);
    EXPECT_EQ(model.value(FixtureArray::AngleKey).toInt(), 355);
    EXPECT_EQ(rectangle.mode(), ArrayCreationToolInterface::Idle);

    model.applyValue(FixtureArray::AngleKey, 0);
    drag(rectangle, handle.knobCircle().boundingRect().center(), target, Qt::ShiftModifier);
    EXPECT_EQ(model.value(FixtureArray::AngleKey).toInt(), 354);
}

TEST_F(ArrayLayoutsTest, EdgeDragsResizeByWholeCellsKeepingTheOppositeSide)
{
    placeGrid(QPointF(500, 500), 3, 2);
    // The grid spans 350 to 650; its left edge is at x = 350.
    drag(rectangle, QPointF(350, 500), QPointF(250, 500));
    EXPECT_EQ(model.value(FixtureArray::SizeKey).toSize(), QSize(4, 2));
    EXPECT_EQ(model.value(FixtureArray::GlobalPositionKey).toPointF(), QPointF(450, 500));

    // Past the right edge one column stays.
    drag(rectangle, QPointF(250, 500), QPointF(900, 500));
    EXPECT_EQ(model.value(FixtureArray::SizeKey).toSize().width(), 1);
}

TEST_F(ArrayLayoutsTest, HandleTolerancesAreScreenPixelsAtAnyZoom)
{
    placeGrid(QPointF(500, 500), 3, 2);
    for (const double zoom : {1.0, 4.0}) {
        rectangle.setScale(zoom);
        EXPECT_EQ(rectangle.handleAt(QPointF(350 - 2.9 / zoom, 500)), Zelkor::LeftEdge) << zoom;
        EXPECT_EQ(rectangle.handleAt(QPointF(350 - 3.1 / zoom, 500)), 0) << zoom;
        EXPECT_EQ(rectangle.handleAt(QPointF(650, 400)), Zelkor::RightEdge | Zelkor::TopEdge);
    }
    rectangle.setModel(nullptr);
    circle.setModel(&model);
    model.applyValue(FixtureArray::RadiusKey, 200.0);
    for (const double zoom : {1.0, 2.0}) {
        circle.setScale(zoom);
        EXPECT_EQ(circle.handleAt(QPointF(500 + 200 + 9.9 / zoom, 500)), 15) << zoom;
        EXPECT_EQ(circle.handleAt(QPointF(500 + 200 + 10.1 / zoom, 500)), 0) << zoom;
    }
}

TEST_F(ArrayLayoutsTest, CircleDragNearerThanHalfAFixtureIsRefusedWhole)
{
    rectangle.setModel(nullptr);
    circle.setModel(&model);
    model.applyValue(FixtureArray::ShapeKey, int(FixtureArray::Circle));
    model.applyValue(FixtureArray::DirectionKey, int(FixtureArray::Clockwise));
    const QPointF centre(500, 500);
    model.applyValue(FixtureArray::LocalPositionKey, centre);
    circle.begin(centre);
    move(circle, centre + QPointF(300, 0));
    const double radius = model.value(FixtureArray::RadiusKey).toDouble();
    const int count = model.value(FixtureArray::WidthKey).toInt();
    EXPECT_DOUBLE_EQ(radius, 300);
    EXPECT_EQ(count, int(std::lround(3.1415927410125732 / std::atan(50.0 / 250.0))));
    move(circle, centre - QPointF(200, 0));
    EXPECT_EQ(model.value(FixtureArray::DirectionKey).toInt(), FixtureArray::Anticlockwise);

    move(circle, centre + QPointF(40, 0));
    EXPECT_DOUBLE_EQ(model.value(FixtureArray::RadiusKey).toDouble(), 200);
    EXPECT_EQ(model.value(FixtureArray::DirectionKey).toInt(), FixtureArray::Anticlockwise);
}

TEST_F(ArrayLayoutsTest, HoverShowsTheCursorOfWhatLiesUnderThePointer)
{
    placeGrid(QPointF(500, 500), 3, 2);
    rectangle.hover(QPointF(420, 520));
    EXPECT_TRUE(rectangle.isCursorSet());
    EXPECT_EQ(rectangle.cursorShape(), Qt::SizeAllCursor);
    rectangle.hover(QPointF(650, 520));
    EXPECT_EQ(rectangle.cursorShape(), Qt::BlankCursor);
    EXPECT_TRUE(preview.resizeCursor.isVisible());
    rectangle.hover(QPointF(900, 900));
    EXPECT_FALSE(rectangle.isCursorSet());
    EXPECT_FALSE(preview.resizeCursor.isVisible());
}

TEST_F(ArrayLayoutsTest, ReportedRegionCoversTheOldAndTheNewArea)
{
    placeGrid(QPointF(500, 500), 1, 1);
    QSignalSpy regions(&rectangle, &ArrayCreationToolInterface::regionChanged);
    placeGrid(QPointF(2000, 500), 1, 1);
    ASSERT_FALSE(regions.isEmpty());
    const QRect last = regions.last().at(0).toRect();
    EXPECT_TRUE(last.contains(QPoint(500, 500)));
    EXPECT_TRUE(last.contains(QPoint(2000, 500)));
}

TEST(ArrayRotationHandle, KnobFollowsTheAngleAndKeepsItsScreenSize)
{
    ArrayRotationHandle handle;
    handle.moveTo(QPointF(100, 100));
    // Size 25: the knob's centre lies 31.25 above the centre.
    EXPECT_TRUE(handle.knobContains(QPointF(100, 100 - 31.25)));
    EXPECT_FALSE(handle.knobContains(QPointF(100, 100 + 31.25)));
    handle.setAngle(90);
    EXPECT_TRUE(handle.knobContains(QPointF(100 + 31.25, 100)));
    EXPECT_TRUE(handle.boundingRegion().contains(QPoint(130, 100)));
    handle.setScale(2);
    EXPECT_FALSE(handle.knobContains(QPointF(100 + 31.25, 100)));
    EXPECT_TRUE(handle.knobContains(QPointF(100 + 15.625, 100)));
    EXPECT_NEAR(handle.marker().boundingRect().width(), 12.5, 1e-9);
}

} // namespace ArrayToolTest
