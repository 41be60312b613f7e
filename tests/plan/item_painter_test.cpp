// The item painter base on a real canvas, through a painter that records what it is asked: the
// Ctrl key's multiple placement seen at the window, the preview's look and visibility, the space
// colour on entering each space, and the end of a move where nothing may be dropped.
#include "canvas_input_test.h"

#include "plan/item_painter.h"

#include <QGraphicsRectItem>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace TovikPlanSceneTest {

namespace {

// Enters its painting state on start() and leaves it on stop(), as the painters' events do.
class PainterStates : public QObject
{
    Q_OBJECT
public:
    PainterStates()
    {
        auto* idle = new QState(&machine);
        painting = new QState(&machine);
        idle->addTransition(this, &PainterStates::start, painting);
        painting->addTransition(this, &PainterStates::stop, idle);
        machine.setInitialState(idle);
        machine.start();
        QCoreApplication::processEvents();
    }

    QStateMachine machine;
    QState* painting = nullptr;

signals:
    void start();
    void stop();
};

class RecordingPainter : public ItemPainter
{
public:
    RecordingPainter(TovikAppEngine& engine, PainterStates& states)
        : ItemPainter(engine, states.painting, &item), states(states)
    {
        item.setVisible(false);
    }

    void finishMoving() override { calls.push_back("finish moving"); }
    bool canDrop() const override { return droppable; }
    void applySpaceColour(std::uint32_t colour) override { colours.push_back(colour); }
    void createAt(const SpaceLocation& location, bool) override
    {
        calls.push_back("create in " + std::to_string(int(location.spaceId)));
    }
    void copyTo(const SpaceLocation&) override { calls.push_back("copy"); }
    void moveTo(const SpaceLocation&) override { calls.push_back("move"); }
    void finish() override
    {
        calls.push_back("finish");
        emit states.stop();
    }
    void startMoving(Archive::ObjectId, const QPointF&, Qt::KeyboardModifiers) override {}

    QGraphicsRectItem item{0, 0, 10, 10};
    PainterStates& states;
    bool droppable = false;
    std::vector<std::string> calls;
    std::vector<std::uint32_t> colours;
};

} // namespace

class ItemPainterTest : public CanvasInputTest
{
protected:
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildCanvas();
        painter = std::make_unique<RecordingPainter>(*engine, states);
        scene().addItem(&painter->item);
        window.show();
    }

    void TearDown() override
    {
        scene().removeItem(&painter->item);
        painter.reset();
        CanvasInputTest::TearDown();
    }

    void enter()
    {
        emit states.start();
        QCoreApplication::processEvents();
    }
    bool painting() { return states.painting->active(); }
    void settle() { QCoreApplication::processEvents(); }

    PainterStates states;
    QWindow window;
    std::unique_ptr<RecordingPainter> painter;
};

TEST_F(ItemPainterTest, AClickWithoutCtrlPlacesOneObjectAndEndsThePainter)
{
    enter();
    ASSERT_TRUE(painting());
    EXPECT_TRUE(painter->finishesAfterCreate());
    painter->click(inSpace1, Qt::NoModifier);
    settle();
    EXPECT_EQ(painter->calls, (std::vector<std::string>{"create in 1", "finish", "finish"}));
    EXPECT_FALSE(painting());
}

TEST_F(ItemPainterTest, CtrlKeepsThePainterForMorePlacementsUntilItIsReleased)
{
    enter();
    QTest::keyPress(&window, Qt::Key_Control);
    EXPECT_FALSE(painter->finishesAfterCreate());
    // Auto-repeated presses, and keys that reach a widget rather than the window, change
    // nothing.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(), true);
    painter->setFinishAfterCreate(true);
    QCoreApplication::sendEvent(&window, &repeated);
    EXPECT_TRUE(painter->finishesAfterCreate());
    painter->setFinishAfterCreate(false);
    QWidget widget;
    QKeyEvent widgetRelease(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &widgetRelease);
    EXPECT_FALSE(painter->finishesAfterCreate());

    painter->click(inSpace1, Qt::ControlModifier);
    painter->click(inRoot, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(painting());
    EXPECT_TRUE(painter->isFinishPending());
    QTest::keyRelease(&window, Qt::Key_Control);
    settle();
    EXPECT_FALSE(painting());
    EXPECT_EQ(painter->calls,
              (std::vector<std::string>{"create in 1", "create in 0", "finish", "finish"}));
    EXPECT_FALSE(painter->isFinishPending());
}

TEST_F(ItemPainterTest, ReleasingCtrlWithNothingPlacedOnlyReArmsSinglePlacement)
{
    enter();
    QTest::keyPress(&window, Qt::Key_Control);
    QTest::keyRelease(&window, Qt::Key_Control);
    settle();
    EXPECT_TRUE(painting());
    EXPECT_TRUE(painter->finishesAfterCreate());
    EXPECT_TRUE(painter->calls.empty());
}

TEST_F(ItemPainterTest, ThePreviewFollowsInsideTheSceneAndTakesEachSpacesColourOnce)
{
    enter();
    QGraphicsRectItem& preview = painter->item;
    // Shown from the canvas or by a pointer move, the preview has the painter's look whatever
    // the subclass built.
    painter->showPreview(true);
    EXPECT_EQ(preview.opacity(), 0.5);
    EXPECT_EQ(preview.zValue(), 1.7976931348623157e308);
    painter->showPreview(false);
    preview.setOpacity(1);
    preview.setZValue(0);
    painter->trackPointer(inRoot, Qt::ShiftModifier);
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.pos(), inRoot);
    EXPECT_EQ(preview.opacity(), 0.5);
    EXPECT_EQ(preview.zValue(), 1.7976931348623157e308);
    painter->trackPointer(QPointF(-500, -500), Qt::ShiftModifier);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(painter->hasSpace());
    painter->trackPointer(inSpace1, Qt::ShiftModifier);
    EXPECT_TRUE(preview.isVisible());
    painter->trackPointer(inSpace1 + QPointF(10, 10), Qt::ShiftModifier);
    painter->trackPointer(QPointF(170, 170), Qt::ShiftModifier);
    EXPECT_EQ(painter->currentSpaceId(), 2);
    EXPECT_EQ(painter->colours, (std::vector<std::uint32_t>{0, 0, red, 0xFF00FF00}));

    const SpaceLocation location = painter->locationAt(QPointF(170, 170), Qt::ShiftModifier);
    EXPECT_EQ(location.spaceId, 2u);
    EXPECT_EQ(location.position, QPointF(20, 20));
}

TEST_F(ItemPainterTest, AReleaseWhereNothingMayDropOnlyEndsTheMove)
{
    painter->release(inSpace1, Qt::AltModifier);
    EXPECT_EQ(painter->calls, std::vector<std::string>{"finish moving"});
    painter->droppable = true;
    painter->calls.clear();
    painter->release(inSpace1, Qt::AltModifier);
    painter->release(inSpace1, Qt::NoModifier);
    EXPECT_EQ(painter->calls,
              (std::vector<std::string>{"copy", "finish moving", "move", "finish moving"}));
}

} // namespace TovikPlanSceneTest

#include "item_painter_test.moc"
