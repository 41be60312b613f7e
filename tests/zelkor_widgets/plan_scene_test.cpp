// The canvas scene base: its interaction states driven by constructed scene events, the band and
// lasso, moves with bounds, axis lock and timed commits, keys, the grid and snapping.
#include "zelkor_widgets/plan_scene.h"

#include "zelkor_widgets/graphics_scene_enter_event.h"
#include "zelkor_widgets/graphics_scene_leave_event.h"

#include "zelkor_core/layer_compositor.h"

#include <QApplication>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace plan_scene_test {

struct Commit
{
    QPointF offset;
    int moveId;
    bool final;
};

// Records what the interaction asks of a canvas.
class RecordingScene : public PlanScene
{
public:
    using PlanScene::constrainDragDelta;

    std::vector<std::pair<int, int>> states;
    std::vector<int> pressCounts;
    int releases = 0;
    int moves = 0;
    std::vector<std::pair<QRectF, int>> bands;
    std::vector<Commit> commits;
    QRectF itemsRect;
    bool duplicable = false;
    bool wantTimedCommit = false;
    bool startMoveOnPress = false;
    bool acceptPress = false;
    int finishedMoves = 0;
    std::vector<QPointF> nudges;
    bool nudgeHandled = true;
    std::vector<QPointF> dragDeltas;

protected:
    void interactionStateChanged(int oldState, int newState) override
    {
        states.emplace_back(oldState, newState);
    }
    void mousePress(QGraphicsSceneMouseEvent* event, int clickCount) override
    {
        pressCounts.push_back(clickCount);
        if (acceptPress)
            event->accept();
        if (startMoveOnPress && interactionState() == Idle && event->button() == Qt::LeftButton)
            beginMove(event);
    }
    void mouseMove(QGraphicsSceneMouseEvent*) override { ++moves; }
    void mouseRelease(QGraphicsSceneMouseEvent*) override { ++releases; }
    void rubberBandSelect(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers,
                          int phase) override
    {
        bands.emplace_back(QRectF(from, to).normalized(), phase);
    }
    bool canDuplicate(Qt::KeyboardModifiers) override { return duplicable; }
    QRectF movingItemsRect() override { return itemsRect; }
    bool dragMoveBy(const QPointF& delta, Qt::KeyboardModifiers) override
    {
        dragDeltas.push_back(delta);
        return wantTimedCommit;
    }
    bool commitMove(const QPointF& offset, int moveId, bool final) override
    {
        commits.push_back({offset, moveId, final});
        return true;
    }
    void moveFinished() override { ++finishedMoves; }
    bool nudgeSelection(const QPointF& offset) override
    {
        nudges.push_back(offset);
        return nudgeHandled;
    }
};

// Sends one scene mouse event; `buttons` are those held after the event.
void mouse(QGraphicsScene& scene, QEvent::Type type, QPointF at, Qt::MouseButton button,
           Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           QPoint downScreen = QPoint(0, 0))
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setScreenPos(at.toPoint());
    event.setButton(button);
    event.setButtons(buttons);
    event.setModifiers(modifiers);
    event.setButtonDownScreenPos(Qt::LeftButton, downScreen);
    event.setButtonDownScreenPos(Qt::MiddleButton, downScreen);
    event.setButtonDownScreenPos(Qt::RightButton, downScreen);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&scene, &event);
}

void press(QGraphicsScene& scene, QPointF at, Qt::MouseButton button = Qt::LeftButton,
           Qt::MouseButtons buttons = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(scene, QEvent::GraphicsSceneMousePress, at, button, buttons ? buttons : button, modifiers,
          at.toPoint());
}

void drag(QGraphicsScene& scene, QPointF from, QPointF to,
          Qt::MouseButtons buttons = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(scene, QEvent::GraphicsSceneMouseMove, to, Qt::NoButton, buttons, modifiers,
          from.toPoint());
}

void release(QGraphicsScene& scene, QPointF at, Qt::MouseButton button = Qt::LeftButton,
             Qt::MouseButtons still = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(scene, QEvent::GraphicsSceneMouseRelease, at, button, still, modifiers);
}

bool key(QGraphicsScene& scene, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, code, modifiers);
    QCoreApplication::sendEvent(&scene, &event);
    return event.isAccepted();
}

using States = std::vector<std::pair<int, int>>;

