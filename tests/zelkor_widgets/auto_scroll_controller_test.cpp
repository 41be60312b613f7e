// The auto-scroll controller's edge zones and its steps per tick, with the pointer supplied by
// the test.
#include "zelkor_widgets/auto_scroll_controller.h"
#include "zelkor_widgets/cursor_position_source.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace auto_scroll_controller_test {

// A shown 200 by 200 scroll area over a 2000 by 2000 widget, scrolled to (1000, 1000), with the
// pointer at a chosen viewport position.
struct Fixture
{
    QScrollArea area;
    AutoScrollController controller{&area};
    QPoint pointer;
    QSignalSpy scrolled{&controller, &AutoScrollController::scrolled};

    Fixture()
    {
        auto* content = new QWidget;
        content->setFixedSize(2000, 2000);
        area.setWidget(content);
        area.resize(200, 200);
        area.show();
        QCoreApplication::processEvents();
        area.horizontalScrollBar()->setValue(1000);
        area.verticalScrollBar()->setValue(1000);
        controller.setInterval(std::chrono::milliseconds(1));
        CursorPositionSource::setFunction([this] { return area.viewport()->mapToGlobal(pointer); });
    }
    ~Fixture() { CursorPositionSource::setFunction({}); }

    int width() const { return area.viewport()->width(); }
    int height() const { return area.viewport()->height(); }
};

struct StepCase
{
    const char* name;
    int x; // relative to the left edge when positive-or-inside, see below
    bool fromRight;
    int expectedDelta;
};

class AutoScrollStepTest : public ::testing::TestWithParam<StepCase>
{
};

// step = (64 - 16) × min(1, d / 64) + 16 with d the distance beyond the edge.
TEST_P(AutoScrollStepTest, StepGrowsWithTheDistanceBeyondTheEdge)
{
    const StepCase& c = GetParam();
    Fixture f;
    const int x = c.fromRight ? f.width() - 1 + c.x : c.x;
    f.pointer = QPoint(x, f.height() / 2);
    ASSERT_TRUE(f.controller.scrollForPosition(f.pointer));
    f.controller.start(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    ASSERT_TRUE(f.scrolled.wait(2000)) << c.name;
    EXPECT_EQ(f.scrolled.at(0).at(0).toPoint(), QPoint(c.expectedDelta, 0)) << c.name;
    // The vertical direction was not in a zone and has been dropped.
    EXPECT_EQ(f.controller.directions, int(AutoScrollController::Horizontal));
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoScrollStepTest,
                         ::testing::Values(StepCase{"10 inside the left edge", 10, false, -16},
                                           StepCase{"32 beyond the left edge", -32, false, -40},
                                           StepCase{"100 beyond the left edge", -100, false, -64},
                                           StepCase{"16 beyond the right edge", 16, true, 28},
                                           StepCase{"on the right zone's inner limit", -16, true,
                                                    16}));

TEST(AutoScrollControllerTest, EdgeZones)
{
    Fixture f;
    const int w = f.width();
    const int h = f.height();
    EXPECT_TRUE(f.controller.scrollForPosition(QPoint(15, h / 2)));
    EXPECT_FALSE(f.controller.scrollForPosition(QPoint(16, h / 2)));
    EXPECT_FALSE(f.controller.scrollForPosition(QPoint(w - 18, h / 2)));
    EXPECT_TRUE(f.controller.scrollForPosition(QPoint(w - 17, h / 2)));
    EXPECT_TRUE(f.controller.scrollForPosition(QPoint(w / 2, h - 17)));
    EXPECT_TRUE(f.controller.scrollForPosition(QPoint(w / 2, 0)));
    EXPECT_FALSE(f.controller.scrollForPosition(QPoint(w / 2, h / 2)));
    f.controller.setEnabled(false);
    EXPECT_FALSE(f.controller.scrollForPosition(QPoint(0, 0)));
}

TEST(AutoScrollControllerTest, APointerInTheMiddleStopsAtTheNextTickWithoutScrolling)
{
    Fixture f;
    f.pointer = QPoint(f.width() / 2, f.height() / 2);
    f.controller.start(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    EXPECT_TRUE(f.controller.isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.controller.isActive(); }, 2000));
    EXPECT_EQ(f.scrolled.count(), 0);
    EXPECT_EQ(f.controller.directions, 0);
    EXPECT_EQ(f.area.horizontalScrollBar()->value(), 1000);
}

