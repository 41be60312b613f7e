// The space editor on the canvas of a real engine: moving sibling spaces as one command, a
// refused placement, the end of a drag in every way, and the edges that offer a new corner.
#include "canvas_input_test.h"

#include "plan/plan_editor_engine_services.h"
#include "plan/space_editor.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/space_editor_access.h"

#include "model/space.h"

#include "zelkor_core/run_on_main_event.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace TovikPlanSceneTest;

namespace {

// Runs the posted callables as the application object does; the test application is a plain one.
class RunOnMainFilter : public QObject
{
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver != QCoreApplication::instance() ||
            event->type() != RunOnMainEvent::eventType())
            return false;
        static_cast<RunOnMainEvent*>(event)->run();
        return true;
    }
};

class SpaceEditorTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        registerUndoEngineServices();
        registerPlanEditorEngineServices();
    }

    // Beside the plan of the canvas tests: space 3, 200 mm square at (600, 100) in the root.
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildCanvas();
        edit([] { addSpace(3, 0, QPointF(600, 100), QRectF(0, 0, 200, 200), red); });
    }

    void startEditing(Archive::ObjectId spaceId)
    {
        selection().selectSpace(spaceId, 5);
        post<ActivateSpaceEditorEvent>();
    }
    SpaceEditor& editor() { return *engineSpaceEditor(*engine); }
    QUndoStack& projectStack() { return engineUndoManager(*engine)->projectStack(); }
    static bitvector spaces(std::initializer_list<int> ids)
    {
        bitvector bits(64);
        for (int id : ids)
            bits.set(std::size_t(id));
        return bits;
    }
    static QPointF storedPosition(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Space>::find(id)->getLocation().position;
    }
    void settle()
    {
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }
};

TEST_F(SpaceEditorTest, DraggingTwoSiblingsMovesThemWithTheirContentsAsOneCommand)
{
    const QPointF fixtureBefore = instanceAt(instanceA);
    QSignalSpy ended(&editor(), &SpaceEditor::dragEnded);
    editor().startDrag(spaces({1, 3}), QPointF(300, 300));
    editor().dragTo(QPointF(337, 341), Qt::ShiftModifier);
    EXPECT_TRUE(editor().isDropAllowed());
    EXPECT_EQ(scene().spaceItem(1)->pos(), QPointF(137, 141));
    EXPECT_EQ(instanceAt(instanceA), fixtureBefore + QPointF(37, 41));
    editor().endDrag(QPointF(337, 341), Qt::ShiftModifier);
    settle();

    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Set Space Position"));
    EXPECT_EQ(storedPosition(1), QPointF(137, 141));
    EXPECT_EQ(storedPosition(3), QPointF(637, 141));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(editor().isDragging());
}

TEST_F(SpaceEditorTest, WithoutShiftTheSpacesMoveInWholeGridSteps)
{
    editor().startDrag(spaces({3}), QPointF(700, 200));
    editor().dragTo(QPointF(737, 241), Qt::NoModifier);
    const QPointF moved = scene().spaceItem(3)->pos() - QPointF(600, 100);
    EXPECT_EQ(moved, scene().snapPoint(QPointF(37, 41), Qt::NoModifier));
    editor().cancelDrag();
}

