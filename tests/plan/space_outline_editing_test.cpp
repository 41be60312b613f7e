// Space outline editing on the canvas of a real engine: the edit handles of a selected space
// while space editing is on, corner and edge drags with mouse events ending in one undo step or
// snapping back, and corners added on an edge through the space editor's seam.
#include "canvas_input_test.h"
#include "canvas_tool_doubles.h"

#include "plan/edge_handle.h"
#include "plan/tovik_plan_space_edit_handle.h"
#include "plan/vertex_handle.h"

#include "commands/set_space_shape_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/geometry_cache.h"

#include "operations/space_geometry.h"

#include "model/layout.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <limits>

namespace TovikPlanSceneTest {

namespace {

// A space editor that asks the space items for the insertion point as the real one does and
// inserts the corner with a shape command before dragging it.
class RecordingSpaceEditor : public QObject, public SpaceEditorCanvasTool
{
public:
    bool isDragging() const override { return false; }
    bool isDropAllowed() const override { return false; }
    void startDrag(const bitvector&, const QPointF&) override {}
    void dragTo(const QPointF&, Qt::KeyboardModifiers) override {}
    void endDrag(const QPointF&, Qt::KeyboardModifiers) override {}
    bool cancelDrag() override { return false; }
    void removeInsertionMarker() override {}
    bool findInsertionPoint(const QPointF& point, const std::vector<TovikPlanSpaceItem*>& items,
                            double viewScale) override
    {
        ++queries;
        found = nullptr;
        for (TovikPlanSpaceItem* item : items) {
            QPointF at = item->mapFromScene(point);
            if (item->findEdgeForNewVertex(at, corner, viewScale)) {
                found = item;
                insertAt = at;
                return true;
            }
        }
        return false;
    }
    void tryAddVertex(const std::function<void(VertexHandle*)>& started) override
    {
        if (!found || !engine)
            return;
        QPolygonF outline = found->polygon();
        outline.insert(corner, insertAt);
        const auto id = std::uint32_t(found->objectId());
        auto command = std::make_unique<SetSpaceShapeCommand>(
            SetSpaceShapeCommand::Outlines{{id, outline}}, SetSpaceShapeCommand::Positions{},
            QStringLiteral("Add Space Vertex"));
        if (!engineUndoManager(*engine)->push(command))
            return;
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
        TovikPlanSpaceItem* item = enginePlanScene(*engine)->spaceItem(id);
        started(item->beginNewVertexDrag(corner, found->mapToScene(insertAt),
                                         *engineGeometryCache(*engine)));
    }

    TovikAppEngine* engine = nullptr;
    TovikPlanSpaceItem* found = nullptr;
    QPointF insertAt;
    int corner = 0;
    int queries = 0;
};

} // namespace

class SpaceOutlineEditingTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        registerUndoEngineServices();
        EngineServiceFactories::set(SpaceEditorCanvasTool::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<ObjectService<RecordingSpaceEditor>>();
            editor = &service->held;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    // Beside the plan of the other canvas tests: an empty square (space 3, 200 mm at (600, 100))
    // and an empty right triangle (space 4 at (600, 500)), both in the root space.
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildCanvas();
        editor->engine = engine.get();
        edit([] {
            addSpace(3, 0, QPointF(600, 100), QRectF(0, 0, 200, 200), red);
            auto triangle = Archive::ObjectPtr<Space>::create();
            triangle->setOutline(QPolygonF({{0, 0}, {200, 0}, {0, 200}, {0, 0}}));
            triangle->setLocation(SpaceLocation(0, QPointF(600, 500)));
            triangle->setColour(red);
            Archive::ObjectId id = 4;
            Archive::addObject(45, id, triangle);
        });
    }

    void startEditing(Archive::ObjectId spaceId)
    {
        selection().selectSpace(spaceId, 5);
        post<ActivateSpaceEditorEvent>();
    }

    QUndoStack& undoStack() { return engineUndoManager(*engine)->projectStack(); }
    QString lastUndoText() { return undoStack().text(undoStack().count() - 1); }

    // The stored outline in the parent space's coordinates.
    QPolygonF stored(Archive::ObjectId spaceId)
    {
        const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
        return space ? PendaxOperations::spacePolygon(*space).translated(
                           space->getLocation().position)
                     : QPolygonF();
    }