TEST(PlanSceneBase, BandAndLassoShowTheSelectionColourWithACosmeticPen)
{
    PlanScene scene;
    const QColor colour(0x31, 0x6A, 0xC5);
    for (const QAbstractGraphicsShapeItem* item :
         {static_cast<QAbstractGraphicsShapeItem*>(scene.bandItem()),
          static_cast<QAbstractGraphicsShapeItem*>(scene.lassoItem())}) {
        EXPECT_EQ(item->pen().color(), colour);
        EXPECT_TRUE(item->pen().isCosmetic());
        EXPECT_EQ(item->pen().widthF(), 0);
        EXPECT_EQ(item->brush().color().rgb(), colour.rgb());
        EXPECT_EQ(item->brush().color().alpha(), 70);
        EXPECT_EQ(item->zValue(), std::numeric_limits<double>::max());
        EXPECT_EQ(item->scene(), nullptr);
    }
    EXPECT_EQ(scene.lassoItem()->fillRule(), Qt::WindingFill);
}

TEST(PlanSceneBase, SetInteractionStateMovesOnlyBetweenIdleAndCustomStates)
{
    RecordingScene scene;
    scene.setInteractionState(5);
    EXPECT_EQ(scene.interactionState(), 0);
    scene.forceInteractionState(2);
    scene.states.clear();
    scene.setInteractionState(0);
    EXPECT_EQ(scene.interactionState(), 2);
    EXPECT_TRUE(scene.states.empty());
    scene.forceInteractionState(0);
    scene.states.clear();
    scene.setInteractionState(130);
    scene.setInteractionState(130);
    scene.setInteractionState(0);
    EXPECT_EQ(scene.states, (States{{0, 130}, {130, 0}}));
}

TEST(PlanSceneInteraction, ADoubleClickRightBehindThePressIsIgnoredALaterOneCountsTwo)
{
    RecordingScene scene;
    scene.acceptPress = true;
    press(scene, QPointF(10, 10));
    release(scene, QPointF(10, 10));
    mouse(scene, QEvent::GraphicsSceneMouseDoubleClick, QPointF(10, 10), Qt::LeftButton,
          Qt::LeftButton);
    EXPECT_EQ(scene.pressCounts, (std::vector<int>{1}));
    QTest::qWait(70);
    mouse(scene, QEvent::GraphicsSceneMouseDoubleClick, QPointF(12, 10), Qt::LeftButton,
          Qt::LeftButton);
    EXPECT_EQ(scene.pressCounts, (std::vector<int>{1, 2}));
    release(scene, QPointF(12, 10));
    // Farther than 2 pixels from the first press: a new series.
    press(scene, QPointF(13, 11));
    EXPECT_EQ(scene.clickCount(), 1);
}

TEST(PlanSceneInteraction, ARubberBandDragSelectsItsRectangleAtTheRelease)
{
    RecordingScene scene;
    scene.setSceneRect(0, 0, 100, 100);
    press(scene, QPointF(10, 10));
    EXPECT_EQ(scene.interactionState(), PlanScene::BandPressed);
    EXPECT_EQ(scene.bandItem()->scene(), &scene);
    drag(scene, QPointF(10, 10), QPointF(40, 30));
    EXPECT_EQ(scene.interactionState(), PlanScene::BandDragging);
    EXPECT_EQ(scene.bandRect(), QRectF(10, 10, 30, 20));
    EXPECT_EQ(scene.rubberBandDirection(), 1);
    EXPECT_TRUE(scene.bands.empty());
    release(scene, QPointF(40, 30));
    ASSERT_EQ(scene.bands.size(), 1u);
    EXPECT_EQ(scene.bands[0], std::make_pair(QRectF(10, 10, 30, 20), 1));
    EXPECT_EQ(scene.interactionState(), PlanScene::Idle);
    EXPECT_EQ(scene.bandItem()->scene(), nullptr);
    EXPECT_EQ(scene.states, (States{{0, 1}, {1, 2}, {2, 0}}));
}

