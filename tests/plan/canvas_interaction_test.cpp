// The canvas's interaction states in a real engine: painters entered and left through the UI
// state machine, presses, moves and keys routed by state, the move cursors and view update
// modes of a scene move, double clicks, nudging and Delete.
#include "canvas_input_test.h"
#include "canvas_tool_doubles.h"

#include "commands/canvas_nudge_commands.h"

#include "model/layout.h"

#include "support/fit_in_view_requests.h"
#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/graphics_scene_enter_event.h"
#include "zelkor_widgets/plan_view.h"

#include <QApplication>
#include <QGraphicsView>
#include <QTest>

namespace TovikPlanSceneTest {

namespace {

// A nudge the undo manager refuses: it is not worth pushing.
class RefusedCommand : public ArchiveCommand
{
public:
    RefusedCommand() : ArchiveCommand(QStringLiteral("Nudge")) {}
    bool prepare() override { return false; }

protected:
    void doRedo() override {}
    void doUndo() override {}
};

} // namespace

class CanvasInteractionTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        setService(ItemPainterCanvasTool::sceneMember, scenes);
        setService(StationSimulationAccess::member, stations);
        setService(38, properties);
    }

    template <class Object> void setService(int member, Object*& held)
    {
        EngineServiceFactories::set(member, [&held](TovikAppEngine&) {
            auto service = std::make_unique<ObjectService<Object>>();
            held = &service->held;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void TearDown() override
    {
        for (const int kind : {4, 48, 50})
            CanvasNudgeCommands::setMaker(kind, nullptr);
        CanvasInputTest::TearDown();
    }

    // Nudge makers that record what they were asked for.
    void recordNudges()
    {
        for (const int kind : {4, 48, 50})
            CanvasNudgeCommands::setMaker(
                kind, [this, kind](TovikAppEngine&, const bitvector& ids, const QPointF& offset) {
                    nudges.push_back({kind, ids.count(), offset});
                    return std::unique_ptr<ArchiveCommand>(std::make_unique<RefusedCommand>());
                });
    }

    struct Nudge
    {
        int kind;
        std::size_t count;
        QPointF offset;
        bool operator==(const Nudge& other) const
        {
            return kind == other.kind && count == other.count && offset == other.offset;
        }
    };

    Qt::CursorShape cursorShape() const { return viewport.cursor().shape(); }

    RecordingItemPainter* scenes = nullptr;
    RecordingStations* stations = nullptr;
    RemoveFromCanvasModel* properties = nullptr;
    std::vector<Nudge> nudges;
    QWidget viewport;
};

TEST_F(CanvasInteractionTest, PainterStatesFollowTheMachineAndARightPressLeavesThem)
{
    buildCanvas();
    ASSERT_TRUE(engine->stateMachine().select()->active());
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);
    post<ActivateScenePainterEvent>();
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::PlacingScene);

    press(inSpace1);
    ASSERT_EQ(scenes->clicks.size(), 1u) << "the painter places at the press";
    release(inSpace1);
    press(inSpace1, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);
    EXPECT_TRUE(engine->stateMachine().select()->active());
}

TEST_F(CanvasInteractionTest, PressesOutsideTheCanvasAreIgnored)
{
    buildCanvas();
    selection().selectFixtureInstance(instanceA, 5);
    press(QPointF(-50, -50));
    release(QPointF(-50, -50));
    EXPECT_EQ(selectedIds(4), std::vector<Archive::ObjectId>{instanceA});

    post<ActivateScenePainterEvent>();
    press(QPointF(-50, -50));
    EXPECT_TRUE(scenes->clicks.empty());
}

TEST_F(CanvasInteractionTest, ASceneMoveStartsOnlyWithOneSelectedScene)
{
    buildCanvas();
    QGraphicsView view(&scene());
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    GraphicsSceneEnterEvent enter(&viewport, inSpace1);
    QCoreApplication::sendEvent(&scene(), &enter);
    TovikPlanSceneItem* pressed = scene().sceneItem(0);

    selection().selectScenes(Zelkor::makeBitvector(500, 0) | Zelkor::makeBitvector(500, 2), 1);
    ASSERT_EQ(selection().selectedCount(48), 2u);
    press(sceneAt(0));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);
    release(sceneAt(0));

    selection().selectScene(0, 5);
    press(sceneAt(0));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::ScenePressed);
    moveTo(sceneAt(0) + QPointF(1, 0));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::ScenePressed) << "below the threshold";
    moveTo(sceneAt(0) + QPointF(40, 0));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::MovingScene);
    EXPECT_EQ(scenes->moved, std::vector<Archive::ObjectId>{0});
    EXPECT_TRUE(pressed->isDimmed());
    EXPECT_EQ(cursorShape(), Qt::DragMoveCursor);
    EXPECT_EQ(view.viewportUpdateMode(), QGraphicsView::FullViewportUpdate);

    // The press of a modifier key itself reports the state before it; Qt adds the key's own
    // modifier. Option (Alt) copies at the drop, so it alone shows the copy cursor.
    key(Qt::Key_Control);
    EXPECT_EQ(cursorShape(), Qt::DragMoveCursor) << "Ctrl does not copy at the drop";
    EXPECT_TRUE(pressed->isDimmed());
    key(Qt::Key_Alt);
    EXPECT_EQ(cursorShape(), Qt::DragCopyCursor);
    EXPECT_FALSE(pressed->isDimmed()) << "a copy leaves the original opaque";

    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);
    EXPECT_EQ(scenes->finished, 1);
    EXPECT_FALSE(pressed->isDimmed());
    EXPECT_EQ(view.viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    EXPECT_FALSE(scene().cancelOperation()) << "nothing to cancel in Select";
}

