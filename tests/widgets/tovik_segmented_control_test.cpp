// The pill segmented control: measuring, hit-testing and the drawing order of its pills.
#include "widgets/tovik_segmented_control.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tovik_segmented_control_test {

int advance(const QWidget& widget, const QString& text)
{
    return int(QFontMetricsF(QFontMetrics(widget.font())).horizontalAdvance(text));
}

const QColor base(0x00, 0x60, 0x00);
const QColor button(0x00, 0x00, 0xff);
const QColor hover(0x80, 0x00, 0x80);
const QColor disabledButtonText(0xff, 0x80, 0x00);

QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Base, base);
    palette.setColor(QPalette::All, QPalette::Button, button);
    palette.setColor(QPalette::All, QPalette::AlternateBase, hover);
    palette.setColor(QPalette::All, QPalette::Text, Qt::green);
    palette.setColor(QPalette::All, QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledButtonText);
    return palette;
}

// Within a small distance per channel of colour, and nearly opaque.
::testing::AssertionResult near(const QColor& found, const QColor& colour)
{
    if (std::abs(found.red() - colour.red()) <= 6 &&
        std::abs(found.green() - colour.green()) <= 6 &&
        std::abs(found.blue() - colour.blue()) <= 6 && found.alpha() >= 240)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << found.name(QColor::HexArgb).toStdString() << " is not "
                                         << colour.name(QColor::HexArgb).toStdString();
}

QImage renderControl(QWidget& control)
{
    QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(TovikSegmentedControlTest, OnOffMinimumSizeAndPositions)
{
    TovikSegmentedControl control;
    control.addItem("On");
    control.addItem("Off");
    const int on = advance(control, "On");
    const int off = advance(control, "Off");
    EXPECT_EQ(control.minimumSizeHint(), QSize(30 + 19 + on + off, 30));
    EXPECT_EQ(control.iconSize(), QSize(16, 16));

    control.resize(control.minimumSizeHint());
    control.updateSegmentGeometries();
    const auto& segments = control.segmentList();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].x, 15.0);
    EXPECT_EQ(segments[0].width, double(on));
    EXPECT_EQ(segments[1].x, 15.0 + on + 19);
}

TEST(TovikSegmentedControlTest, ExtraWidthIsSharedWithTheRemainderToTheFirstSegments)
{
    TovikSegmentedControl control;
    control.addItem("A");
    control.addItem("B");
    control.addItem("C");
    const int minimum = control.minimumSizeHint().width();
    control.resize(minimum + 7, 30);
    control.updateSegmentGeometries();
    const auto& segments = control.segmentList();
    EXPECT_EQ(segments[0].width, advance(control, "A") + 3.0);
    EXPECT_EQ(segments[1].width, advance(control, "B") + 2.0);
    EXPECT_EQ(segments[2].width, advance(control, "C") + 2.0);
    EXPECT_EQ(segments[1].x, int(segments[0].x + segments[0].width + 19));
}

TEST(TovikSegmentedControlTest, ClicksInTheSpaceBetweenSegmentsGoToTheNearerOne)
{
    TovikSegmentedControl control;
    control.addItem("On");
    control.addItem("Off");
    control.resize(control.minimumSizeHint());
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    const auto& first = control.segmentList()[0];
    const int end = int(first.x + first.width);

    struct Case
    {
        int x;
        int expected;
    };
    const Case cases[] = {{0, 0},
                          {end + 5, 0},
                          {end + 9, 0},
                          {end + 10, 1},
                          {control.width() - 1, 1},
                          {control.width(), -1}};
    for (const Case& c : cases)
        EXPECT_EQ(control.segmentAt(c.x), c.expected) << c.x;

    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(end + 5, 15));
    EXPECT_EQ(control.currentIndex(), 0);
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(end + 10, 15));
    EXPECT_EQ(control.currentIndex(), 1);
}

TEST(TovikSegmentedControlTest, OneSegmentTakesTheWholeWidth)
{
    TovikSegmentedControl control;
    control.addItem("Only");
    control.resize(200, 30);
    control.updateSegmentGeometries();
    for (const int x : {0, 1, 100, 199})
        EXPECT_EQ(control.segmentAt(x), 0) << x;
    EXPECT_EQ(control.segmentAt(-1), -1);
}

