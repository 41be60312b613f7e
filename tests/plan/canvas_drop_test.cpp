// Drags onto the canvas of a real engine: each format is taken only in its painter's state, the
// fixture painter's placement answer sets the drop action, scenes and stations need a space to
// go into, and leaving the canvas hides every preview. Offscreen QDrag::exec returns at once, so
// the scene is sent the drag events a view sends.
#include "canvas_input_test.h"
#include "canvas_tool_doubles.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

namespace TovikPlanSceneTest {

namespace {

const QString fixtureType = QStringLiteral("application/x-com-velorancontrols-tessaro-fixturetype");
const QString fixtureSelection =
    QStringLiteral("application/x-com-velorancontrols-tessaro-fixtureinstanceselection");
const QString sceneType = QStringLiteral("application/x-com-velorancontrols-tessaro-scenetype");
const QString stationType = QStringLiteral("application/x-com-velorancontrols-tessaro-stationtype");

class RecordingFixturePainter : public QObject, public FixturePainterCanvasTool
{
public:
    void movePreview(const QPointF& point, Qt::KeyboardModifiers) override
    {
        previews.push_back(point);
    }
    bool pendingPlacement(QPointF& point) const override
    {
        point = QPointF(1, 1);
        return answer != 0;
    }
    int placementAnswer() const override { return answer; }
    void commitPendingPlacement() override { ++commits; }
    void showPreview(bool shown) override { previewShown = shown; }
    void moveDrag(const QPointF&, QObject*) override {}

    std::vector<QPointF> previews;
    int answer = 2;
    int commits = 0;
    bool previewShown = true;
};

} // namespace

class CanvasDropTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        setService(FixturePainterCanvasTool::member, fixtures);
        setService(ItemPainterCanvasTool::sceneMember, scenes);
        setService(ItemPainterCanvasTool::stationMember, stations);
    }

    template <class Object> void setService(int member, Object*& held)
    {
        EngineServiceFactories::set(member, [&held](TovikAppEngine&) {
            auto service = std::make_unique<ObjectService<Object>>();
            held = &service->held;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildCanvas();
    }

    // Sends one drag event carrying the format (none for an empty string); whether the scene
    // accepted it, and the drop action it chose.
    bool send(QEvent::Type type, const QString& format, Qt::DropAction* action = nullptr,
              const QPointF& at = QPointF(450, 250))
    {
        QMimeData data;
        if (!format.isEmpty())
            data.setData(format, QByteArray("\x01", 1));
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(&data);
        event.setScenePos(at);
        event.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
        event.setProposedAction(Qt::MoveAction);
        event.setDropAction(Qt::IgnoreAction);
        event.setAccepted(false);
        QCoreApplication::sendEvent(&scene(), &event);
        if (action)
            *action = event.dropAction();
        return event.isAccepted();
    }

    RecordingFixturePainter* fixtures = nullptr;
    RecordingItemPainter* scenes = nullptr;
    RecordingItemPainter* stations = nullptr;
};

TEST_F(CanvasDropTest, EachFormatEntersOnlyInItsState)
{
    const std::pair<int, QString> owners[] = {{TovikPlanScene::PlacingFixture, fixtureType},
                                              {TovikPlanScene::MovingFixtures, fixtureSelection},
                                              {TovikPlanScene::PlacingScene, sceneType},
                                              {TovikPlanScene::PlacingStation, stationType}};
    const int states[] = {TovikPlanScene::Select,         TovikPlanScene::PlacingFixture,
                          TovikPlanScene::MovingFixtures, TovikPlanScene::PlacingScene,
                          TovikPlanScene::PlacingStation, TovikPlanScene::DraggingHandle};
    for (const int state : states) {
        scene().setInteractionState(state);
        for (const auto& [owner, format] : owners) {
            SCOPED_TRACE(testing::Message() << state << " " << format.toStdString());
            EXPECT_EQ(send(QEvent::GraphicsSceneDragEnter, format), state == owner);
        }
        EXPECT_FALSE(send(QEvent::GraphicsSceneDragEnter, QStringLiteral("text/plain")));
        EXPECT_FALSE(send(QEvent::GraphicsSceneDragEnter, QString())) << "no data at all";
    }
}

TEST_F(CanvasDropTest, ThePlacementAnswerSetsTheDropAction)
{
    struct Case
    {
        int answer;
        bool accepted;
        Qt::DropAction action;
    };
    const Case cases[] = {{1, true, Qt::CopyAction},
                          {2, true, Qt::MoveAction},
                          {7, true, Qt::MoveAction},
                          {0, false, Qt::IgnoreAction}};
    for (const int state : {TovikPlanScene::PlacingFixture, TovikPlanScene::MovingFixtures}) {
        scene().setInteractionState(state);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << state << " answer " << c.answer);
            fixtures->answer = c.answer;
            Qt::DropAction action = Qt::IgnoreAction;
            EXPECT_EQ(send(QEvent::GraphicsSceneDragMove, fixtureType, &action), c.accepted);
            if (c.accepted)
                EXPECT_EQ(action, c.action);
            EXPECT_EQ(fixtures->previews.back(), QPointF(450, 250));
        }
    }
    EXPECT_TRUE(send(QEvent::GraphicsSceneDrop, fixtureSelection));
    EXPECT_EQ(fixtures->commits, 1);
}

TEST_F(CanvasDropTest, ScenesAndStationsNeedATargetSpace)
{
    for (const int state : {TovikPlanScene::PlacingScene, TovikPlanScene::PlacingStation}) {
        RecordingItemPainter* painter = state == TovikPlanScene::PlacingScene ? scenes : stations;
        scene().setInteractionState(state);
        painter->targetSpace = false;
        EXPECT_FALSE(send(QEvent::GraphicsSceneDragMove, sceneType));
        painter->targetSpace = true;
        EXPECT_TRUE(send(QEvent::GraphicsSceneDragMove, sceneType));
        EXPECT_TRUE(send(QEvent::GraphicsSceneDrop, sceneType));
        ASSERT_EQ(painter->clicks.size(), 1u);
        EXPECT_EQ(painter->clicks.back(), scene().snapPoint(QPointF(450, 250), Qt::NoModifier));
    }
    scene().setInteractionState(TovikPlanScene::Select);
    EXPECT_FALSE(send(QEvent::GraphicsSceneDrop, sceneType)) << "refused in the idle state";
    EXPECT_EQ(scenes->clicks.size(), 1u);
}

TEST_F(CanvasDropTest, LeavingHidesEveryPreview)
{
    scene().setInteractionState(TovikPlanScene::PlacingFixture);
    send(QEvent::GraphicsSceneDragLeave, fixtureType);
    EXPECT_FALSE(fixtures->previewShown);
    EXPECT_FALSE(scenes->previewShown);
    EXPECT_FALSE(stations->previewShown);
}

} // namespace TovikPlanSceneTest
