// The scene painter on a real canvas and state machine: arming with a type switches the state
// and the title, a second type switches and 255 ends; a click on a space creates a scene there
// and ends the painter, with Ctrl several; a dragged scene moves only within its own space
// chain, Option copies it in the same space, a scene that is gone ends the move at once, and
// finishing the painter during a move ends the move.
// The library drag disarms only after half a second.
#include "canvas_input_test.h"

#include "plan/scene_painter.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/util/scene_type_mime_data.h"

#include "appengine/engine_service_factories.h"
#include "appengine/scene_painter_state.h"

#include "model/programming/scene.h"

#include <QDrag>
#include <QSignalSpy>

namespace TovikPlanSceneTest {

namespace {

class ScenePainterTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        registerUndoEngineServices();
        EngineServiceFactories::set(ItemPainterCanvasTool::sceneMember, [](TovikAppEngine& e) {
            return std::unique_ptr<EngineService>(std::make_unique<ScenePainter>(e));
        });
    }

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildCanvas();
        painter = engine->serviceAs<ScenePainter>(ItemPainterCanvasTool::sceneMember);
        ASSERT_NE(painter, nullptr);
    }

    void arm(std::uint8_t type)
    {
        painter->setSceneType(type);
        flushQueuedCalls(&engine->stateMachine());
    }
    bool painting() const { return engine->stateMachine().scenePainter()->active(); }
    bool moving() const { return isActive("MoveScenes"); }
    bool isActive(const char* name) const
    {
        const auto* state = engine->stateMachine().findChild<QAbstractState*>(name);
        return state && state->active();
    }
    static std::vector<Archive::ObjectId> scenesIn(std::uint32_t space)
    {
        std::vector<Archive::ObjectId> ids;
        for (Archive::ObjectId id = 0; id < 500; ++id) {
            const auto found = Archive::ConstObjectPtr<Scene>::find(id);
            if (found && found->isUserScene() && found->location().spaceId == space)
                ids.push_back(id);
        }
        return ids;
    }
    QUndoStack& stack() { return engineUndoManager(*engine)->projectStack(); }
    void drag(Archive::ObjectId scene, const QPointF& to, Qt::KeyboardModifiers modifiers)
    {
        painter->startMoving(scene, sceneAt(scene), Qt::NoModifier);
        flushQueuedCalls(&engine->stateMachine());
        painter->release(to, modifiers);
        flushQueuedCalls(&engine->stateMachine());
    }

    ScenePainter* painter = nullptr;
};

