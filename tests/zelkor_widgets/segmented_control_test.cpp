// The segmented control: selection rules and their signals, clicks, keys, actions, the default
// delegate's measurements and the contract checks.
#include "zelkor_widgets/input/default_segmented_control_delegate.h"
#include "zelkor_widgets/input/segmented_control.h"

#include "zelkor_core/debug_print.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cstdio>

namespace segmented_control_test {

// Presses at the middle of a segment, as a person does.
void clickSegmentAt(SegmentedControl& control, int index)
{
    const auto& segment = control.segmentList()[index];
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(segment.x + segment.width / 2), control.height() / 2));
}

class SegmentedControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control.addItem(QStringLiteral("Left"), 10);
        control.addItem(QStringLiteral("Middle"), 20);
        control.addItem(QStringLiteral("Right"), 30);
    }
    void showControl()
    {
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    }
    SegmentedControl control;
};

TEST_F(SegmentedControlTest, SetCurrentIndexEmitsOnlyForRealChanges)
{
    QSignalSpy changes(&control, &SegmentedControl::currentIndexChanged);
    control.setCurrentIndex(1);
    control.setCurrentIndex(1);
    control.setCurrentIndex(3);
    control.setCurrentIndex(-2);
    control.setCurrentIndex(-1);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toInt(), 1);
    EXPECT_EQ(changes[1][0].toInt(), -1);
    EXPECT_EQ(control.currentIndex(), -1);
    EXPECT_FALSE(control.segmentList()[1].checked);
}

TEST_F(SegmentedControlTest, InsertionAndRemovalMoveTheSelectionSilently)
{
    control.setCurrentIndex(1);
    QSignalSpy changes(&control, &SegmentedControl::currentIndexChanged);
    EXPECT_EQ(control.insertItem(0, QStringLiteral("First")), 0);
    EXPECT_EQ(control.currentIndex(), 2);
    EXPECT_EQ(control.currentData(), QVariant(20));
    EXPECT_EQ(control.insertItem(17, QStringLiteral("Last")), 4);
    EXPECT_EQ(control.itemText(4), QStringLiteral("Last"));
    control.removeItem(0);
    EXPECT_EQ(control.currentIndex(), 1);
    control.removeItem(1);
    EXPECT_EQ(control.currentIndex(), -1);
    control.removeItem(9);
    EXPECT_EQ(control.count(), 3);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(control.itemData(7).isValid());
    EXPECT_EQ(control.findData(30), 1);
    EXPECT_EQ(control.findData(99), -1);
}

TEST_F(SegmentedControlTest, ClicksSelectEnabledSegmentsAndAlwaysReportTheClick)
{
    showControl();
    control.setCurrentIndex(0);
    control.setItemEnabled(2, false);
    QSignalSpy clicks(&control, &SegmentedControl::clicked);
    QSignalSpy changes(&control, &SegmentedControl::currentIndexChanged);

    clickSegmentAt(control, 1);
    EXPECT_EQ(control.currentIndex(), 1);
    clickSegmentAt(control, 1);
    clickSegmentAt(control, 2);
    EXPECT_EQ(control.currentIndex(), 1);
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[1][0].toInt(), 1);
    EXPECT_EQ(clicks[2][0].toInt(), 2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 1);
    // Outside every segment (the margin) nothing happens.
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(1, control.height() / 2));
    EXPECT_EQ(clicks.count(), 3);
}

// A parent that records the keys its child passed on.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

TEST_F(SegmentedControlTest, ToolTipsBelongToTheSegmentUnderThePointer)
{
    showControl();
    control.setToolTip(QStringLiteral("Whole control"));
    control.setItemToolTip(1, QStringLiteral("The middle one"));
    const auto& segments = control.segmentList();
    const auto ask = [this](int x) {
        const QPoint at(x, control.height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, control.mapToGlobal(at));
        return QApplication::sendEvent(&control, &help);
    };
    EXPECT_TRUE(ask(int(segments[1].x + 2)));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("The middle one"));
    // A segment without a tip handles the event: the control's own tip does not show.
    EXPECT_TRUE(ask(int(segments[0].x + 2)));
    EXPECT_NE(QToolTip::text(), QStringLiteral("Whole control"));
    // Over no segment the control's own tool tip applies.
    ask(1);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Whole control"));
    QToolTip::hideText();
}