TEST_F(SpaceEditorTest, AnInvalidDropMakesNoCommandAndTheItemsReturn)
{
    QSignalSpy ended(&editor(), &SpaceEditor::dragEnded);
    editor().startDrag(spaces({3}), QPointF(700, 200));
    editor().dragTo(QPointF(1000, 200), Qt::ShiftModifier);
    EXPECT_FALSE(editor().isDropAllowed());
    editor().endDrag(QPointF(1000, 200), Qt::ShiftModifier);
    settle();
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(scene().spaceItem(3)->pos(), QPointF(600, 100));
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(SpaceEditorTest, EveryWayOutOfADragAnnouncesItsEnd)
{
    QSignalSpy ended(&editor(), &SpaceEditor::dragEnded);
    EXPECT_FALSE(editor().cancelDrag());
    EXPECT_EQ(ended.count(), 1);

    editor().startDrag(spaces({3}), QPointF(700, 200));
    editor().dragTo(QPointF(720, 200), Qt::ShiftModifier);
    // Removing another space leaves the drag alone; removing the dragged one ends it.
    SpaceEditorAccess::notifySpacesRemoved(*engine, spaces({2}));
    EXPECT_TRUE(editor().isDragging());
    SpaceEditorAccess::notifySpacesRemoved(*engine, spaces({3}));
    EXPECT_FALSE(editor().isDragging());
    EXPECT_EQ(ended.count(), 2);
    EXPECT_EQ(scene().spaceItem(3)->pos(), QPointF(600, 100));

    // A set whose lowest space does not exist starts nothing, and its end says nothing.
    editor().startDrag(spaces({40}), QPointF(700, 200));
    EXPECT_FALSE(editor().isDragging());
    editor().endDrag(QPointF(720, 200), Qt::ShiftModifier);
    EXPECT_EQ(ended.count(), 2);
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(SpaceEditorTest, TheCanvasLeavesItsSpaceMoveWheneverTheDragEnds)
{
    startEditing(3);
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_TRUE(editor().isActive());
    // A press on the selected space, then a drag past the threshold.
    press(QPointF(700, 200), Qt::ShiftModifier);
    EXPECT_EQ(scene().interactionState(), int(TovikPlanScene::SpacePressed));
    moveTo(QPointF(730, 200), Qt::ShiftModifier);
    ASSERT_EQ(scene().interactionState(), int(TovikPlanScene::MovingSpaces));
    ASSERT_TRUE(editor().isDragging());
    // The dragged space goes: the drag ends and the canvas is idle, so the button moving on
    // moves nothing.
    SpaceEditorAccess::notifySpacesRemoved(*engine, spaces({3}));
    EXPECT_EQ(scene().interactionState(), int(TovikPlanScene::Select));
    moveTo(QPointF(760, 200), Qt::ShiftModifier);
    release(QPointF(760, 200), Qt::ShiftModifier);
    EXPECT_EQ(scene().spaceItem(3)->pos(), QPointF(600, 100));
    EXPECT_EQ(projectStack().count(), 0);

    // A press that never became a drag ends with the editor's cancel as well.
    press(QPointF(700, 200), Qt::ShiftModifier);
    ASSERT_EQ(scene().interactionState(), int(TovikPlanScene::SpacePressed));
    EXPECT_FALSE(editor().cancelDrag());
    EXPECT_EQ(scene().interactionState(), int(TovikPlanScene::Select));
}

TEST_F(SpaceEditorTest, TheSelectedRootSpaceStaysAndADragOnItRunsTheBand)
{
    // A click on a free part of the plan selects the root space; the next drag there must not
    // carry the whole plan away from the fixtures drawn in its sub-spaces.
    startEditing(0);
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_TRUE(editor().isActive());
    const QPointF fixtureBefore = instanceAt(instanceA);
    press(QPointF(700, 600));
    EXPECT_NE(scene().interactionState(), int(TovikPlanScene::SpacePressed));
    moveTo(QPointF(760, 650));
    moveTo(QPointF(900, 780));
    EXPECT_FALSE(editor().isDragging());
    release(QPointF(900, 780));
    settle();

    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(storedPosition(0), QPointF());
    EXPECT_EQ(scene().spaceItem(0)->pos(), QPointF());
    EXPECT_EQ(scene().spaceItem(1)->scenePos(), QPointF(100, 100));
    EXPECT_EQ(instanceAt(instanceA), fixtureBefore);
    EXPECT_EQ(selectedIds(4), std::vector<Archive::ObjectId>{instanceC}) << "the band's catch";
}

TEST_F(SpaceEditorTest, OnlyEdgesOfSpacesBelowTheRootAwayFromCornersOfferACorner)
{
    startEditing(3);
    EXPECT_TRUE(editor().isActive());
    TovikPlanSpaceItem* root = scene().spaceItem(0);
    TovikPlanSpaceItem* square = scene().spaceItem(3);
    EXPECT_FALSE(editor().findInsertionPoint(QPointF(500, 0), {root}, 1.0));
    EXPECT_TRUE(editor().findInsertionPoint(QPointF(650, 101), {root, square}, 1.0));
    EXPECT_EQ(editor().hoveredItem(), square);
    EXPECT_EQ(editor().previewDot().scene(), &scene());
    EXPECT_EQ(editor().previewDot().scenePos(), QPointF(650, 100));
    // Within 7.5 screen pixels of a corner (or of the edge handle at the middle): none.
    EXPECT_FALSE(editor().findInsertionPoint(QPointF(605, 100), {square}, 1.0));
    EXPECT_EQ(editor().hoveredItem(), nullptr);
    EXPECT_EQ(editor().previewDot().scene(), nullptr);
}

TEST_F(SpaceEditorTest, AddingACornerIsOneCommandAndHandsOverItsHandleLater)
{
    RunOnMainFilter runner;
    QCoreApplication::instance()->installEventFilter(&runner);
    startEditing(3);
    TovikPlanSpaceItem* square = scene().spaceItem(3);
    ASSERT_TRUE(editor().findInsertionPoint(QPointF(650, 101), {square}, 1.0));
    VertexHandle* handed = nullptr;
    int calls = 0;
    editor().tryAddVertex([&](VertexHandle* handle) {
        handed = handle;
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Add Space Vertex"));
    EXPECT_EQ(Archive::ConstObjectPtr<Space>::find(3)->getOutline().size(), 6u);
    EXPECT_EQ(editor().hoveredItem(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(handed, nullptr);
}

} // namespace
