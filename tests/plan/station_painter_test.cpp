// The station painter on a real canvas and state machine: arming with a catalogue model titles
// the state with its name, unknown keys are refused; a single click with a touch-station model
// runs the limits and hands the place to the installed wizard (or, without one, creates the
// station), Ctrl+click creates directly, the touch-device limit opens no wizard; a short library
// drag keeps the drop tip and the painter armed; a moved station drops in any space but not
// outside every space, and finishing the painter during a move ends the move.
#include "canvas_input_test.h"
#include "support/recording_user_interface.h"

#include "plan/station_painter.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/util/helper/helper_widget.h"
#include "widgets/util/station_model_key_mime_data.h"

#include "appengine/engine_service_factories.h"
#include "appengine/station_library.h"
#include "appengine/station_painter_state.h"
#include "operations/capacity_checks.h"
#include "operations/usage_capacity_counts.h"

#include "model/station.h"

#include <QDrag>

namespace TovikPlanSceneTest {

namespace {

// Counts as many stations as a test asks, for the touch-device limit.
class StationCounts : public UsageCapacityCounts
{
public:
    std::uint32_t getStationCount() const override
    {
        return present ? *present : UsageCapacityCounts::getStationCount();
    }
    std::optional<std::uint32_t> present;
};

class StationPainterTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        registerUndoEngineServices();
        EngineServiceFactories::set(ItemPainterCanvasTool::stationMember, [](TovikAppEngine& e) {
            return std::unique_ptr<EngineService>(std::make_unique<StationPainter>(e));
        });
    }

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        PendaxOperations::setUserInterface(&ui);
        PendaxOperations::setCapacityCounts(&counts);
        buildCanvas();
        painter = engine->serviceAs<StationPainter>(ItemPainterCanvasTool::stationMember);
        ASSERT_NE(painter, nullptr);
        panel = engine->stationLibrary().entryAt(0)->id;
    }

    void TearDown() override
    {
        StationPainter::setTouchStationHelperFactory(nullptr);
        PendaxOperations::setCapacityCounts(nullptr);
        PendaxOperations::setUserInterface(nullptr);
        CanvasInputTest::TearDown();
    }

    void arm(const QUuid& key)
    {
        painter->startPainting(key);
        flushQueuedCalls(&engine->stateMachine());
    }
    bool painting() const { return engine->stateMachine().stationPainter()->active(); }
    static int stationCount()
    {
        int count = 0;
        for (Archive::ObjectId id = 0; id < 200; ++id)
            count += Archive::ConstObjectPtr<Station>::find(id) ? 1 : 0;
        return count;
    }
    QUndoStack& stack() { return engineUndoManager(*engine)->projectStack(); }
    // Installs a wizard factory that records each place it is asked for.
    void installWizard()
    {
        StationPainter::setTouchStationHelperFactory([this](const StationModel& model,
                                                            const SpaceLocation& location,
                                                            TovikAppEngine&, QWidget*) {
            wizardCalls.push_back({model.name, location.spaceId});
            return std::unique_ptr<HelperWidget>();
        });
    }

    RecordingUserInterface ui;
    StationCounts counts;
    StationPainter* painter = nullptr;
    QUuid panel;
    std::vector<std::pair<QString, std::uint32_t>> wizardCalls;
};

TEST_F(StationPainterTest, ArmingTitlesWithTheModelAndUnknownKeysAreRefused)
{
    arm(panel);
    EXPECT_TRUE(painting());
    EXPECT_EQ(painter->texts().title(),
              QStringLiteral("Adding %1").arg(engine->stationLibrary().entryAt(0)->name));
    EXPECT_EQ(painter->texts().tip(),
              QStringLiteral("Click on the canvas to create a device. Ctrl+click to create "
                             "multiple devices. Press Escape to cancel."));
    EXPECT_EQ(engine->contextManager().context(), 3);
    arm(QUuid::createUuid());
    EXPECT_EQ(painter->stationModelKey(), panel);
    painter->finish();
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_FALSE(painting());
    EXPECT_EQ(painter->texts().title(), QStringLiteral("Adding devices"));
    EXPECT_EQ(painter->previewItem().scene(), nullptr);
}

TEST_F(StationPainterTest, WithoutAWizardASingleClickCreatesTheStation)
{
    const int before = stationCount();
    arm(panel);
    click(inSpace1);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_EQ(stationCount(), before + 1);
    EXPECT_FALSE(painting());
}

TEST_F(StationPainterTest, ASingleClickOpensTheWizardAndCtrlClicksCreateDirectly)
{
    installWizard();
    const int before = stationCount();
    arm(panel);
    click(inSpace1);
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_EQ(wizardCalls.size(), 1u);
    EXPECT_EQ(wizardCalls.front().second, 1u);
    EXPECT_EQ(stationCount(), before);
    arm(panel);
    painter->setFinishAfterCreate(false);
    click(inSpace1, Qt::ControlModifier);
    click(inSpace1 + QPointF(0, 60), Qt::ControlModifier);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_EQ(stationCount(), before + 2);
    EXPECT_EQ(wizardCalls.size(), 1u);
}