TEST(PlanSceneInteraction, ASecondButtonLeavesTheBandRunning)
{
    RecordingScene scene;
    press(scene, QPointF(10, 10));
    drag(scene, QPointF(10, 10), QPointF(40, 30));
    press(scene, QPointF(40, 30), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    release(scene, QPointF(40, 30), Qt::RightButton, Qt::LeftButton);
    EXPECT_EQ(scene.interactionState(), PlanScene::BandDragging);
    release(scene, QPointF(40, 30));
    EXPECT_EQ(scene.bands.size(), 1u);
}

TEST(PlanSceneInteraction, AReleaseBeforeTheDragDistanceCancelsTheBandThenReportsTheRelease)
{
    RecordingScene scene;
    press(scene, QPointF(10, 10));
    drag(scene, QPointF(10, 10), QPointF(11, 10));
    EXPECT_EQ(scene.moves, 1);
    release(scene, QPointF(11, 10));
    EXPECT_TRUE(scene.bands.empty());
    EXPECT_EQ(scene.releases, 1);
    EXPECT_EQ(scene.interactionState(), PlanScene::Idle);
    EXPECT_EQ(scene.bandItem()->scene(), nullptr);
}

TEST(PlanSceneInteraction, AnAcceptedPressOrADisabledBandStartsNoBand)
{
    RecordingScene accepted;
    accepted.acceptPress = true;
    press(accepted, QPointF(10, 10));
    EXPECT_EQ(accepted.interactionState(), PlanScene::Idle);
    RecordingScene disabled;
    disabled.setRubberBandEnabled(false);
    press(disabled, QPointF(10, 10));
    EXPECT_EQ(disabled.interactionState(), PlanScene::Idle);
}

TEST(PlanSceneInteraction, EscapeCancelsADraggedBandWithTheCancelPhase)
{
    RecordingScene scene;
    press(scene, QPointF(10, 10));
    drag(scene, QPointF(10, 10), QPointF(40, 30));
    EXPECT_FALSE(key(scene, Qt::Key_Escape));
    ASSERT_EQ(scene.bands.size(), 1u);
    EXPECT_EQ(scene.bands[0].second, 2);
    EXPECT_EQ(scene.interactionState(), PlanScene::Idle);
    // The release that follows is an ordinary one.
    release(scene, QPointF(40, 30));
    EXPECT_EQ(scene.releases, 1);
}

TEST(PlanSceneInteraction, AMoveWithAnEmptyItemRectangleNeverStarts)
{
    RecordingScene scene;
    scene.startMoveOnPress = true;
    press(scene, QPointF(10, 10));
    EXPECT_EQ(scene.interactionState(), PlanScene::Moving);
    drag(scene, QPointF(10, 10), QPointF(40, 10));
    EXPECT_FALSE(scene.isMoveStarted());
    EXPECT_TRUE(scene.dragDeltas.empty());
    release(scene, QPointF(40, 10));
    EXPECT_EQ(scene.interactionState(), PlanScene::Idle);
    EXPECT_EQ(scene.releases, 1);
    EXPECT_TRUE(scene.commits.empty());
}

TEST(PlanSceneInteraction, AMovePastTheBoundsIsCommittedAlignedOnTheRightEdge)
{
    RecordingScene scene;
    scene.setSceneRect(0, 0, 100, 100);
    scene.startMoveOnPress = true;
    scene.itemsRect = QRectF(90, 0, 20, 10);
    press(scene, QPointF(95, 5));
    drag(scene, QPointF(95, 5), QPointF(110, 5));
    EXPECT_TRUE(scene.isMoveStarted());
    QPointF delta(0, 0);
    EXPECT_EQ(scene.constrainDragDelta(delta), QPointF(-10, 0));
    EXPECT_EQ(delta, QPointF(-25, 0));
    release(scene, QPointF(110, 5));
    ASSERT_EQ(scene.commits.size(), 1u);
    EXPECT_EQ(scene.commits[0].offset, QPointF(-10, 0));
    EXPECT_TRUE(scene.commits[0].final);
    EXPECT_EQ(scene.finishedMoves, 1);
    EXPECT_EQ(scene.moveId(), 1);
    EXPECT_EQ(scene.states, (States{{0, 7}, {7, 0}}));
}

TEST(PlanSceneInteraction, TimedCommitsOfOneDragShareTheMoveId)
{
    RecordingScene scene;
    scene.setSceneRect(0, 0, 1000, 1000);
    scene.startMoveOnPress = true;
    scene.wantTimedCommit = true;
    scene.itemsRect = QRectF(0, 0, 10, 10);
    scene.setMoveCommitInterval(20);
    press(scene, QPointF(5, 5));
    drag(scene, QPointF(5, 5), QPointF(25, 5));
    QTest::qWait(60);
    drag(scene, QPointF(5, 5), QPointF(45, 5));
    QTest::qWait(60);
    release(scene, QPointF(45, 5));
    ASSERT_EQ(scene.commits.size(), 2u);
    EXPECT_EQ(scene.commits[0].offset, QPointF(20, 0));
    EXPECT_FALSE(scene.commits[0].final);
    // The second timed commit covers the step since the first; the release has nothing left.
    EXPECT_EQ(scene.commits[1].offset, QPointF(20, 0));
    EXPECT_EQ(scene.commits[0].moveId, scene.commits[1].moveId);
    EXPECT_EQ(scene.moveId(), scene.commits[0].moveId + 1);
}

TEST(PlanSceneInteraction, TheAxisLockKeepsTheFirstDirectionUntilReleased)
{
    RecordingScene scene;
    scene.setSceneRect(0, 0, 1000, 1000);
    scene.startMoveOnPress = true;
    scene.itemsRect = QRectF(0, 0, 10, 10);
    press(scene, QPointF(100, 100));
    drag(scene, QPointF(100, 100), QPointF(120, 105), Qt::LeftButton, Qt::AltModifier);
    drag(scene, QPointF(100, 100), QPointF(121, 140), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(scene.axisLock(), 1);
    EXPECT_EQ(scene.dragDeltas[0], QPointF(20, 0));
    EXPECT_EQ(scene.dragDeltas[1], QPointF(1, 0));
    // As the platform sends it: the modifiers held before the release.
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&scene, &altUp);
    EXPECT_EQ(scene.axisLock(), 0);
    drag(scene, QPointF(100, 100), QPointF(121, 150));
    EXPECT_EQ(scene.dragDeltas[2], QPointF(0, 50));
}

TEST(PlanSceneInteraction, CtrlAtTheMoveStartDuplicatesWhenAllowed)
{
    RecordingScene scene;
    scene.setSceneRect(0, 0, 1000, 1000);
    scene.startMoveOnPress = true;
    scene.duplicable = true;
    scene.itemsRect = QRectF(0, 0, 10, 10);
    press(scene, QPointF(5, 5));
    drag(scene, QPointF(5, 5), QPointF(30, 5), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(scene.interactionState(), PlanScene::Duplicating);
    release(scene, QPointF(30, 5), Qt::LeftButton, {}, Qt::ControlModifier);
    ASSERT_EQ(scene.commits.size(), 1u);
    EXPECT_EQ(scene.commits[0].offset, QPointF(25, 0));
    // A duplicate leaves the move id alone.
    EXPECT_EQ(scene.moveId(), 0);
}

TEST(PlanSceneInteraction, CtrlDDuplicatesByFiveOnlyWhenTheCanvasAllows)
{
    RecordingScene scene;
    EXPECT_FALSE(key(scene, Qt::Key_D, Qt::ControlModifier));
    EXPECT_TRUE(scene.commits.empty());
    scene.duplicable = true;
    EXPECT_TRUE(key(scene, Qt::Key_D, Qt::ControlModifier));
    ASSERT_EQ(scene.commits.size(), 1u);
    EXPECT_EQ(scene.commits[0].offset, QPointF(5, 5));
    EXPECT_EQ(scene.states, (States{{0, 8}, {8, 0}}));
}

TEST(PlanSceneInteraction, ArrowKeysNudgeByTheGridStepOnlyWhileIdle)
{
    RecordingScene scene;
    scene.setGridStyle(PlanScene::LineGrid);
    scene.setGridSpacing(20);
    EXPECT_TRUE(key(scene, Qt::Key_Left));
    EXPECT_TRUE(key(scene, Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_EQ(scene.nudges, (std::vector<QPointF>{QPointF(-20, 0), QPointF(0, 1)}));
    scene.nudgeHandled = false;
    EXPECT_FALSE(key(scene, Qt::Key_Up));
    press(scene, QPointF(10, 10));
    drag(scene, QPointF(10, 10), QPointF(40, 30));
    EXPECT_FALSE(key(scene, Qt::Key_Right));
    EXPECT_EQ(scene.nudges.size(), 3u);
}

TEST(PlanSceneInteraction, DeleteEndsABandAndIsAccepted)
{
    RecordingScene scene;
    press(scene, QPointF(10, 10));
    EXPECT_TRUE(key(scene, Qt::Key_Delete));
    EXPECT_EQ(scene.interactionState(), PlanScene::Idle);
}

TEST(PlanSceneInteraction, AMiddleDragWithoutAPlanViewOnlyEndsTheZoomRectangle)
{
    RecordingScene scene;
    press(scene, QPointF(10, 10), Qt::MiddleButton);
    EXPECT_EQ(scene.interactionState(), PlanScene::ZoomPressed);
    drag(scene, QPointF(10, 10), QPointF(50, 50), Qt::MiddleButton);
    EXPECT_EQ(scene.interactionState(), PlanScene::ZoomDragging);
    EXPECT_EQ(scene.bandRect(), QRectF(10, 10, 40, 40));
    release(scene, QPointF(50, 50), Qt::LeftButton, Qt::MiddleButton);
    EXPECT_EQ(scene.interactionState(), PlanScene::ZoomDragging);
    release(scene, QPointF(50, 50), Qt::MiddleButton);
    EXPECT_EQ(scene.interactionState(), PlanScene::Idle);
    EXPECT_EQ(scene.bandItem()->scene(), nullptr);
}

TEST(PlanSceneInteraction, TheLassoIsEnteredOnlyByForcingItsState)
{
    RecordingScene scene;
    scene.forceInteractionState(PlanScene::LassoPressed);
    drag(scene, QPointF(0, 0), QPointF(10, 0));
    drag(scene, QPointF(0, 0), QPointF(10, 10));
    EXPECT_EQ(scene.interactionState(), PlanScene::LassoDragging);
    EXPECT_EQ(scene.lassoPolygon().size(), 2);
    EXPECT_TRUE(scene.cancelInteraction(true));
    EXPECT_EQ(scene.lassoItem()->scene(), nullptr);
}

TEST(PlanSceneBase, AnEnteredViewTakesTheSceneCursorUntilTheLeave)
{
    PlanScene scene;
    QWidget window;
    QWidget* view = new QWidget(&window);
    scene.setCursor(Qt::CrossCursor);
    EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor));
    GraphicsSceneEnterEvent enter(view, QPointF(1, 1));
    QCoreApplication::sendEvent(&scene, &enter);
    EXPECT_TRUE(scene.isMouseInView());
    EXPECT_EQ(scene.viewWidget(), view);
    EXPECT_TRUE(view->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    GraphicsSceneLeaveEvent leave(view);
    QCoreApplication::sendEvent(&scene, &leave);
    EXPECT_FALSE(scene.isMouseInView());
    EXPECT_EQ(scene.viewWidget(), nullptr);
    EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor));
    QCoreApplication::sendEvent(&scene, &enter);
    scene.unsetCursor();
    EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor));
}