TEST_F(CanvasInteractionTest, DoubleClicksFitSpacesOpenScenesAndStations)
{
    buildCanvas();
    QGraphicsView view(&scene());
    FitRequests fits;
    view.installEventFilter(&fits);

    click(inSpace1);
    secondClick(inSpace1);
    ASSERT_EQ(fits.rects.size(), 1u);
    EXPECT_EQ(fits.rects.back(), scene().spaceItem(1)->sceneBoundingRect());

    click(instanceAt(instanceC));
    secondClick(instanceAt(instanceC));
    ASSERT_EQ(fits.rects.size(), 2u);
    EXPECT_EQ(fits.rects.back(), scene().spaceItem(0)->sceneBoundingRect()) << "C's space";

    click(sceneAt(2));
    secondClick(sceneAt(2));
    EXPECT_EQ(sceneEditor->sceneId, 2);

    // A point of the station's disc outside scene 0's, which lies above it.
    const QPointF station(290, 160);
    sceneEditor->setCurrentScene(-1);
    click(station);
    secondClick(station);
    EXPECT_EQ(stations->opened, std::vector<int>{0});
}

TEST_F(CanvasInteractionTest, ArrowsNudgeInSelectByTheGridOrTheLengthUnit)
{
    buildCanvas();
    recordNudges();
    edit([] { Archive::ObjectPtr<Layout>::edit(0)->setGridVisible(false); });
    EXPECT_FALSE(key(Qt::Key_Right)) << "nothing selected";

    selection().selectFixtureInstances(
        Zelkor::makeBitvector(4000, instanceA) | Zelkor::makeBitvector(4000, instanceB), 1);
    EXPECT_TRUE(key(Qt::Key_Right)) << "refused by the undo manager, still used";
    edit([] {
        auto layout = Archive::ObjectPtr<Layout>::edit(0);
        layout->setGridSpacing(50);
        layout->setGridVisible(true);
    });
    key(Qt::Key_Down);
    key(Qt::Key_Left, Qt::ShiftModifier);
    selection().selectScene(2, 5);
    key(Qt::Key_Up);
    EXPECT_EQ(nudges, (std::vector<Nudge>{{4, 2, QPointF(1, 0)},
                                          {4, 2, QPointF(0, 50)},
                                          {4, 2, QPointF(-1, 0)},
                                          {48, 1, QPointF(0, -50)}}));

    post<ActivateScenePainterEvent>();
    key(Qt::Key_Up);
    EXPECT_EQ(nudges.size(), 4u) << "only in Select";
}

TEST_F(CanvasInteractionTest, DeleteRemovesSelectedInstancesFromTheCanvas)
{
    buildCanvas();
    int removed = 0;
    QObject::connect(&properties->remove, &QAction::triggered, [&removed] { ++removed; });
    properties->remove.setEnabled(false);
    selection().selectFixtureInstance(instanceA, 5);
    key(Qt::Key_Delete);
    EXPECT_EQ(removed, 0) << "disabled";
    properties->remove.setEnabled(true);
    EXPECT_TRUE(key(Qt::Key_Delete));
    EXPECT_TRUE(key(Qt::Key_Backspace));
    EXPECT_EQ(removed, 2);
    selection().clearSelection(4);
    key(Qt::Key_Delete);
    EXPECT_EQ(removed, 2) << "no instance selected";
}

TEST_F(CanvasInteractionTest, CtrlAInSelectSelectsEveryFixtureOnThePlan)
{
    buildCanvas();
    PlanView view;
    view.setScene(&scene());
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    selection().selectScene(0, 5);
    selection().selectFixtureInstance(instanceB, 5);

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(4), (std::vector<Archive::ObjectId>{instanceA, instanceB, instanceC}));
    EXPECT_TRUE(selectedIds(48).empty()) << "as a plain band, it replaces the selection";
    // The next band starts afresh: a click on one fixture keeps only it.
    click(instanceAt(instanceC));
    EXPECT_EQ(selectedIds(4), std::vector<Archive::ObjectId>{instanceC});

    post<ActivateScenePainterEvent>();
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedIds(4), std::vector<Archive::ObjectId>{instanceC}) << "only in Select";
    view.setScene(nullptr);
}

} // namespace TovikPlanSceneTest