TEST_F(StationPainterTest, TheTouchDeviceLimitRefusesBeforeTheWizard)
{
    installWizard();
    counts.present = 1000000;
    arm(panel);
    click(inSpace1);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_TRUE(wizardCalls.empty());
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.messages.back().text, QStringLiteral("Maximum number of touch devices reached."));
}

// A drop arrives inside the drag's own loop: the wizard waits until the drag has ended.
TEST_F(StationPainterTest, ADropOpensTheWizardOnceTheDragHasEnded)
{
    installWizard();
    const int before = stationCount();
    std::size_t callsDuringDrag = 99;
    qint64 clock = 0;
    painter->setTimedDragHooks({[&](QDrag&, Qt::DropActions) {
                                    painter->createAt(SpaceLocation(1, inSpace1), true);
                                    QCoreApplication::processEvents();
                                    callsDuringDrag = wizardCalls.size();
                                    clock += 200 * 1000;
                                    return Qt::CopyAction;
                                },
                                [&] { return clock; }});
    QObject source;
    painter->startDrag(panel, &source);
    EXPECT_EQ(callsDuringDrag, 0u);
    EXPECT_TRUE(wizardCalls.empty());
    QCoreApplication::processEvents();
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_EQ(wizardCalls.size(), 1u);
    EXPECT_EQ(wizardCalls.front().first, engine->stationLibrary().entryAt(0)->name);
    EXPECT_EQ(wizardCalls.front().second, 1u);
    EXPECT_EQ(stationCount(), before);
}

TEST_F(StationPainterTest, AShortDragKeepsThePainterAndTheDropTip)
{
    QString tipDuringDrag;
    QStringList formats;
    qint64 clock = 0;
    painter->setTimedDragHooks({[&](QDrag& drag, Qt::DropActions) {
                                    tipDuringDrag = painter->texts().tip();
                                    formats = drag.mimeData()->formats();
                                    clock += 200 * 1000;
                                    return Qt::CopyAction;
                                },
                                [&] { return clock; }});
    QObject source;
    painter->startDrag(panel, &source);
    flushQueuedCalls(&engine->stateMachine());
    const QString dropTip =
        QStringLiteral("Drop on the canvas to create a device. Press Escape to cancel.");
    EXPECT_EQ(tipDuringDrag, dropTip);
    EXPECT_EQ(painter->texts().tip(), dropTip);
    EXPECT_EQ(formats, QStringList{StationModelKeyMimeData::stationTypeFormat});
    EXPECT_EQ(painter->stationModelKey(), panel);
    // A long one ends it.
    painter->setTimedDragHooks({[&](QDrag&, Qt::DropActions) {
                                    clock += 600 * 1000;
                                    return Qt::CopyAction;
                                },
                                [&] { return clock; }});
    painter->startDrag(panel, &source);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_TRUE(painter->stationModelKey().isNull());
}

TEST_F(StationPainterTest, AMovedStationDropsInAnySpaceButNotOutsideEverySpace)
{
    const Archive::ObjectId station = 0;
    painter->startMoving(station, QPointF(160, 160), Qt::NoModifier);
    flushQueuedCalls(&engine->stateMachine());
    // Shift: not snapped onto the edge of the project space.
    painter->release(QPointF(-150, -150), Qt::ShiftModifier);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(painter->movingStationId(), Archive::INVALID_OBJECT);
    painter->startMoving(station, QPointF(160, 160), Qt::NoModifier);
    flushQueuedCalls(&engine->stateMachine());
    painter->release(inSpace1, Qt::NoModifier);
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Move Device"));
    EXPECT_EQ(Archive::ConstObjectPtr<Station>::find(station)->getSpaceLocation().spaceId, 1u);
}

TEST_F(StationPainterTest, AMissingStationEndsTheMoveAtOnce)
{
    painter->startMoving(199, inSpace1, Qt::NoModifier);
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_EQ(painter->movingStationId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(painter->previewItem().scene(), nullptr);
}

TEST_F(StationPainterTest, FinishingDuringAMoveEndsTheMove)
{
    const auto* moveStations = engine->stateMachine().findChild<QAbstractState*>("MoveStations");
    ASSERT_NE(moveStations, nullptr);
    painter->startMoving(0, QPointF(160, 160), Qt::NoModifier);
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_TRUE(moveStations->active());
    painter->finish();
    flushQueuedCalls(&engine->stateMachine());
    EXPECT_FALSE(moveStations->active());
    EXPECT_EQ(painter->movingStationId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(painter->previewItem().scene(), nullptr);
    EXPECT_EQ(stack().count(), 0);
}

TEST(StationModelKeyMimeData, AnswersOnlyItsOwnFormatAndOnlyForARealKey)
{
    const QString format = QStringLiteral("application/x-com-velorancontrols-tessaro-stationtype");
    EXPECT_TRUE(StationModelKeyMimeData(QUuid::createUuid()).hasFormat(format));
    EXPECT_FALSE(StationModelKeyMimeData(QUuid()).hasFormat(format));
    EXPECT_FALSE(
        StationModelKeyMimeData(QUuid::createUuid())
            .hasFormat(QStringLiteral("application/x-com-velorancontrols-tessaro-scenetype")));
}

} // namespace

} // namespace TovikPlanSceneTest