TEST(PlanScene, TheSelectionRectangleIsCachedUntilTheSelectionChanges)
{
    PlanScene scene;
    auto* item = scene.addRect(QRectF(0, 0, 10, 10));
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    EXPECT_TRUE(scene.selectionRect().isNull());
    item->setSelected(true);
    const QRectF first = item->sceneBoundingRect();
    EXPECT_EQ(scene.selectionRect(), first);
    item->setPos(20, 0);
    EXPECT_EQ(scene.selectionRect(), first);
    item->setSelected(false);
    item->setSelected(true);
    EXPECT_EQ(scene.selectionRect(), first.translated(20, 0));
    EXPECT_EQ(scene.contentRect(), scene.sceneRect());
}

// A canvas that counts its selection changes in a slot of its own.
class SelectionCountingScene : public PlanScene
{
public:
    explicit SelectionCountingScene(int& changes) : m_changes(changes)
    {
        connect(this, &QGraphicsScene::selectionChanged, this, &SelectionCountingScene::count);
    }

private:
    void count() { ++m_changes; }
    int& m_changes;
};

// ~QGraphicsScene clears a selection too, after the canvas's own destructor ran: that change
// must not reach the canvas.
TEST(PlanScene, TheClearedSelectionOfADestroyedSceneReachesNoCanvasSlot)
{
    int changes = 0;
    auto* scene = new SelectionCountingScene(changes);
    auto* item = scene->addRect(QRectF(0, 0, 10, 10));
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setSelected(true);
    EXPECT_EQ(changes, 1);
    delete scene;
    EXPECT_EQ(changes, 1);
}