TEST(SegmentedControlKeys, ArrowsSkipDisabledSegmentsAndPassOnAtTheEnds)
{
    KeyRecorder parent;
    auto* control = new SegmentedControl(&parent);
    for (const char* text : {"A", "B", "C", "D"})
        control->addItem(QString::fromLatin1(text));
    control->setItemEnabled(1, false);
    control->setCurrentIndex(0);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy clicks(control, &SegmentedControl::clicked);

    QTest::keyClick(control, Qt::Key_Right);
    EXPECT_EQ(control->currentIndex(), 2);
    QTest::keyClick(control, Qt::Key_Right);
    EXPECT_EQ(control->currentIndex(), 3);
    QTest::keyClick(control, Qt::Key_Right);
    EXPECT_EQ(control->currentIndex(), 3);
    QTest::keyClick(control, Qt::Key_Left);
    QTest::keyClick(control, Qt::Key_Left);
    EXPECT_EQ(control->currentIndex(), 0);
    QTest::keyClick(control, Qt::Key_Left);
    QTest::keyClick(control, Qt::Key_Up);
    EXPECT_EQ(parent.keys, (QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Up}));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(SegmentedControlTest, HoverFollowsTheMouseButNotOntoDisabledSegments)
{
    showControl();
    control.setItemEnabled(2, false);
    const auto& segments = control.segmentList();
    const auto moveTo = [this](double x) {
        const QPointF point(x, control.height() / 2);
        QMouseEvent move(QEvent::MouseMove, point, control.mapToGlobal(point.toPoint()),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&control, &move);
    };
    moveTo(segments[1].x + 2);
    EXPECT_EQ(control.hoveredIndex(), 1);
    EXPECT_TRUE(segments[1].hovered);
    moveTo(segments[2].x + 2);
    EXPECT_EQ(control.hoveredIndex(), -1);
    EXPECT_FALSE(segments[1].hovered);
    QEvent leave(QEvent::Leave);
    moveTo(segments[0].x + 2);
    QApplication::sendEvent(&control, &leave);
    EXPECT_EQ(control.hoveredIndex(), -1);
}

TEST_F(SegmentedControlTest, DefaultDelegateMeasuresTextAndSharesExtraSpace)
{
    const QFontMetricsF metrics(control.font());
    const int fontHeight = int(metrics.height());
    EXPECT_EQ(control.iconSize(), QSize(fontHeight, fontHeight));
    const QSize hint = control.minimumSizeHint();
    std::vector<int> widths;
    int sum = 0;
    for (const char* text : {"Left", "Middle", "Right"}) {
        widths.push_back(int(metrics.horizontalAdvance(QString::fromLatin1(text))) + 8);
        sum += widths.back();
    }
    // Margins of 4 at both ends and two separators.
    EXPECT_EQ(hint, QSize(8 + sum + 2, fontHeight + 8));
    EXPECT_EQ(control.sizeHint(), hint);

    control.resize(hint.width() + 40, hint.height());
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    const auto& segments = control.segmentList();
    EXPECT_EQ(segments[0].width, widths[0] + 14);
    EXPECT_EQ(segments[1].width, widths[1] + 13);
    EXPECT_EQ(segments[2].width, widths[2] + 13);
    EXPECT_EQ(segments[0].x, 4);
    EXPECT_EQ(segments[1].x, 4 + widths[0] + 14 + 1);

    control.resize(hint.width() - 30, hint.height());
    EXPECT_EQ(segments[0].width, widths[0]);
    EXPECT_EQ(segments[2].width, widths[2]);
}

TEST(SegmentedControlIcons, IconWidthAndGapCountAndSmallPixmapsScaleUp)
{
    SegmentedControl control;
    QPixmap small(4, 4);
    small.fill(Qt::red);
    const QIcon icon(small);
    control.setIconSize(QSize(16, 16));
    control.addIconItem(icon);
    control.insertItem(1, icon, QStringLiteral("Both"));
    control.minimumSizeHint();
    const QFontMetricsF metrics(control.font());
    EXPECT_EQ(control.segmentList()[0].minimumWidth, 16 + 8);
    EXPECT_EQ(control.segmentList()[1].minimumWidth,
              int(metrics.horizontalAdvance(QStringLiteral("Both")) + 16) + 4 + 8);
    const QPixmap drawn =
        SegmentedControl::Delegate::segmentPixmap(&control, control.segmentList()[0], {16, 16});
    EXPECT_EQ(drawn.size(), QSize(16, 16));
    EXPECT_TRUE(
        SegmentedControl::Delegate::segmentPixmap(&control, SegmentedControl::Segment(), {16, 16})
            .isNull());
}