    // Press, move in two steps and release, as a person drags; the changes come back through
    // the engine's flush.
    void drag(const QPointF& from, const QPointF& to,
              Qt::KeyboardModifiers modifiers = Qt::ShiftModifier)
    {
        press(from, modifiers);
        moveTo((from + to) / 2, modifiers);
        moveTo(to, modifiers);
        release(to, modifiers);
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }

    RecordingSpaceEditor* editor = nullptr;
};

TEST_F(SpaceOutlineEditingTest, HandlesShowOnASelectedSpaceWhileEditing)
{
    TovikPlanSpaceItem* item = scene().spaceItem(3);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->handles().size(), 8u);
    selection().selectSpace(3, 5);
    for (const auto& handle : item->handles())
        EXPECT_FALSE(handle->graphicsItem()->isVisible()) << "editing is off";
    post<ActivateSpaceEditorEvent>();
    for (std::size_t at = 0; at < item->handles().size(); ++at) {
        QGraphicsItem* shape = item->handles()[at]->graphicsItem();
        EXPECT_TRUE(shape->isVisible());
        EXPECT_EQ(shape->type(), 65542);
        EXPECT_EQ(shape->zValue(), at % 2 ? 6 : 5);
        EXPECT_TRUE(shape->flags() & QGraphicsItem::ItemIgnoresTransformations);
        EXPECT_EQ(shape->parentItem(), item);
    }
    EXPECT_EQ(static_cast<VertexHandle*>(item->handles()[1].get())->rect(), QRectF(-6, -6, 12, 12));
    EXPECT_EQ(item->handles()[3]->graphicsItem()->pos(), QPointF(200, 0));
    EXPECT_EQ(item->handles()[2]->graphicsItem()->pos(), QPointF(200, 100));
    EXPECT_EQ(item->handles()[2]->graphicsItem()->rotation(), -180) << "90 - 270";
    selection().selectSpace(1, 5);
    for (const auto& handle : item->handles())
        EXPECT_FALSE(handle->graphicsItem()->isVisible()) << "deselected";
    EXPECT_TRUE(scene().spaceItem(0)->handles().empty()) << "the root space has none";
}

TEST_F(SpaceOutlineEditingTest, ACornerDragIsOneUndoStep)
{
    startEditing(3);
    const int before = undoStack().count();
    drag(QPointF(800, 300), QPointF(830, 340));
    ASSERT_EQ(undoStack().count(), before + 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Move Space Vertex"));
    EXPECT_EQ(stored(3).boundingRect(), QRectF(600, 100, 230, 240));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);
    EXPECT_EQ(scene().currentEditHandle(), nullptr);
}

TEST_F(SpaceOutlineEditingTest, ACornerDroppedOnANeighbourGoes)
{
    struct Case
    {
        QPointF corner, dropAt;
    };
    // Corner 2 onto corner 1, corner 0 onto corner 1 and onto the last corner.
    const Case cases[] = {
        {{800, 300}, {803, 102}}, {{600, 100}, {797, 101}}, {{600, 100}, {601, 298}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corner.x() << "," << c.corner.y());
        startEditing(3);
        drag(c.corner, c.dropAt);
        EXPECT_EQ(lastUndoText(), QStringLiteral("Remove Space Vertex"));
        EXPECT_EQ(stored(3).size(), 4) << "three corners, closed";
        EXPECT_EQ(scene().spaceItem(3)->handles().size(), 6u);
        undoStack().undo();
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
        ASSERT_EQ(stored(3).size(), 5);
    }
}

TEST_F(SpaceOutlineEditingTest, ATriangleKeepsItsCorners)
{
    startEditing(4);
    const QPolygonF outline = stored(4);
    const int before = undoStack().count();
    press(QPointF(800, 500), Qt::ShiftModifier);
    moveTo(QPointF(700, 500), Qt::ShiftModifier);
    moveTo(QPointF(603, 501), Qt::ShiftModifier);
    ASSERT_TRUE(scene().currentEditHandle());
    EXPECT_FALSE(scene().currentEditHandle()->isDragAccepted());
    release(QPointF(603, 501), Qt::ShiftModifier);
    EXPECT_EQ(undoStack().count(), before);
    EXPECT_EQ(stored(4), outline);
    EXPECT_EQ(scene().spaceItem(4)->polygon().translated(600, 500), outline) << "snapped back";
}