// The line grid.

struct GridCase
{
    double viewScale;
    uint subdivisions;
    int majorLines;
    int minorLines;
    bool minorShown;
};

class PlanSceneLineGrid : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(PlanSceneLineGrid, FollowsTheDensityRule)
{
    const GridCase c = GetParam();
    PlanScene scene;
    scene.setSceneRect(0, 0, 1000, 800);
    scene.setGridStyle(PlanScene::LineGrid);
    scene.setGridSubdivisions(c.subdivisions);
    QGraphicsView view(&scene);
    view.setTransform(QTransform::fromScale(c.viewScale, c.viewScale));
    const PlanScene::GridLines lines = scene.lineGrid(QRectF(-100, -100, 1200, 1000));
    EXPECT_EQ(lines.major.size(), c.majorLines);
    EXPECT_EQ(lines.minor.size(), c.minorLines);
    EXPECT_EQ(lines.minorShown, c.minorShown);
    for (const QLineF& line : lines.major + lines.minor) {
        for (const QPointF& end : {line.p1(), line.p2()}) {
            EXPECT_GE(end.x(), 0);
            EXPECT_LE(end.x(), 1000);
        }
        if (line.dx() == 0) {
            EXPECT_NE(line.x1(), 0);
            EXPECT_NE(line.x1(), 1000);
        } else {
            EXPECT_NE(line.y1(), 0);
            EXPECT_NE(line.y1(), 800);
        }
    }
    for (const QLineF& line : lines.major) {
        const double at = line.dx() == 0 ? line.x1() : line.y1();
        EXPECT_EQ(std::fmod(at, 10.0 * c.subdivisions), 0) << at;
    }
}