TEST(AutoScrollControllerTest, ACornerMovesBothBarsInOneSignal)
{
    Fixture f;
    f.pointer = QPoint(5, 5);
    f.controller.start(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    ASSERT_TRUE(f.scrolled.wait(2000));
    f.controller.stop(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    ASSERT_EQ(f.scrolled.count(), 1);
    EXPECT_EQ(f.scrolled.at(0).at(0).toPoint(), QPoint(-16, -16));
    EXPECT_EQ(f.area.horizontalScrollBar()->value(), 984);
    EXPECT_EQ(f.area.verticalScrollBar()->value(), 984);
}

TEST(AutoScrollControllerTest, ABarAtItsEndStopsThatDirectionWithoutReportingMovement)
{
    Fixture f;
    QScrollBar* horizontal = f.area.horizontalScrollBar();
    horizontal->setValue(horizontal->maximum());
    f.pointer = QPoint(f.width() + 20, 5); // beyond the right end, in the top zone
    f.controller.start(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    ASSERT_TRUE(f.scrolled.wait(2000));
    f.controller.stop(AutoScrollController::Vertical);
    EXPECT_EQ(f.scrolled.at(0).at(0).toPoint(), QPoint(0, -16));
    EXPECT_FALSE(f.controller.isActive());

    f.scrolled.clear();
    f.area.verticalScrollBar()->setValue(0);
    f.pointer = QPoint(5, 5); // both bars at their start
    horizontal->setValue(0);
    f.controller.start(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.controller.isActive(); }, 2000));
    EXPECT_EQ(f.scrolled.count(), 0);
}

TEST(AutoScrollControllerTest, DisabledAndPartialStops)
{
    Fixture f;
    f.pointer = QPoint(5, 5);
    f.controller.setEnabled(false);
    f.controller.start(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    EXPECT_FALSE(f.controller.isActive());

    f.controller.setEnabled(true);
    f.controller.start(AutoScrollController::Horizontal | AutoScrollController::Vertical);
    f.controller.stop(AutoScrollController::Horizontal);
    EXPECT_TRUE(f.controller.isActive());
    EXPECT_EQ(f.controller.directions, int(AutoScrollController::Vertical));
    ASSERT_TRUE(f.scrolled.wait(2000));
    EXPECT_EQ(f.scrolled.at(0).at(0).toPoint(), QPoint(0, -16));

    // Disabling a running controller stops it at once.
    f.controller.setEnabled(false);
    EXPECT_FALSE(f.controller.isActive());
    EXPECT_EQ(f.controller.directions, 0);
}

// The controller does not own its scroll area: when the area goes first, a running controller
// stops at its next tick and answers no position.
TEST(AutoScrollControllerTest, AScrollAreaDeletedFirstStopsTheController)
{
    auto* area = new QScrollArea;
    area->resize(200, 200);
    AutoScrollController controller(area);
    controller.setInterval(std::chrono::milliseconds(1));
    CursorPositionSource::setFunction([] { return QPoint(0, 0); });
    controller.start(AutoScrollController::Vertical);
    ASSERT_TRUE(controller.isActive());
    delete area;
    EXPECT_FALSE(controller.scrollForPosition(QPoint(0, 0)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.isActive(); }, 2000));
    CursorPositionSource::setFunction({});
}

} // namespace auto_scroll_controller_test