TEST_F(SpaceOutlineEditingTest, ANewCornerIsNotRemovedByItsOwnDrag)
{
    startEditing(3);
    TovikPlanSpaceItem* item = scene().spaceItem(3);
    GeometryCache& geometry = *engineGeometryCache(*engine);
    TovikPlanSpaceEditHandle* handle = item->beginNewVertexDrag(1, QPointF(800, 100), geometry);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->isNewCorner());
    handle->dragMove(QPointF(803, 297), Qt::ShiftModifier, geometry, 1);
    EXPECT_FALSE(handle->isDragAccepted()) << "within a handle of corner 2";
    handle->dragMove(QPointF(803, 150), Qt::ShiftModifier, geometry, 1);
    EXPECT_TRUE(handle->isDragAccepted());
    handle->cancelDrag();
    EXPECT_EQ(item->polygon().translated(600, 100), stored(3));
}

TEST_F(SpaceOutlineEditingTest, EdgesMoveAlongTheirNormal)
{
    struct Case
    {
        Archive::ObjectId space;
        QPointF handle, to;
        QRectF bounds;
    };
    const Case cases[] = {
        // The top edge moves only vertically.
        {3, {700, 100}, {717, 80}, {600, 80, 200, 220}},
        // The right edge only horizontally.
        {3, {800, 200}, {830, 260}, {600, 100, 230, 200}},
        // The last edge (corner 3 back to corner 0) keeps the outline closed.
        {3, {600, 200}, {590, 150}, {590, 100, 210, 200}},
        // The oblique edge of the triangle along its normal, by (10, 0) · n = (5, 5).
        {4, {700, 600}, {710, 600}, {600, 500, 205, 205}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handle.x() << "," << c.handle.y());
        startEditing(c.space);
        drag(c.handle, c.to);
        EXPECT_EQ(lastUndoText(), QStringLiteral("Move Space Edge"));
        const QPolygonF outline = stored(c.space);
        EXPECT_EQ(outline.boundingRect(), c.bounds);
        EXPECT_EQ(outline.first(), outline.last());
        undoStack().undo();
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }
}

TEST_F(SpaceOutlineEditingTest, AnEdgeLeavingAFixtureSnapsBack)
{
    // Fixture A lies 20 mm below the top edge of space 1.
    startEditing(1);
    const QPolygonF outline = stored(1);
    const int before = undoStack().count();
    press(QPointF(300, 100), Qt::ShiftModifier);
    moveTo(QPointF(300, 160), Qt::ShiftModifier);
    ASSERT_TRUE(scene().currentEditHandle());
    EXPECT_FALSE(scene().currentEditHandle()->isDragAccepted());
    release(QPointF(300, 160), Qt::ShiftModifier);
    EXPECT_EQ(undoStack().count(), before);
    EXPECT_EQ(scene().spaceItem(1)->polygon().translated(100, 100), outline);
}

TEST_F(SpaceOutlineEditingTest, APressAndReleaseOnACornerPushesNothing)
{
    edit([] { Archive::ObjectPtr<Layout>::edit(0)->setGridSpacing(100); });
    startEditing(3);
    ASSERT_EQ(scene().snapPoint(QPointF(800, 300), Qt::NoModifier), QPointF(800, 300))
        << "on the grid";
    const int before = undoStack().count();
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        press(QPointF(800, 300), modifiers);
        EXPECT_EQ(scene().interactionState(), TovikPlanScene::DraggingHandle);
        release(QPointF(800, 300), modifiers);
    }
    EXPECT_EQ(undoStack().count(), before);
}

TEST_F(SpaceOutlineEditingTest, EscapeRestoresTheOutline)
{
    startEditing(3);
    press(QPointF(800, 300), Qt::ShiftModifier);
    moveTo(QPointF(850, 350), Qt::ShiftModifier);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);
    EXPECT_EQ(scene().spaceItem(3)->polygon().translated(600, 100), stored(3));
}

