// The ruler above the timeline view: which steps its labels and ticks take, the range bar's
// handles and body, and labels that would overflow the left edge.
#include "scene_editor_project.h"

#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timescale_widget.h"
#include "widgets/scene/timeline/tovik_timeline_el_editor.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

using Steps = std::optional<std::pair<std::int64_t, std::int64_t>>;
constexpr std::int64_t hour = 3600 * 1000;

TEST(TimescaleTickStepsTest, TheFirstStepThatHoldsALabelIsUsed)
{
    struct Case
    {
        std::int64_t span;
        int labelWidth;
        int width;
        Steps steps;
    };
    const Case cases[] = {
        {60000, 80, 600, Steps({10000, 2000})},
        {1000, 10, 600, Steps({100, 100})},
        {100 * hour, 73, 600, std::nullopt},
        {100 * hour, 72, 600, Steps({12 * hour, 3 * hour})},
        // No width, no ruler.
        {60000, 80, 0, std::nullopt},
        {0, 80, 600, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimescaleWidget::tickSteps(c.span, c.labelWidth, c.width), c.steps)
            << c.span << " " << c.labelWidth << " " << c.width;
}

class TimescaleWidgetTest : public SceneEditorProjectTest
{
protected:
    void SetUp() override
    {
        SceneEditorProjectTest::SetUp();
        // The scene's timeline is 10 s long; the bar tests widen the scale to a minute.
        addElements({});
        open(timelineScene);
        scale().setLength(60000);
        widget = std::make_unique<TimescaleWidget>(scale(), sceneEditor().elementEditor(), cursor);
        widget->resize(614, widget->sizeHint().height());
        widget->show();
        QTest::qWaitForWindowExposed(widget.get());
    }
    TimescaleModel& scale() { return sceneEditor().timescaleModel(); }
    // The bar maps 0-60000 ms onto 7-607 px.
    static int barX(std::int64_t time) { return int(7 + time / 100); }

    TimeCursor cursor;
    std::unique_ptr<TimescaleWidget> widget;
};

TEST_F(TimescaleWidgetTest, DraggingTheBarBodyKeepsTheSpan)
{
    scale().setVisibleRange(10000, 20000);
    QTest::mouseMove(widget.get(), QPoint(barX(15000), 8));
    ASSERT_EQ(widget->hit(), TimescaleWidget::Hit::Range);
    QTest::mousePress(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX(15000), 8));
    QMouseEvent move(QEvent::MouseMove, QPointF(barX(25000), 8), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &move);
    QTest::mouseRelease(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(barX(25000), 8));
    EXPECT_EQ(scale().visibleStart(), 20000);
    EXPECT_EQ(scale().visibleEnd(), 30000);
}

TEST_F(TimescaleWidgetTest, BothHandlesNearAtTheStartGrabTheEndHandle)
{
    // The minimum span of 1000 ms puts both handles within 10 px of each other.
    scale().setVisibleRange(0, 1000);
    QTest::mouseMove(widget.get(), QPoint(barX(500), 8));
    EXPECT_EQ(widget->hit(), TimescaleWidget::Hit::EndHandle);
    QTest::mouseMove(widget.get(), QPoint(barX(0), widget->height() - 1));
    EXPECT_EQ(widget->hit(), TimescaleWidget::Hit::Ruler);
}

TEST_F(TimescaleWidgetTest, PressingOnTheRulerMovesTheCursorUntilRelease)
{
    scale().setLength(10000);
    scale().setVisibleRange(0, 10000);
    sceneEditor().elementEditor().snapAction()->setChecked(false);
    const int y = widget->height() - 2;
    QTest::mouseMove(widget.get(), QPoint(307, y));
    ASSERT_EQ(widget->hit(), TimescaleWidget::Hit::Ruler) << y;
    QTest::mousePress(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(307, y));
    ASSERT_TRUE(cursor.time());
    EXPECT_NEAR(double(*cursor.time()), 5000.0, 50.0);
    EXPECT_EQ(cursor.timeType(), TimeCursor::TimeType::Pointer);
    QTest::mouseRelease(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(307, y));
    EXPECT_EQ(cursor.timeType(), TimeCursor::TimeType::Marker);
}

TEST_F(TimescaleWidgetTest, ALabelOverflowingTheLeftEdgeIsLeftOutButItsTickIsDrawn)
{
    scale().setVisibleRange(0, 60000);
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image);
    const QColor text = widget->palette().color(QPalette::Text);
    const int h = image.height();
    EXPECT_EQ(QColor(image.pixel(0, h - 1)), text);
    // Nothing of the "0.0s" label left of the first tick's neighbours.
    const QColor background = QColor(image.pixel(3, h - 8));
    for (int x = 1; x < 6; ++x)
        for (int y = h - 14; y < h - 5; ++y)
            EXPECT_EQ(QColor(image.pixel(x, y)), background) << x << "," << y;
}

} // namespace