// Spacing 10 on a 1000 x 800 scene: 99 inner vertical and 79 inner horizontal lines.
INSTANTIATE_TEST_SUITE_P(Cases, PlanSceneLineGrid,
                         ::testing::Values(GridCase{0.4, 5, 19 + 15, 0, false},
                                           GridCase{0.4, 1, 0, 0, false},
                                           GridCase{1, 5, 19 + 15, 80 + 64, true},
                                           GridCase{1, 1, 99 + 79, 0, true}));

TEST(PlanSceneGrid, LinesAreDrawnMajorFullAndMinorFaint)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 100, 100);
    scene.setGridStyle(PlanScene::LineGrid);
    scene.setGridSubdivisions(5);
    scene.setGridColour(Qt::black);
    scene.setBackgroundColour(Qt::white);
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
    painter.end();
    EXPECT_EQ(qGray(image.pixel(50, 25)), 0);
    EXPECT_GT(qGray(image.pixel(10, 25)), 100);
    EXPECT_LT(qGray(image.pixel(10, 25)), 160);
    EXPECT_EQ(qGray(image.pixel(15, 25)), 255);
}

TEST(PlanSceneGrid, UnusableSpacingsAndScalesDrawNothingAndNeverHang)
{
    PlanScene scene;
    QSignalSpy spacing(&scene, &PlanScene::gridSpacingChanged);
    scene.setGridSpacing(0);
    EXPECT_EQ(scene.gridSpacing(), 10u);
    EXPECT_EQ(spacing.count(), 0);
    scene.setSceneRect(0, 0, 1000, 800);
    scene.setGridStyle(PlanScene::LineGrid);
    for (double scale : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        scene.setGridScale(scale);
        const PlanScene::GridLines lines = scene.lineGrid(QRectF(0, 0, 1000, 800));
        EXPECT_TRUE(lines.major.isEmpty() && lines.minor.isEmpty()) << scale;
        int batches = 0;
        scene.forEachDotBatch(QRectF(0, 0, 1000, 800), 1,
                              [&](const QVector<QPointF>&) { ++batches; });
        EXPECT_EQ(batches, 0) << scale;
    }
    QSignalSpy subdivisions(&scene, &PlanScene::gridSubdivisionsChanged);
    scene.setGridSubdivisions(0);
    EXPECT_EQ(scene.gridSubdivisions(), 1u);
    EXPECT_EQ(subdivisions.count(), 0);
}

