// The rebuild indicator: the half-second delay before it shows, the shared spinning time line
// that runs only while an indicator is in sight, the arc's angle per frame (read from the
// painted pixels) and the tool tip's count of waiting build tasks.
#include "widgets/rebuild_progress_action.h"
#include "widgets/rebuild_progress_widget.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimeLine>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace rebuild_progress_test {

QTimer* delayOf(RebuildProgressAction& action)
{
    return action.findChild<QTimer*>();
}

QTimeLine* timeLineOf(RebuildProgressAction& action)
{
    return action.findChild<QTimeLine*>();
}

bool spinning(RebuildProgressAction& action)
{
    return timeLineOf(action)->state() == QTimeLine::Running;
}

RebuildProgressWidget* widgetIn(QToolBar& bar, RebuildProgressAction& action)
{
    return qobject_cast<RebuildProgressWidget*>(bar.widgetForAction(&action));
}

class RebuildProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar.addAction(&action);
        bar.resize(200, 60);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }

    int pending = 0;
    RebuildProgressAction action{nullptr, [this] { return pending; }};
    QToolBar bar;
};

TEST_F(RebuildProgressTest, HiddenAndStillAtConstruction)
{
    EXPECT_FALSE(action.isVisible());
    EXPECT_FALSE(spinning(action));
    RebuildProgressWidget* widget = widgetIn(bar, action);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->toolTip(), "Rebuilding programming...");
    EXPECT_EQ(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // A tool button's size around 24 by 24 pixels of contents.
    EXPECT_GE(widget->sizeHint().width(), 24);
    EXPECT_GE(widget->sizeHint().height(), 24);
}

TEST_F(RebuildProgressTest, RebuildEndingAfter300msNeverShows)
{
    QElapsedTimer clock;
    clock.start();
    action.setRebuilding(true);
    QTest::qWait(300);
    // On a machine too busy to keep the delay apart from the wait the case cannot be told.
    if (clock.elapsed() >= 480)
        GTEST_SKIP() << "the wait overran the delay";
    EXPECT_FALSE(action.isVisible());
    action.setRebuilding(false);
    QTest::qWait(400);
    EXPECT_FALSE(action.isVisible());
    EXPECT_FALSE(spinning(action));
    EXPECT_FALSE(widgetIn(bar, action)->isVisible());
}

TEST_F(RebuildProgressTest, After500msVisibleAndSpinning)
{
    QElapsedTimer clock;
    clock.start();
    action.setRebuilding(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return action.isVisible(); }, 3000));
    // Never before the delay has run out.
    EXPECT_GE(clock.elapsed(), 499);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetIn(bar, action)->isVisible(); }));
    EXPECT_TRUE(spinning(action));
}

TEST_F(RebuildProgressTest, SecondTrueDuringTheDelayDoesNotRestartIt)
{
    action.setRebuilding(true);
    QTest::qWait(250);
    if (action.isVisible())
        GTEST_SKIP() << "the wait overran the delay";
    action.setRebuilding(true);
    ASSERT_TRUE(delayOf(action)->isActive());
    // A restarted delay would have 500 ms left again; this one has about 250 ms left.
    EXPECT_LT(delayOf(action)->remainingTime(), 400);
}

TEST_F(RebuildProgressTest, HidingStopsTheTimeLine)
{
    action.setRebuilding(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return action.isVisible(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return spinning(action); }));
    action.setRebuilding(false);
    EXPECT_FALSE(action.isVisible());
    EXPECT_FALSE(spinning(action));
    EXPECT_FALSE(delayOf(action)->isActive());
}

TEST_F(RebuildProgressTest, TimeLineStopsWhileNoIndicatorIsInSight)
{
    action.setRebuilding(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return action.isVisible(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return spinning(action); }));
    bar.hide();
    EXPECT_FALSE(spinning(action));
    // Still rebuilding: the indicator spins again once its tool bar is back.
    bar.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spinning(action); }));

    // One of two tool bars in sight keeps it running.
    QToolBar second;
    second.addAction(&action);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    bar.hide();
    EXPECT_TRUE(spinning(action));
    second.hide();
    EXPECT_FALSE(spinning(action));
}