TEST(SegmentedControlActions, BoundActionsSelectTriggerAndGo)
{
    SegmentedControl control;
    control.addItem(QStringLiteral("Plain"));
    auto* action = new QAction(QStringLiteral("Bound"), &control);
    action->setData(5);
    EXPECT_EQ(control.addAction(nullptr), -1);
    EXPECT_EQ(control.addAction(action), 1);
    EXPECT_EQ(control.addAction(action), -1);
    EXPECT_TRUE(action->isCheckable());
    EXPECT_EQ(control.itemData(1), QVariant(5));
    EXPECT_EQ(control.indexOfAction(action), 1);

    QSignalSpy changes(&control, &SegmentedControl::currentIndexChanged);
    QSignalSpy triggers(action, &QAction::triggered);
    action->setChecked(true);
    EXPECT_EQ(control.currentIndex(), 1);
    EXPECT_EQ(changes.count(), 1);
    action->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(control.itemText(1), QStringLiteral("Renamed"));

    control.setItemEnabled(1, false);
    control.clickSegment(1);
    EXPECT_EQ(triggers.count(), 1);

    control.removeAction(action);
    EXPECT_EQ(control.count(), 1);
    EXPECT_EQ(control.currentIndex(), -1);
    EXPECT_EQ(changes.count(), 1);
}

TEST(SegmentedControlActions, ActionOfARemovedSegmentCanBeBoundAgain)
{
    SegmentedControl control;
    control.addItem(QStringLiteral("Plain"));
    auto* action = new QAction(QStringLiteral("Bound"), &control);
    ASSERT_EQ(control.addAction(action), 1);
    control.removeItem(1);
    ASSERT_EQ(control.count(), 1);

    // The action is still one of the widget's actions; binding it again must keep the segment.
    EXPECT_EQ(control.insertAction(0, action), 0);
    EXPECT_EQ(control.count(), 2);
    EXPECT_EQ(control.indexOfAction(action), 0);
    EXPECT_EQ(control.itemText(0), QStringLiteral("Bound"));
    EXPECT_EQ(control.actions().count(action), 1);

    action->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(control.itemText(0), QStringLiteral("Renamed"));
}

TEST(SegmentedControlPaint, EmptyAndFilledControlsPaint)
{
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        SegmentedControl control;
        for (int i = 0; i < count; ++i)
            control.addItem(QStringLiteral("S%1").arg(i));
        control.setCurrentIndex(count - 1);
        control.resize(120, 30);
        QPixmap canvas(control.size());
        canvas.fill(Qt::transparent);
        control.render(&canvas);
        const QImage image = canvas.toImage();
        // The bar is filled in the middle: Base without segments, the segment fills otherwise.
        EXPECT_NE(image.pixelColor(60, 15).alpha(), 0);
    }
}

// A delegate that answers one width too few.
class BrokenDelegate : public DefaultSegmentedControlDelegate
{
public:
    std::vector<int>
    minimumSegmentWidths(const SegmentedControl*,
                         const std::vector<SegmentedControl::Segment>&) const override
    {
        return {};
    }
};

void reportToStderr()
{
    setDebugPrintWriter([](const char* text) { std::fputs(text, stderr); });
}

TEST(SegmentedControlDeathTest, ContractChecksStopTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            reportToStderr();
            const std::shared_ptr<SegmentedControl::Delegate> none;
            SegmentedControl control(none);
        },
        "Error Assert: 'delegate' is FALSE at line [0-9]+ in file "
        "src/zelkor_widgets/input/segmented_control.cpp");
    EXPECT_DEATH(
        {
            reportToStderr();
            SegmentedControl control(std::make_shared<BrokenDelegate>());
            control.addItem(QStringLiteral("A"));
            control.minimumSizeHint();
        },
        "Assert: 'minimumSegmentWidths.size\\(\\) == segments.size\\(\\)' is FALSE");
}

} // namespace segmented_control_test