TEST(TovikSegmentedControlTest, CheckedPillIsDrawnOverAHoveredNeighbour)
{
    TovikSegmentedControl control;
    control.setPalette(testPalette());
    control.addItem("Left");
    control.addItem("Right");
    control.resize(control.minimumSizeHint());
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    control.setCurrentIndex(0);
    const auto& first = control.segmentList()[0];
    const auto& second = control.segmentList()[1];
    // A move event straight to the control: the test cursor may already stand on that point.
    const QPoint over(int(second.x + second.width / 2), 15);
    QMouseEvent move(QEvent::MouseMove, over, control.mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&control, &move);
    ASSERT_EQ(control.hoveredIndex(), 1);

    const QImage image = renderControl(control);
    const int x0 = int(first.x);
    const int end = int(first.x + first.width);
    // The checked pill spans (x - 12, 3, width + 24, 24); its fill is Button.
    EXPECT_TRUE(near(image.pixelColor(x0 - 8, 15), button));
    // Its left edge at x - 12: the outline (Button darker by 114) ends there, the fill follows.
    EXPECT_TRUE(near(image.pixelColor(x0 - 12, 15), button.darker(114)));
    EXPECT_TRUE(near(image.pixelColor(x0 - 10, 15), button));
    // The hovered pill starts 12 pixels before the second segment, inside the checked pill.
    EXPECT_TRUE(near(image.pixelColor(end + 9, 15), button));
    EXPECT_TRUE(near(image.pixelColor(int(second.x) - 2, 15), hover));
    // Above the pills lies the bar's outline, Base darker by 114, then the checked pill's outline
    // from y 2.
    const int middle = int(first.x + first.width / 2);
    const QColor outline = control.hasFocus() ? button : base.darker(114);
    EXPECT_TRUE(near(image.pixelColor(middle, 0), outline));
    EXPECT_TRUE(near(image.pixelColor(middle, 1), outline));
    control.clearFocus();
    EXPECT_TRUE(near(renderControl(control).pixelColor(middle, 0), base.darker(114)));
    EXPECT_TRUE(near(image.pixelColor(middle, 2), button.darker(114)));
}

TEST(TovikSegmentedControlTest, DisabledControlHasNoHoverPillAndADisabledCheckedPill)
{
    TovikSegmentedControl control;
    control.setPalette(testPalette());
    control.addItem("Left");
    control.addItem("Right");
    control.resize(control.minimumSizeHint());
    control.setCurrentIndex(0);
    control.setHoveredIndex(1);
    control.setEnabled(false);
    const QImage image = renderControl(control);
    const auto& first = control.segmentList()[0];
    const auto& second = control.segmentList()[1];
    EXPECT_TRUE(near(image.pixelColor(int(first.x) - 8, 15), disabledButtonText));
    EXPECT_TRUE(near(image.pixelColor(int(second.x + second.width) + 4, 15), base));
}

TEST(TovikSegmentedControlTest, HoverPillOnlyForAnEnabledSegmentOfAnEnabledControl)
{
    struct Case
    {
        bool segmentEnabled;
        bool controlEnabled;
        bool pill;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        TovikSegmentedControl control;
        control.setPalette(testPalette());
        control.addItem("Left");
        control.addItem("Right");
        control.resize(control.minimumSizeHint());
        control.setItemEnabled(1, c.segmentEnabled);
        control.setEnabled(c.controlEnabled);
        control.setHoveredIndex(1);
        ASSERT_TRUE(control.segmentList()[1].hovered);
        const auto& second = control.segmentList()[1];
        // Just past the segment's text area, inside the 12 pixels its pill reaches beyond it.
        const QColor found =
            renderControl(control).pixelColor(int(second.x + second.width) + 4, 15);
        EXPECT_TRUE(near(found, c.pill ? hover : base)) << c.segmentEnabled << c.controlEnabled;
    }
}

TEST(TovikSegmentedControlTest, CheckedTextOfADisabledControlIsInTheDisabledButtonColour)
{
    QPalette palette = testPalette();
    const QColor disabledButton(0xff, 0x00, 0xff);
    palette.setColor(QPalette::Disabled, QPalette::Button, disabledButton);
    TovikSegmentedControl control;
    control.setPalette(palette);
    control.addItem("WWWW");
    control.resize(control.minimumSizeHint());
    control.setCurrentIndex(0);
    auto inkOf = [&control](const QColor& colour) {
        const QImage image = renderControl(control);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += near(image.pixelColor(x, y), colour) ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(inkOf(Qt::white), 0);
    EXPECT_EQ(inkOf(disabledButton), 0);
    control.setEnabled(false);
    EXPECT_EQ(inkOf(Qt::white), 0);
    EXPECT_GT(inkOf(disabledButton), 0);
}

} // namespace tovik_segmented_control_test