TEST_F(RebuildProgressTest, TimeLineTurnsOncePerSecondOverFullCircle)
{
    QTimeLine* line = timeLineOf(action);
    EXPECT_EQ(line->duration(), 1000);
    EXPECT_EQ(line->loopCount(), 0);
    EXPECT_EQ(line->startFrame(), 0);
    EXPECT_EQ(line->endFrame(), 5760);
    EXPECT_EQ(line->easingCurve().type(), QEasingCurve::Linear);
}

// The widget painted on white with a red link colour; whether the arc covers the middle of each
// quadrant of its circle (centre (16, 16), radius 12: the middles lie 8.49 pixels off the centre
// on both axes).
struct Quadrants
{
    bool topRight;
    bool topLeft;
    bool bottomLeft;
    bool bottomRight;
};

Quadrants paintedQuadrants(RebuildProgressWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Link, Qt::red);
    widget.setPalette(palette);
    widget.resize(32, 32);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    const auto red = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qRed(pixel) > 200 && qGreen(pixel) < 128;
    };
    return {red(24, 7), red(7, 7), red(7, 24), red(24, 24)};
}

struct ArcCase
{
    int frame;
    Quadrants expected;
};

class RebuildProgressArcTest : public ::testing::TestWithParam<ArcCase>
{
};

// Frame 0 starts at 90 degrees and spans a quarter counter-clockwise (top left); every 1440
// frames the start moves a quarter clockwise.
TEST_P(RebuildProgressArcTest, ArcCoversTheQuarterOfItsFrame)
{
    const ArcCase& c = GetParam();
    RebuildProgressWidget widget(nullptr, [] { return 0; });
    widget.setProgress(c.frame);
    const Quadrants painted = paintedQuadrants(widget);
    EXPECT_EQ(painted.topRight, c.expected.topRight);
    EXPECT_EQ(painted.topLeft, c.expected.topLeft);
    EXPECT_EQ(painted.bottomLeft, c.expected.bottomLeft);
    EXPECT_EQ(painted.bottomRight, c.expected.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(Frames, RebuildProgressArcTest,
                         ::testing::Values(ArcCase{0, {false, true, false, false}},
                                           ArcCase{1440, {true, false, false, false}},
                                           ArcCase{2880, {false, false, false, true}},
                                           ArcCase{4320, {false, false, true, false}},
                                           ArcCase{5760, {false, true, false, false}}));

TEST_F(RebuildProgressTest, SharedTimeLineDrivesEveryIndicator)
{
    QToolBar second;
    second.addAction(&action);
    second.show();
    action.setVisible(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetIn(second, action)->isVisible(); }));
    QTimeLine* line = timeLineOf(action);
    line->stop();
    // A quarter of the second: frame 1440, the top-right quarter.
    line->setCurrentTime(250);
    for (QToolBar* toolBar : {&bar, &second}) {
        const Quadrants painted = paintedQuadrants(*widgetIn(*toolBar, action));
        EXPECT_TRUE(painted.topRight);
        EXPECT_FALSE(painted.topLeft);
    }
}

struct TipCase
{
    int pending;
    const char* tip;
};

class RebuildProgressTipTest : public ::testing::TestWithParam<TipCase>
{
};

TEST_P(RebuildProgressTipTest, ToolTipCountsTheWaitingTasks)
{
    const TipCase& c = GetParam();
    RebuildProgressWidget widget(nullptr, [&] { return c.pending; });
    widget.resize(widget.sizeHint());
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    const QPoint at(5, 5);
    QHelpEvent help(QEvent::ToolTip, at, widget.mapToGlobal(at));
    EXPECT_TRUE(QCoreApplication::sendEvent(&widget, &help));
    EXPECT_TRUE(help.isAccepted());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(Counts, RebuildProgressTipTest,
                         ::testing::Values(TipCase{0, "0 tasks remaining"},
                                           TipCase{1, "1 task remaining"},
                                           TipCase{2, "2 tasks remaining"},
                                           TipCase{13, "13 tasks remaining"}));

// Marks the texts of the indicator's translation context.
class IndicatorTextTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String("RebuildProgressWidget"))
            return QString();
        return QStringLiteral("RebuildProgressWidget:") + QString::fromUtf8(sourceText);
    }
};

TEST(RebuildProgressTextTest, RebuildProgressToolTipIsOfTheWidgetsContext)
{
    IndicatorTextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const RebuildProgressWidget widget(nullptr, [] { return 0; });
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(widget.toolTip(), "RebuildProgressWidget:Rebuilding programming...");
}

} // namespace rebuild_progress_test