TEST_F(SpaceOutlineEditingTest, HoveringAnEdgeOffersACornerOnlyWhileEditing)
{
    selection().selectSpace(3, 5);
    moveTo(QPointF(650, 102));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select) << "editing is off";
    post<ActivateSpaceEditorEvent>();
    moveTo(QPointF(650, 102));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::OverSpaceOutline);
    moveTo(QPointF(650, 150));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select) << "inside, off the edge";
    moveTo(QPointF(700, 102));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select) << "on the edge's handle";
    moveTo(QPointF(650, 498));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select) << "a space not selected";
}

TEST_F(SpaceOutlineEditingTest, AnAddedCornerEndsAtTheRelease)
{
    startEditing(3);
    moveTo(QPointF(650, 102));
    ASSERT_EQ(scene().interactionState(), TovikPlanScene::OverSpaceOutline);
    const int before = undoStack().count();
    press(QPointF(650, 102), Qt::ShiftModifier);
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::DraggingHandle);
    moveTo(QPointF(650, 80), Qt::ShiftModifier);
    moveTo(QPointF(660, 60), Qt::ShiftModifier);
    release(QPointF(660, 60), Qt::ShiftModifier);
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(undoStack().count(), before + 2) << "added, then moved";
    const QPolygonF outline = stored(3);
    ASSERT_EQ(outline.size(), 6);
    EXPECT_TRUE(outline.contains(QPointF(660, 60)));
}

// A stored outline with a repeated point has a zero-length edge: its drag steps and steps by a
// non-finite offset are refused, and nothing crashes.
TEST_F(SpaceOutlineEditingTest, DegenerateDragsAreRefused)
{
    edit([] {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF({{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
        space->setLocation(SpaceLocation(0, QPointF(300, 600)));
        Archive::ObjectId id = 5;
        Archive::addObject(45, id, space);
    });
    TovikPlanSpaceItem* item = scene().spaceItem(5);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->polygon().size(), 6);
    startEditing(5);
    TovikPlanSpaceEditHandle& zeroEdge = *item->handles()[2];
    EXPECT_FALSE(zeroEdge.applyDrag(QPointF(0, 10), Qt::ShiftModifier, 1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const QPointF& offset : {QPointF(nan, 0), QPointF(0, inf)}) {
        EXPECT_FALSE(item->handles()[0]->applyDrag(offset, Qt::ShiftModifier, 1));
        EXPECT_FALSE(item->handles()[1]->applyDrag(offset, Qt::ShiftModifier, 1));
    }
    QPointF at = item->mapFromScene(QPointF(400, 620));
    int edge = -1;
    EXPECT_TRUE(item->findEdgeForNewVertex(at, edge, 1));
    EXPECT_EQ(edge, 3) << "past the zero-length edge";
}

// Mouse events sent to a view's viewport, as a person drags: a corner, then an edge.
TEST_F(SpaceOutlineEditingTest, AViewDragsACornerAndAnEdge)
{
    QGraphicsView view(&scene());
    view.resize(1100, 900);
    view.setTransformationAnchor(QGraphicsView::NoAnchor);
    view.show();
    QCoreApplication::processEvents();
    startEditing(3);
    auto dragInView = [&](const QPointF& from, const QPointF& to) {
        QWidget* viewport = view.viewport();
        const QPoint start = view.mapFromScene(from);
        const QPoint end = view.mapFromScene(to);
        auto send = [viewport](QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                               Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons,
                              Qt::ShiftModifier);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, start + (end - start) * step / 4, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    };
    const QPointF corner = scene().spaceItem(3)->mapToScene(QPointF(200, 200));
    dragInView(corner, corner + QPointF(20, 40));
    EXPECT_EQ(lastUndoText(), QStringLiteral("Move Space Vertex"));
    const QRectF afterCorner = stored(3).boundingRect();
    EXPECT_NEAR(afterCorner.right(), 820, 1.5);
    EXPECT_NEAR(afterCorner.bottom(), 340, 1.5);
    // The left edge, from (0, 0) at (600, 100) down to (0, 200).
    dragInView(QPointF(600, 200), QPointF(580, 230));
    EXPECT_EQ(lastUndoText(), QStringLiteral("Move Space Edge"));
    EXPECT_NEAR(stored(3).boundingRect().left(), 580, 1.5);
}

} // namespace TovikPlanSceneTest