TEST(PlanSceneGrid, AStepBelowOneUnitStillAdvances)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 100, 100);
    scene.setGridSpacing(1);
    scene.setGridScale(0.3);
    scene.setGridSubdivisions(20);
    QGraphicsView view(&scene);
    view.setTransform(QTransform::fromScale(1, 1));
    const PlanScene::GridLines lines = scene.lineGrid(QRectF(0, 0, 100, 100));
    // Every twentieth line, 6 units apart: 16 inner positions per direction.
    EXPECT_EQ(lines.major.size(), 2 * 16);
    EXPECT_FALSE(lines.minorShown);
}

TEST(PlanSceneGrid, DotsAreDrawnAtAnyZoomInBoundedBatches)
{
    PlanScene scene;
    scene.setSceneRect(0, 0, 1e6, 1e6);
    scene.setGridStyle(PlanScene::DotGrid);
    scene.setGridSpacing(1);
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 200, 200), QRectF(0, 0, 1e6, 1e6));
    painter.end();
    EXPECT_EQ(qGray(image.pixel(100, 100)), 0);

    int largest = 0;
    qint64 total = 0;
    scene.forEachDotBatch(QRectF(0, 0, 1000, 1000), 1, [&](const QVector<QPointF>& batch) {
        largest = std::max(largest, batch.size());
        total += batch.size();
    });
    EXPECT_EQ(largest, 65536);
    EXPECT_EQ(total, 1002 * 1002);
}

// Snapping.

TEST(PlanSceneSnapping, OffsetsSnapToTheStepAndRespectTheLimit)
{
    PlanScene scene;
    QPointF offset(4, 4);
    scene.snapOffset(QPointF(3, 7), offset, 10);
    EXPECT_EQ(offset, QPointF(7, 3));
    offset = QPointF(6, 0);
    scene.snapOffset(QPointF(0, 0), offset, 10);
    EXPECT_EQ(offset, QPointF(10, 0));
    scene.setSnapLimit(4);
    offset = QPointF(6, 0);
    scene.snapOffset(QPointF(0, 0), offset, 10);
    EXPECT_EQ(offset, QPointF(0, 0));
    scene.setSnapLimit(0);
    scene.setSnapToGrid(true);
    offset = QPointF(6, 0);
    scene.snapOffset(QPointF(0, 0), offset);
    EXPECT_EQ(offset, QPointF(10, 0));
    offset = QPointF(6, 0);
    scene.snapOffset(QPointF(0, 0), offset, std::nan(""));
    EXPECT_EQ(offset, QPointF(6, 0));
}

TEST(PlanSceneSnapping, EdgesSnapToNearbyItemsOncePerAxis)
{
    PlanScene scene;
    scene.addRect(QRectF(100, 100, 50, 50), QPen(Qt::NoPen));
    scene.addRect(QRectF(60, 0, 10, 10), QPen(Qt::NoPen));
    QPointF offset(0, 0);
    bool snappedX = false;
    bool snappedY = false;
    // The moving rectangle's left edge 3 units right of the item's right edge.
    scene.snapToItems(QRectF(153, 97, 20, 20), offset, snappedX, snappedY);
    EXPECT_TRUE(snappedX);
    EXPECT_TRUE(snappedY);
    EXPECT_EQ(offset, QPointF(-3, 3));
    offset = QPointF(0, 0);
    snappedX = snappedY = false;
    EXPECT_EQ(scene.snapToRect(QRectF(0, 0, 10, 10), PlanScene::RightEdge, QRectF(12, 50, 5, 5),
                               offset, snappedX, snappedY),
              5);
    EXPECT_EQ(offset, QPointF(2, 0));
    EXPECT_FALSE(snappedY);
}

TEST(PlanSceneBackground, AnOwnImageLayerFollowsTheSceneRectangle)
{
    PlanScene scene;
    EXPECT_EQ(scene.backgroundImageRect(), QRectF(0, 0, -1, -1));
    scene.setSceneRect(0, 0, 300, 200);
    scene.setBackgroundImageMultiply(true);
    ASSERT_TRUE(scene.layerCompositor());
    EXPECT_EQ(scene.layerCompositor()->layers().size(), 1u);
    scene.setSceneRect(0, 0, 400, 200);
    EXPECT_EQ(scene.layerCompositor()->layers()[0]->rect(), QRectF(0, 0, 400, 200));
    scene.setLayerCompositor(nullptr);
    EXPECT_EQ(scene.backgroundImageRect(), QRectF(0, 0, -1, -1));
}

} // namespace plan_scene_test