TEST_F(ScenePainterTest, ArmingSwitchesTypesAndTitlesAndNoneEnds)
{
    QSignalSpy changes(painter, SIGNAL(sceneTypeChanged(int)));
    arm(Scene::Static);
    EXPECT_TRUE(painting());
    EXPECT_EQ(painter->texts().title(), QStringLiteral("Adding static scenes"));
    EXPECT_EQ(painter->texts().tip(),
              QStringLiteral("Click on the canvas to create a scene. Ctrl+click to create "
                             "multiple scenes. Press Escape to cancel."));
    EXPECT_EQ(engine->contextManager().context(), 4);
    arm(Scene::Timeline);
    EXPECT_TRUE(painting());
    EXPECT_EQ(painter->texts().title(), QStringLiteral("Adding timeline scenes"));
    EXPECT_EQ(painter->previewItem().sceneType(), Scene::Timeline);
    // Bad types change nothing.
    arm(3);
    arm(7);
    EXPECT_EQ(painter->sceneType(), Scene::Timeline);
    arm(ScenePainterAccess::noSceneType);
    EXPECT_FALSE(painting());
    EXPECT_EQ(painter->previewItem().scene(), nullptr);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(ScenePainterTest, AClickOnASpaceCreatesASceneThereAndEndsThePainter)
{
    const std::size_t before = scenesIn(1).size();
    arm(Scene::Static);
    click(inSpace1);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_EQ(scenesIn(1).size(), before + 1);
    EXPECT_FALSE(painting());
    EXPECT_EQ(painter->sceneType(), ScenePainterAccess::noSceneType);
    const Archive::ObjectId made = scenesIn(1).back();
    ASSERT_NE(scene().sceneItem(made), nullptr);
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Create Scene"));
}

TEST_F(ScenePainterTest, WithCtrlHeldEachClickCreatesAScene)
{
    const std::size_t before = scenesIn(1).size();
    arm(Scene::Dynamic);
    painter->setFinishAfterCreate(false);
    click(inSpace1, Qt::ControlModifier);
    click(inSpace1 + QPointF(0, 40), Qt::ControlModifier);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_EQ(scenesIn(1).size(), before + 2);
    EXPECT_TRUE(painting());
}

TEST_F(ScenePainterTest, AMovedSceneDropsOnlyWithinItsOwnSpaceChain)
{
    const Archive::ObjectId moved = 2;
    const QPointF start = Archive::ConstObjectPtr<Scene>::find(moved)->location().position;
    drag(moved, inRoot, Qt::NoModifier);
    EXPECT_FALSE(moving());
    EXPECT_EQ(Archive::ConstObjectPtr<Scene>::find(moved)->location().position, start);
    EXPECT_EQ(stack().count(), 0);
    // Into the nested space 2 (Shift: not snapped): still expressed in space 1.
    drag(moved, QPointF(200, 200), Qt::ShiftModifier);
    const SpaceLocation location = Archive::ConstObjectPtr<Scene>::find(moved)->location();
    EXPECT_EQ(location.spaceId, 1u);
    EXPECT_EQ(location.position, QPointF(100, 100));
    EXPECT_EQ(stack().text(0), QStringLiteral("Set Scene Position"));
}

TEST_F(ScenePainterTest, OptionCopiesTheSceneInTheSameSpace)
{
    const std::size_t before = scenesIn(1).size();
    const QPointF start = Archive::ConstObjectPtr<Scene>::find(2)->location().position;
    drag(2, inSpace1, Qt::AltModifier);
    EXPECT_EQ(scenesIn(1).size(), before + 1);
    EXPECT_EQ(Archive::ConstObjectPtr<Scene>::find(2)->location().position, start);
    EXPECT_EQ(stack().text(0), QStringLiteral("Copy Scene"));
}

TEST_F(ScenePainterTest, AMissingSceneEndsTheMoveAtOnce)
{
    painter->startMoving(499, inSpace1, Qt::NoModifier);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_FALSE(moving());
    EXPECT_EQ(painter->movingSceneId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(painter->previewItem().scene(), nullptr);
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(ScenePainterTest, FinishingDuringAMoveEndsTheMove)
{
    painter->startMoving(2, sceneAt(2), Qt::NoModifier);
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_TRUE(moving());
    painter->finish();
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_FALSE(moving());
    EXPECT_EQ(painter->movingSceneId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(painter->previewItem().scene(), nullptr);
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(ScenePainterTest, EscapeDuringADraggedSceneEndsTheMoveWithoutAChange)
{
    const QPointF start = Archive::ConstObjectPtr<Scene>::find(2)->location().position;
    selection().selectScene(2, 5);
    press(sceneAt(2));
    moveTo(sceneAt(2) + QPointF(40, 0));
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_EQ(scene().interactionState(), TovikPlanScene::MovingScene);
    ASSERT_TRUE(moving());
    EXPECT_TRUE(key(Qt::Key_Escape));
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_EQ(scene().interactionState(), TovikPlanScene::Select);
    EXPECT_FALSE(moving());
    EXPECT_EQ(painter->previewItem().scene(), nullptr);
    EXPECT_EQ(Archive::ConstObjectPtr<Scene>::find(2)->location().position, start);
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(ScenePainterTest, OnlyALibraryDragOfHalfASecondOrMoreDisarms)
{
    struct Case
    {
        qint64 lastedMs;
        bool armedAfter;
    };
    for (const Case& c : {Case{100, true}, Case{499, true}, Case{500, false}, Case{900, false}}) {
        qint64 clock = 0;
        QStringList formats;
        painter->setTimedDragHooks({[&](QDrag& drag, Qt::DropActions) {
                                        formats = drag.mimeData()->formats();
                                        clock += c.lastedMs * 1000;
                                        return Qt::CopyAction;
                                    },
                                    [&] { return clock; }});
        QObject source;
        painter->startDrag(Scene::Static, &source);
        flushQueuedCalls(&engine->stateMachine());
        EXPECT_EQ(painter->sceneType() == Scene::Static, c.armedAfter) << c.lastedMs;
        EXPECT_EQ(formats, QStringList{SceneTypeMimeData::sceneTypeFormat});
        arm(ScenePainterAccess::noSceneType);
    }
}

TEST(SceneTypeMimeData, AnswersOnlyItsOwnFormat)
{
    const SceneTypeMimeData data(Scene::Timeline);
    EXPECT_TRUE(
        data.hasFormat(QStringLiteral("application/x-com-velorancontrols-tessaro-scenetype")));
    EXPECT_FALSE(
        data.hasFormat(QStringLiteral("application/x-com-velorancontrols-tessaro-stationtype")));
    EXPECT_FALSE(data.hasFormat(QStringLiteral("text/plain")));
    EXPECT_EQ(data.sceneType(), Scene::Timeline);
}

} // namespace

} // namespace TovikPlanSceneTest
