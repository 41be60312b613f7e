// The second application style: its metrics, rectangles, drawing (pixels of images drawn with
// crafted options), pixmap caches, busy animation and widget polish.
#include "theme_folder.h"
#include "widgets/pendax_pixmaps.h"
#include "widgets/pendax_style.h"
#include "widgets/theme_resources.h"
#include "zelkor_widgets/input/segmented_control.h"
#include "zelkor_widgets/progress_style_animation.h"
#include "zelkor_widgets/special_value_text_selector.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProgressBar>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace pendax_style_test {

const QColor link(0x00, 0xff, 0x00);
const QColor dark(0x00, 0x00, 0x80);
const QColor button(0x00, 0xff, 0xff);
const QColor midlight(0xff, 0x00, 0xff);
const QColor grey(0xC0, 0xC0, 0xC0);

// The style's palette file: Link green, Dark navy, Base white, Highlight blue, Button cyan.
const QByteArray paletteText = "Link, #00ff00, #00ff00\n"
                               "Dark, #000080\n"
                               "Base, #ffffff\n"
                               "Highlight, #0000ff\n"
                               "Button, #00ffff\n"
                               "Midlight, #ff00ff\n"
                               "WindowText, #202020, #a0a0a0\n";

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool near(QRgb a, QColor b, int tolerance = 40)
{
    return std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance &&
           std::abs(qAlpha(a) - b.alpha()) <= tolerance;
}

int countColour(const QImage& image, const QRect& area, QColor colour, int tolerance = 40)
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

bool hasInk(const QImage& image, const QRect& area)
{
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

class PendaxStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerThemeResources();
        QPixmapCache::clear();
        folder = std::make_unique<ThemeFolder>(paletteText);
        // The built-in images stay reachable behind the test's palette file.
        QDir::addSearchPath(QStringLiteral("vlrn"), QStringLiteral(":/"));
        style = std::make_unique<PendaxStyle>();
    }
    void TearDown() override
    {
        style.reset();
        folder.reset();
        QPixmapCache::clear();
    }

    QPalette palette() const { return style->standardPalette(); }

    QImage drawn(QStyle::ControlElement element, const QStyleOption& option)
    {
        QImage image = blankImage(option.rect.right() + 2, option.rect.bottom() + 2);
        QPainter painter(&image);
        style->drawControl(element, &option, &painter);
        return image;
    }

    QImage drawnPrimitive(QStyle::PrimitiveElement element, const QStyleOption& option)
    {
        QImage image = blankImage(option.rect.right() + 2, option.rect.bottom() + 2);
        QPainter painter(&image);
        style->drawPrimitive(element, &option, &painter);
        return image;
    }

    QStyleOptionProgressBar progressOption(int minimum, int maximum, int value)
    {
        QStyleOptionProgressBar option;
        option.rect = QRect(0, 0, 200, 20);
        option.palette = palette();
        option.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        option.minimum = minimum;
        option.maximum = maximum;
        option.progress = value;
        return option;
    }

    std::unique_ptr<ThemeFolder> folder;
    std::unique_ptr<PendaxStyle> style;
};

// ---- Metrics and hints --------------------------------------------------------------------

struct MetricCase
{
    int metric;
    int value;
};

TEST_F(PendaxStyleTest, PixelMetricsFollowTheTable)
{
    const MetricCase cases[] = {
        {QStyle::PM_DefaultFrameWidth, 1},        {QStyle::PM_ScrollBarExtent, 14},
        {QStyle::PM_ScrollBarSliderMin, 10},      {QStyle::PM_SplitterWidth, 4},
        {QStyle::PM_TabBarTabOverlap, -2},        {QStyle::PM_TabBarTabHSpace, 12},
        {QStyle::PM_TabCloseIndicatorWidth, 12},  {QStyle::PM_TabCloseIndicatorHeight, 12},
        {QStyle::PM_TabBarTabVSpace, 17},         {QStyle::PM_TabBarBaseHeight, 0},
        {QStyle::PM_TabBarTabShiftHorizontal, 0}, {QStyle::PM_TabBarTabShiftVertical, 0},
        {QStyle::PM_TabBarBaseOverlap, 4},        {int(QStyle::PM_CustomBase), 14},
        {int(QStyle::PM_CustomBase + 1), 8},
    };
    for (const MetricCase& c : cases)
        EXPECT_EQ(style->pixelMetric(QStyle::PixelMetric(c.metric)), c.value) << c.metric;
}

TEST_F(PendaxStyleTest, StyleHintsFollowTheTable)
{
    const MetricCase cases[] = {
        {QStyle::SH_EtchDisabledText, 0},       {QStyle::SH_DitherDisabledText, 0},
        {QStyle::SH_Menu_SubMenuPopupDelay, 0}, {QStyle::SH_TabBar_Alignment, 132},
        {QStyle::SH_TabBar_PreferNoArrows, 1},  {QStyle::SH_Slider_AbsoluteSetButtons, 1},
    };
    for (const MetricCase& c : cases)
        EXPECT_EQ(style->styleHint(QStyle::StyleHint(c.metric)), c.value) << c.metric;
}

TEST_F(PendaxStyleTest, SpinBoxesAreOnePixelLowerThanFusions)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionSpinBox option;
    option.rect = QRect(0, 0, 80, 24);
    const QSize contents(60, 18);
    const QSize expected = fusion->sizeFromContents(QStyle::CT_SpinBox, &option, contents);
    const QSize size = style->sizeFromContents(QStyle::CT_SpinBox, &option, contents);
    EXPECT_EQ(size.width(), expected.width());
    EXPECT_EQ(size.height(), expected.height() - 1);
}

TEST_F(PendaxStyleTest, StandardPaletteHoldsTheFilesRoles)
{
    const QPalette standard = style->standardPalette();
    EXPECT_EQ(standard.color(QPalette::Active, QPalette::Link), link);
    EXPECT_EQ(standard.color(QPalette::Disabled, QPalette::WindowText), QColor(0xa0, 0xa0, 0xa0));
    EXPECT_EQ(standard.color(QPalette::Active, QPalette::Dark), dark);
}

TEST_F(PendaxStyleTest, SecondaryTextPaletteIsGrey)
{
    const QPalette& secondary = secondaryTextPalette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        EXPECT_EQ(secondary.color(QPalette::Active, role), QColor(0x99, 0x99, 0x99));
        EXPECT_EQ(secondary.color(QPalette::Inactive, role), QColor(0x99, 0x99, 0x99));
        EXPECT_EQ(secondary.color(QPalette::Disabled, role), QColor(0x78, 0x78, 0x78));
    }
    const auto& fonts = pendaxFonts();
    const int sizes[] = {19, 16, 15, 12, 11, 9, 11};
    for (size_t i = 0; i < fonts.size(); ++i)
        EXPECT_EQ(fonts[i].pointSize(), sizes[i]) << i;
}

// ---- Rectangles ---------------------------------------------------------------------------

QStyleOptionSlider scrollBarOption(int minimum, int maximum, int value)
{
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 200, 14);
    option.orientation = Qt::Horizontal;
    option.state = QStyle::State_Horizontal | QStyle::State_Enabled;
    option.minimum = minimum;
    option.maximum = maximum;
    option.pageStep = 100;
    option.sliderPosition = value;
    option.sliderValue = value;
    return option;
}

TEST_F(PendaxStyleTest, ScrollBarSliderKeepsTwoPixelsFromEachEnd)
{
    // Track 199 - 3 = 196; slider 196 * 100 / (100 + 100) = 98.
    QStyleOptionSlider option = scrollBarOption(0, 100, 0);
    QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(slider, QRect(2, 0, 98, 14));
    option.sliderPosition = option.sliderValue = 100;
    slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(slider.left(), 100);
    EXPECT_EQ(slider.right(), 197);
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine).isNull());
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine).isNull());
}

TEST_F(PendaxStyleTest, EmptyScrollRangeGivesTheWholeTrack)
{
    QStyleOptionSlider option = scrollBarOption(0, 0, 0);
    const QRect slider =
        style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider);
    EXPECT_EQ(slider.width(), 196);
    EXPECT_EQ(slider.left(), 2);
}

TEST_F(PendaxStyleTest, TabPaneLeavesRoomForTheTabs)
{
    QStyleOptionTabWidgetFrame option;
    option.rect = QRect(0, 0, 400, 300);
    option.lineWidth = 1;
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = QSize(200, 30);
    const QRect pane = style->subElementRect(QStyle::SE_TabWidgetTabPane, &option);
    EXPECT_EQ(pane.top(), 26);
    EXPECT_EQ(pane.bottom(), 299);
    const QRect contents = style->subElementRect(QStyle::SE_TabWidgetTabContents, &option);
    EXPECT_EQ(contents.topLeft(), QPoint(5, 28));
    EXPECT_EQ(contents.bottomRight(), QPoint(394, 294));

    // An option of another type has no pane.
    QStyleOption plain;
    plain.rect = option.rect;
    EXPECT_TRUE(style->subElementRect(QStyle::SE_TabWidgetTabPane, &plain).isNull());
}

struct ScrollCase
{
    Qt::Orientation orientation;
    Qt::LayoutDirection direction;
    int value;
    QStyle::SubControl subControl;
    QRect expected;
};

TEST_F(PendaxStyleTest, ScrollBarPartsAlongBothAxes)
{
    // 200 long, 14 thick, 0 to 100, page 100: L 199, track 196, slider 98; at 0 the slider spans
    // 2-99, the sub page 0-1, the add page 100-195; at 100 the slider spans 100-197.
    const ScrollCase cases[] = {
        {Qt::Horizontal, Qt::LeftToRight, 0, QStyle::SC_ScrollBarSubPage, QRect(0, 0, 2, 14)},
        {Qt::Horizontal, Qt::LeftToRight, 0, QStyle::SC_ScrollBarAddPage, QRect(100, 0, 96, 14)},
        {Qt::Horizontal, Qt::LeftToRight, 0, QStyle::SC_ScrollBarGroove, QRect(0, 0, 200, 14)},
        {Qt::Vertical, Qt::LeftToRight, 0, QStyle::SC_ScrollBarSlider, QRect(0, 2, 14, 98)},
        {Qt::Vertical, Qt::LeftToRight, 100, QStyle::SC_ScrollBarSlider, QRect(0, 100, 14, 98)},
        {Qt::Vertical, Qt::LeftToRight, 0, QStyle::SC_ScrollBarAddPage, QRect(0, 100, 14, 96)},
        // Right to left mirrors the horizontal bar: 2-99 becomes 100-197.
        {Qt::Horizontal, Qt::RightToLeft, 0, QStyle::SC_ScrollBarSlider, QRect(100, 0, 98, 14)},
    };
    for (const ScrollCase& c : cases) {
        QStyleOptionSlider option = scrollBarOption(0, 100, c.value);
        option.orientation = c.orientation;
        option.direction = c.direction;
        if (c.orientation == Qt::Vertical) {
            option.rect = QRect(0, 0, 14, 200);
            option.state &= ~QStyle::State_Horizontal;
        }
        EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, c.subControl), c.expected)
            << c.orientation << " " << c.value << " " << c.subControl;
    }
}

struct PaneCase
{
    QTabBar::Shape shape;
    int lineWidth;
    QSize tabBarSize;
    QRect pane;
    QRect contents;
};

TEST_F(PendaxStyleTest, TabPaneForEveryShape)
{
    // 400 × 300; overlap 4 with a line, 0 without.
    const PaneCase cases[] = {
        // South: bottom min(300 - 30 + 4, 300) - 1 = 273.
        {QTabBar::RoundedSouth, 1, QSize(200, 30), QRect(QPoint(0, 0), QPoint(399, 273)),
         QRect(QPoint(5, 2), QPoint(394, 268))},
        // West: left 30 - 4 = 26, right 26 + 374 - 1 = 399.
        {QTabBar::RoundedWest, 1, QSize(30, 200), QRect(QPoint(26, 0), QPoint(399, 299)),
         QRect(QPoint(31, 2), QPoint(394, 294))},
        // East: right 374 - 1 = 373.
        {QTabBar::RoundedEast, 1, QSize(30, 200), QRect(QPoint(0, 0), QPoint(373, 299)),
         QRect(QPoint(5, 2), QPoint(368, 294))},
        // No line: no overlap, and the contents are the pane.
        {QTabBar::RoundedNorth, 0, QSize(200, 30), QRect(QPoint(0, 30), QPoint(399, 299)),
         QRect(QPoint(0, 30), QPoint(399, 299))},
    };
    for (const PaneCase& c : cases) {
        QStyleOptionTabWidgetFrame option;
        option.rect = QRect(0, 0, 400, 300);
        option.lineWidth = c.lineWidth;
        option.shape = c.shape;
        option.tabBarSize = c.tabBarSize;
        EXPECT_EQ(style->subElementRect(QStyle::SE_TabWidgetTabPane, &option), c.pane) << c.shape;
        EXPECT_EQ(style->subElementRect(QStyle::SE_TabWidgetTabContents, &option), c.contents)
            << c.shape;
    }
}

TEST_F(PendaxStyleTest, GroupBoxTitleFollowsTheCheckBox)
{
    QStyleOptionGroupBox option;
    option.rect = QRect(0, 0, 300, 200);
    option.text = QStringLiteral("Output");
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox;
    option.fontMetrics = QFontMetrics(QApplication::font());
    const int iw = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel);
    EXPECT_EQ(label.left(), 12 + iw);
    const QRect check =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox);
    EXPECT_EQ(check.left(), 7);
    EXPECT_LT(check.right(), label.left());
    const QRect contents =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents);
    const int below = std::max(option.fontMetrics.height(),
                               style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight));
    EXPECT_EQ(contents.top(), 6 + below);
    EXPECT_EQ(contents.left(), 6);
    EXPECT_EQ(contents.right(), 293);
}

TEST_F(PendaxStyleTest, GroupBoxDrawsOnlyItsTitleAndCheckBox)
{
    QStyleOptionGroupBox option;
    option.rect = QRect(0, 0, 300, 200);
    option.palette = palette();
    option.palette.setColor(QPalette::WindowText, QColor(0xff, 0x00, 0x00));
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("Output");
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel |
                         QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxContents;
    option.fontMetrics = QFontMetrics(QApplication::font());
    QImage image = blankImage(302, 202);
    {
        QPainter painter(&image);
        style->drawComplexControl(QStyle::CC_GroupBox, &option, &painter);
    }
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel);
    const QRect check =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox);
    EXPECT_GT(countColour(image, label, QColor(0xff, 0x00, 0x00), 60), 0);
    EXPECT_TRUE(hasInk(image, check));
    // Below the title row and beside it nothing is drawn: no frame, no line.
    const int titleBottom = std::max(label.bottom(), check.bottom());
    EXPECT_FALSE(hasInk(image, QRect(0, titleBottom + 2, 302, 200)));
    EXPECT_FALSE(hasInk(image, QRect(label.right() + 2, 0, 300, titleBottom + 2)));
}

// ---- Progress bars ------------------------------------------------------------------------

TEST_F(PendaxStyleTest, HalfwayProgressFillsTheLeftHalf)
{
    const QImage image = drawn(QStyle::CE_ProgressBarContents, progressOption(0, 100, 50));
    EXPECT_TRUE(near(image.pixel(40, 10), link));
    EXPECT_TRUE(near(image.pixel(90, 10), link));
    EXPECT_FALSE(near(image.pixel(110, 10), link));
    EXPECT_FALSE(near(image.pixel(160, 10), link));
    // The pill's outline: the top edge in the middle.
    EXPECT_TRUE(near(image.pixel(150, 0), grey, 70));
}

TEST_F(PendaxStyleTest, ProgressAtTheMinimumDrawsOnlyBackgroundAndOutline)
{
    const QImage image = drawn(QStyle::CE_ProgressBarContents, progressOption(0, 100, 0));
    EXPECT_EQ(countColour(image, image.rect(), link, 60), 0);
    // Middle row of the pill is the grey end of the background.
    EXPECT_TRUE(near(image.pixel(100, 10), grey, 12));
    EXPECT_TRUE(near(image.pixel(100, 0), grey, 70));
}

TEST_F(PendaxStyleTest, ProgressBackgroundIsOpaqueBetweenDarkAndGrey)
{
    // Dark #000080 has HSV value 128, #C0C0C0 192. At x 100, y 4 the pill's gradient (y 0 to 18)
    // is at 4 / 18 = 0.222, between the stops 0.18 (value 128 + 0.7746 * 64 = 178) and 0.32
    // (128 + 0.8944 * 64 = 185): about value 180 in Dark's hue, fully opaque.
    const QImage image = drawn(QStyle::CE_ProgressBarContents, progressOption(0, 100, 0));
    const QRgb pixel = image.pixel(100, 4);
    EXPECT_EQ(qAlpha(pixel), 255);
    EXPECT_TRUE(near(pixel, QColor(0, 0, 180), 8)) << QColor(pixel).name().toStdString();
}

TEST_F(PendaxStyleTest, RightToLeftProgressFillsFromTheRight)
{
    QStyleOptionProgressBar option = progressOption(0, 100, 30);
    option.direction = Qt::RightToLeft;
    const QImage image = drawn(QStyle::CE_ProgressBarContents, option);
    // 30 % of 199 pixels, truncated: 59, ending one pixel in from the right edge.
    EXPECT_TRUE(near(image.pixel(150, 10), link));
    EXPECT_TRUE(near(image.pixel(185, 10), link));
    EXPECT_FALSE(near(image.pixel(130, 10), link));
    EXPECT_FALSE(near(image.pixel(30, 10), link));
}

TEST_F(PendaxStyleTest, BusyBarShowsStripesUntilAValueIsDrawn)
{
    // Style animations run only for shown widgets.
    QProgressBar bar;
    bar.show();
    QStyleOptionProgressBar option = progressOption(0, 0, 0);
    option.styleObject = &bar;
    const QImage image = drawn(QStyle::CE_ProgressBarContents, option);

    // Stripes repeat every 22 pixels along the middle row and leave gaps between them.
    int stripes = 0;
    for (int x = 30; x < 150; ++x) {
        EXPECT_EQ(near(image.pixel(x, 10), link), near(image.pixel(x + 22, 10), link)) << x;
        stripes += near(image.pixel(x, 10), link) ? 1 : 0;
    }
    EXPECT_GT(stripes, 0);
    EXPECT_LT(stripes, 120);

    QPointer<QAbstractAnimation> animation = style->animation(&bar);
    ASSERT_TRUE(animation);
    EXPECT_TRUE(qobject_cast<ProgressStyleAnimation*>(animation.data()));
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);

    // Drawing the same bar again keeps the one animation.
    drawn(QStyle::CE_ProgressBarContents, option);
    EXPECT_EQ(style->animation(&bar), animation.data());

    QStyleOptionProgressBar determinate = progressOption(0, 100, 40);
    determinate.styleObject = &bar;
    drawn(QStyle::CE_ProgressBarContents, determinate);
    EXPECT_EQ(style->animation(&bar), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(animation.isNull());
}

TEST_F(PendaxStyleTest, BusyStripesMoveOneStepPerAnimationStep)
{
    QProgressBar bar;
    bar.show();
    QStyleOptionProgressBar option = progressOption(0, 0, 0);
    option.styleObject = &bar;
    const QImage start = drawn(QStyle::CE_ProgressBarContents, option);
    auto* animation = qobject_cast<ProgressStyleAnimation*>(style->animation(&bar));
    ASSERT_TRUE(animation);
    animation->pause();

    // At 60 steps a second, 50 ms are step 3 and 367 ms step 22, one full period.
    const auto shiftedBy = [&](int time, int shift) {
        animation->setCurrentTime(time);
        const QImage moved = drawn(QStyle::CE_ProgressBarContents, option);
        for (int x = 30; x < 150; ++x)
            if (near(moved.pixel(x + shift, 10), link) != near(start.pixel(x, 10), link))
                return false;
        return true;
    };
    EXPECT_TRUE(shiftedBy(50, 3));
    EXPECT_FALSE(shiftedBy(50, 0));
    EXPECT_TRUE(shiftedBy(367, 0));
    EXPECT_EQ(style->animation(&bar), animation);
}

TEST_F(PendaxStyleTest, BusyBarMovesAgainAfterItWasHidden)
{
    QProgressBar bar;
    bar.show();
    QStyleOptionProgressBar option = progressOption(0, 0, 0);
    option.styleObject = &bar;
    drawn(QStyle::CE_ProgressBarContents, option);
    QPointer<QAbstractAnimation> first = style->animation(&bar);
    ASSERT_TRUE(first);

    // A hidden bar's animation stops at its next update.
    bar.hide();
    first->setCurrentTime(100);
    ASSERT_TRUE(first.isNull() || first->state() == QAbstractAnimation::Stopped);

    bar.show();
    drawn(QStyle::CE_ProgressBarContents, option);
    QAbstractAnimation* again = style->animation(&bar);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->state(), QAbstractAnimation::Running);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST_F(PendaxStyleTest, ProgressOfTheWrongOptionTypeDrawsNothing)
{
    QStyleOption option;
    option.rect = QRect(0, 0, 200, 20);
    const QImage image = drawn(QStyle::CE_ProgressBarContents, option);
    EXPECT_FALSE(hasInk(image, image.rect()));
}

// ---- Tabs ---------------------------------------------------------------------------------

QStyleOptionTab tabOption(const QPalette& palette, bool selected)
{
    QStyleOptionTab option;
    option.rect = QRect(0, 0, 100, 30);
    option.shape = QTabBar::RoundedNorth;
    option.position = QStyleOptionTab::Middle;
    option.palette = palette;
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    return option;
}

TEST_F(PendaxStyleTest, UnselectedTabIsAButtonRectangle22High)
{
    const QImage image = drawn(QStyle::CE_TabBarTabShape, tabOption(palette(), false));
    EXPECT_TRUE(near(image.pixel(10, 5), button, 2));
    EXPECT_TRUE(near(image.pixel(10, 21), button, 2));
    EXPECT_FALSE(hasInk(image, QRect(0, 22, 100, 8)));
    // Two pixels of overlap at the right of a middle tab.
    EXPECT_TRUE(near(image.pixel(97, 10), button, 2));
    EXPECT_FALSE(hasInk(image, QRect(98, 0, 2, 30)));
}

TEST_F(PendaxStyleTest, SelectedTabCarriesAPointer)
{
    const QImage image = drawn(QStyle::CE_TabBarTabShape, tabOption(palette(), true));
    EXPECT_TRUE(near(image.pixel(10, 10), dark, 2));
    EXPECT_FALSE(hasInk(image, QRect(0, 23, 40, 7)));
    EXPECT_FALSE(hasInk(image, QRect(58, 23, 40, 7)));
    // The pointer: 14 wide at the tab's bottom (y 22), tip 8 lower, centred on x 48.
    EXPECT_TRUE(near(image.pixel(48, 25), dark, 40));
    EXPECT_TRUE(near(image.pixel(43, 22), dark, 60));
    EXPECT_TRUE(hasInk(image, QRect(47, 28, 3, 1)));
    EXPECT_FALSE(hasInk(image, QRect(38, 22, 3, 8)));
}

TEST_F(PendaxStyleTest, HoveredTabUsesMidlight)
{
    QStyleOptionTab option = tabOption(palette(), false);
    option.state |= QStyle::State_MouseOver;
    const QImage image = drawn(QStyle::CE_TabBarTabShape, option);
    EXPECT_TRUE(near(image.pixel(10, 10), midlight, 2));
}

TEST_F(PendaxStyleTest, TabTextLeavesRoomForThePointer)
{
    QStyleOptionTab option = tabOption(palette(), false);
    option.text = QStringLiteral("Scenes");
    const QRect text = style->subElementRect(QStyle::SE_TabBarTabText, &option);
    // Padding 6 left and right; top and bottom out by 8, then the bottom up by 9.
    EXPECT_EQ(text.left(), 6);
    EXPECT_EQ(text.right(), 93);
    EXPECT_EQ(text.top(), -8);
    EXPECT_EQ(text.bottom(), 29 + 8 - 9);
}

TEST_F(PendaxStyleTest, TabButtonsSitAboveThePointer)
{
    QStyleOptionTab option = tabOption(palette(), false);
    option.rightButtonSize = QSize(12, 12);
    const QRect right = style->subElementRect(QStyle::SE_TabBarTabRightButton, &option);
    // (30 - 12 - 8 - 1) / 2 = 4.5, rounded up.
    EXPECT_EQ(right, QRect(100 - 6 - 12, 5, 12, 12));
}

TEST_F(PendaxStyleTest, TabButtonsAreMeasuredFromZero)
{
    // The vertical place is (30 - 12 - 8 - 1) / 2 = 4.5, rounded up, whatever the tab's own y.
    QStyleOptionTab option = tabOption(palette(), true);
    option.rect = QRect(0, 40, 100, 30);
    option.leftButtonSize = QSize(12, 12);
    option.rightButtonSize = QSize(10, 12);
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabLeftButton, &option), QRect(6, 5, 12, 12));
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabRightButton, &option),
              QRect(84, 5, 10, 12));
    // South: (30 - 12 + 8 - 1) / 2 = 12.5, rounded up.
    option.shape = QTabBar::RoundedSouth;
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabLeftButton, &option), QRect(6, 13, 12, 12));
    // West, 30 wide and 100 high at x 40: centred across as (30 - 12) / 2 = 9, the left button
    // 6 above the bottom, the right one 6 below the top.
    option.shape = QTabBar::RoundedWest;
    option.rect = QRect(40, 0, 30, 100);
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabLeftButton, &option),
              QRect(9, 100 - 6 - 12, 12, 12));
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabRightButton, &option),
              QRect(10, 6, 10, 12));
    option.shape = QTabBar::RoundedEast;
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabRightButton, &option),
              QRect(10, 100 - 6 - 12, 10, 12));
    EXPECT_EQ(style->subElementRect(QStyle::SE_TabBarTabLeftButton, &option), QRect(9, 6, 12, 12));
}

TEST_F(PendaxStyleTest, FocusRectNeedsKeyboardFocusChange)
{
    QStyleOptionFocusRect option;
    option.rect = QRect(0, 0, 40, 20);
    option.palette = palette();
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    EXPECT_FALSE(hasInk(drawnPrimitive(QStyle::PE_FrameFocusRect, option), QRect(0, 0, 42, 22)));
    option.state |= QStyle::State_KeyboardFocusChange;
    EXPECT_TRUE(hasInk(drawnPrimitive(QStyle::PE_FrameFocusRect, option), QRect(0, 0, 42, 22)));
}

TEST_F(PendaxStyleTest, LineEditOutlineFollowsTheFocus)
{
    // Highlight #0000ff darkened by 125: HSV value 255 * 100 / 125 = 204, above 160, so the HSL
    // lightness becomes 160 at hue 240 and full saturation: chroma 255 * (1 - |2 * 160 / 255 - 1|)
    // = 190, the smallest channel 160 - 95 = 65: (65, 65, 255).
    const QColor outline = style->highlightedOutline();
    EXPECT_NEAR(outline.red(), 65, 1);
    EXPECT_NEAR(outline.green(), 65, 1);
    EXPECT_EQ(outline.blue(), 255);

    QStyleOption option;
    option.rect = QRect(0, 0, 40, 20);
    option.palette = palette();
    option.state = QStyle::State_Enabled;
    // Without focus the outline is the style palette's disabled WindowText, #a0a0a0.
    EXPECT_TRUE(near(drawnPrimitive(QStyle::PE_FrameLineEdit, option).pixel(20, 0),
                     QColor(0xa0, 0xa0, 0xa0), 3));
    option.state |= QStyle::State_HasFocus;
    EXPECT_TRUE(near(drawnPrimitive(QStyle::PE_FrameLineEdit, option).pixel(20, 0),
                     QColor(65, 65, 255), 3));
}

TEST_F(PendaxStyleTest, PartlyCheckedBoxShowsAnInsetSquare)
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 20, 20);
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, QColor(0xff, 0x00, 0x00));
    colours.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    option.palette = colours;
    option.state = QStyle::State_Enabled | QStyle::State_NoChange;
    const QImage image = drawnPrimitive(QStyle::PE_IndicatorCheckBox, option);
    EXPECT_TRUE(near(image.pixel(10, 10), QColor(0xff, 0, 0), 10));
    EXPECT_TRUE(near(image.pixel(2, 10), QColor(0xff, 0xff, 0xff), 10));
}

// ---- Arrows, images and caches ------------------------------------------------------------

TEST_F(PendaxStyleTest, ArrowsAreRecolouredAndTurned)
{
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    QPalette colours;
    colours.setColor(QPalette::WindowText, QColor(0xff, 0x00, 0x00));
    option.palette = colours;
    const QImage down = drawnPrimitive(QStyle::PE_IndicatorArrowDown, option);
    const QImage up = drawnPrimitive(QStyle::PE_IndicatorArrowUp, option);
    const QColor red(0xff, 0, 0);
    // The downward triangle is wide at the top, the upward one at the bottom.
    EXPECT_TRUE(near(down.pixel(4, 6), red));
    EXPECT_FALSE(hasInk(down, QRect(0, 13, 16, 3)));
    EXPECT_TRUE(near(up.pixel(4, 10), red));
    EXPECT_FALSE(hasInk(up, QRect(0, 0, 16, 3)));

    const QString key = QStringLiteral("$pendax-colourised-vlrn:/theme/images/"
                                       "pendax_arrow_disabled.pngffff0000180");
    QPixmap cached;
    EXPECT_TRUE(QPixmapCache::find(key, &cached));
}

TEST_F(PendaxStyleTest, TinyArrowRectsDrawNothing)
{
    QStyleOption option;
    option.rect = QRect(0, 0, 1, 16);
    EXPECT_FALSE(hasInk(drawnPrimitive(QStyle::PE_IndicatorArrowDown, option), QRect(0, 0, 3, 18)));
}

struct RecolourCase
{
    QRgb source;
    QColor colour;
    QRgb expected; // premultiplied
};

TEST_F(PendaxStyleTest, RecolouringFollowsThePixelRule)
{
    const RecolourCase cases[] = {
        // d = 200 - 40 = 160; alpha 255 * 128 / 255 = 128; red 60 + 100 * 160 / 255 = 123;
        // green 60 + 50 * 160 / 255 = 91; blue 60 + 160 = 220, capped at 128.
        {qRgba(40, 60, 200, 255), QColor(100, 50, 255, 128), qRgba(123, 91, 128, 128)},
        // d = 40 - 200 = -160; red 60 - 63 = -3 and blue 60 - 160 = -100 stay at 0;
        // green 60 - 31 = 29.
        {qRgba(200, 60, 40, 255), QColor(100, 50, 255), qRgba(0, 29, 0, 255)},
        // d = 0: every channel is the green, here 90; alpha 255 * 51 / 255 = 51 caps them.
        {qRgba(10, 90, 10, 255), QColor(255, 255, 255, 51), qRgba(51, 51, 51, 51)},
    };
    QTemporaryDir dir;
    int index = 0;
    for (const RecolourCase& c : cases) {
        const QString path = dir.filePath(QStringLiteral("pixel%1.png").arg(index++));
        QImage source(1, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, c.source);
        ASSERT_TRUE(source.save(path));
        const QPixmap pixmap = colourisedPixmap(path, c.colour, 0);
        const QImage result = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRgb pixel = reinterpret_cast<const QRgb*>(result.constScanLine(0))[0];
        EXPECT_EQ(qAlpha(pixel), qAlpha(c.expected)) << index;
        EXPECT_EQ(qRed(pixel), qRed(c.expected)) << index;
        EXPECT_EQ(qGreen(pixel), qGreen(c.expected)) << index;
        EXPECT_EQ(qBlue(pixel), qBlue(c.expected)) << index;
    }
}

TEST_F(PendaxStyleTest, RotatedPixmapLoadsOncePerAngle)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bar.png"));
    QImage source(3, 1, QImage::Format_ARGB32);
    source.fill(qRgba(0, 0, 255, 255));
    source.setPixel(0, 0, qRgba(255, 0, 0, 255));
    ASSERT_TRUE(source.save(path));
    const QImage turned = rotatedPixmap(path, 90).toImage();
    ASSERT_EQ(turned.size(), QSize(1, 3));
    // A clockwise quarter turn brings the left end to the top.
    EXPECT_EQ(QColor(turned.pixel(0, 0)), QColor(255, 0, 0));
    QPixmap cached;
    EXPECT_TRUE(QPixmapCache::find(QStringLiteral("$pendax-rotated-") + path + "90", &cached));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(rotatedPixmap(path, 90).size(), QSize(1, 3));
    EXPECT_TRUE(rotatedPixmap(path, 180).isNull());
}

TEST_F(PendaxStyleTest, ArrowIconsPointLeftAndRight)
{
    const QImage left = style->standardIcon(QStyle::SP_ArrowLeft).pixmap(QSize(16, 16)).toImage();
    const QImage right = style->standardIcon(QStyle::SP_ArrowRight).pixmap(QSize(16, 16)).toImage();
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    // The triangle's base is 12 pixels long: at x 10-11 for the left arrow, 4-5 for the right.
    EXPECT_TRUE(hasInk(left, QRect(10, 3, 2, 1)));
    EXPECT_FALSE(hasInk(left, QRect(3, 3, 3, 1)));
    EXPECT_TRUE(hasInk(right, QRect(4, 3, 2, 1)));
    EXPECT_FALSE(hasInk(right, QRect(10, 3, 3, 1)));
}

TEST_F(PendaxStyleTest, MessageBoxIconsAreOurOwn)
{
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
          QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
          QStyle::SP_ToolBarHorizontalExtensionButton})
        EXPECT_FALSE(style->standardIcon(icon).pixmap(QSize(32, 32)).isNull()) << icon;
}

QStyleOptionComboBox comboOption(const QPalette& palette, bool enabled)
{
    QStyleOptionComboBox option;
    option.rect = QRect(0, 0, 120, 28);
    option.palette = palette;
    option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    option.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxArrow;
    option.editable = false;
    return option;
}

TEST_F(PendaxStyleTest, IdenticalCombosShareOneCachedPixmap)
{
    const auto draw = [this](const QStyleOptionComboBox& option) {
        QImage image = blankImage(120, 28);
        QPainter painter(&image);
        style->drawComplexControl(QStyle::CC_ComboBox, &option, &painter);
        return image;
    };
    const QStyleOptionComboBox enabled = comboOption(palette(), true);
    const QImage first = draw(enabled);
    const QString key = styleCacheKey(QStringLiteral("combobox"), &enabled, QSize(120, 28)) +
                        QStringLiteral("-raised-enabled");
    QPixmap cached;
    ASSERT_TRUE(QPixmapCache::find(key, &cached));

    // A marker under the key shows that a second identical combo paints from the cache.
    QPixmap marker(120, 28);
    marker.fill(QColor(0xff, 0x00, 0x00));
    QPixmapCache::insert(key, marker);
    EXPECT_TRUE(near(draw(comboOption(palette(), true)).pixel(60, 14), QColor(0xff, 0, 0), 2));

    // Disabling changes the key and draws the disabled arrow (pure blue) instead.
    const QImage disabled = draw(comboOption(palette(), false));
    EXPECT_FALSE(near(disabled.pixel(60, 14), QColor(0xff, 0, 0), 2));
    EXPECT_GT(countColour(disabled, disabled.rect(), QColor(0, 0, 0xff), 30), 0);
    EXPECT_EQ(countColour(first, first.rect(), QColor(0, 0, 0xff), 30), 0);
}

TEST_F(PendaxStyleTest, CacheKeysOfDifferentSizesDiffer)
{
    // Sizes whose digits run together alike must still give two keys.
    QStyleOptionComboBox option = comboOption(palette(), true);
    EXPECT_NE(styleCacheKey(QStringLiteral("combobox"), &option, QSize(12, 34)),
              styleCacheKey(QStringLiteral("combobox"), &option, QSize(123, 4)));
    EXPECT_NE(styleCacheKey(QStringLiteral("combobox"), nullptr, QSize(12, 34)),
              styleCacheKey(QStringLiteral("combobox"), nullptr, QSize(123, 4)));
}

TEST_F(PendaxStyleTest, EmptyAndNegativeRectsDrawNothing)
{
    const QStyle::State state =
        QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange |
        QStyle::State_On | QStyle::State_Selected | QStyle::State_Horizontal | QStyle::State_Raised;
    for (const QRect& rect : {QRect(20, 20, 0, 0), QRect(20, 20, -10, -10), QRect(20, 20, 0, 12),
                              QRect(20, 20, -12, 12)}) {
        const auto prepare = [&](QStyleOption& option) {
            option.rect = rect;
            option.palette = palette();
            option.state = state;
        };
        const auto check = [&](const std::function<void(QPainter*)>& draw, const char* what) {
            QImage image = blankImage(40, 40);
            {
                QPainter painter(&image);
                draw(&painter);
            }
            EXPECT_FALSE(hasInk(image, image.rect()))
                << what << " in " << rect.width() << "x" << rect.height();
        };
        QStyleOption plain;
        prepare(plain);
        QStyleOptionFocusRect focus;
        prepare(focus);
        QStyleOptionButton buttonOption;
        prepare(buttonOption);
        const std::pair<QStyle::PrimitiveElement, const QStyleOption*> primitives[] = {
            {QStyle::PE_Frame, &plain},
            {QStyle::PE_FrameFocusRect, &focus},
            {QStyle::PE_FrameLineEdit, &plain},
            {QStyle::PE_FrameMenu, &plain},
            {QStyle::PE_PanelMenu, &plain},
            {QStyle::PE_FrameTabWidget, &plain},
            {QStyle::PE_IndicatorArrowDown, &plain},
            {QStyle::PE_IndicatorCheckBox, &buttonOption},
            {QStyle::PE_IndicatorRadioButton, &plain},
            {QStyle::PE_IndicatorTabClose, &plain},
        };
        for (const auto& entry : primitives)
            check([&](QPainter* p) { style->drawPrimitive(entry.first, entry.second, p); },
                  "primitive");

        QStyleOptionTab tab = tabOption(palette(), true);
        prepare(tab);
        tab.text = QStringLiteral("Tab");
        QStyleOptionProgressBar bar = progressOption(0, 100, 50);
        prepare(bar);
        bar.text = QStringLiteral("50 %");
        bar.textVisible = true;
        QStyleOptionToolBar toolBar;
        prepare(toolBar);
        const std::pair<QStyle::ControlElement, const QStyleOption*> controls[] = {
            {QStyle::CE_TabBarTabShape, &tab},      {QStyle::CE_TabBarTabLabel, &tab},
            {QStyle::CE_ProgressBarContents, &bar}, {QStyle::CE_ProgressBarLabel, &bar},
            {QStyle::CE_Splitter, &plain},          {QStyle::CE_ToolBar, &toolBar},
        };
        for (const auto& entry : controls)
            check([&](QPainter* p) { style->drawControl(entry.first, entry.second, p); },
                  "control");

        QStyleOptionComboBox combo = comboOption(palette(), true);
        prepare(combo);
        QStyleOptionSlider slider = scrollBarOption(0, 100, 50);
        prepare(slider);
        slider.subControls = QStyle::SC_All;
        QStyleOptionGroupBox box;
        prepare(box);
        box.text = QStringLiteral("Output");
        box.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox;
        const std::pair<QStyle::ComplexControl, const QStyleOptionComplex*> complexes[] = {
            {QStyle::CC_ComboBox, &combo},
            {QStyle::CC_ScrollBar, &slider},
            {QStyle::CC_GroupBox, &box},
        };
        for (const auto& entry : complexes)
            check([&](QPainter* p) { style->drawComplexControl(entry.first, entry.second, p); },
                  "complex");
    }
}

TEST_F(PendaxStyleTest, OptionsOfTheWrongTypeOrAnOlderVersionDrawNothing)
{
    const QStyle::State state = QStyle::State_Enabled | QStyle::State_HasFocus |
                                QStyle::State_KeyboardFocusChange | QStyle::State_On |
                                QStyle::State_Selected | QStyle::State_Horizontal;
    const auto check = [&](const std::function<void(QPainter*)>& draw, int what) {
        QImage image = blankImage(120, 40);
        {
            QPainter painter(&image);
            draw(&painter);
        }
        EXPECT_FALSE(hasInk(image, image.rect())) << what;
    };
    QStyleOption plain;
    plain.rect = QRect(0, 0, 100, 30);
    plain.palette = palette();
    plain.state = state;
    for (QStyle::PrimitiveElement element :
         {QStyle::PE_FrameFocusRect, QStyle::PE_IndicatorCheckBox})
        check([&](QPainter* p) { style->drawPrimitive(element, &plain, p); }, element);
    for (QStyle::ControlElement element :
         {QStyle::CE_TabBarTabShape, QStyle::CE_TabBarTabLabel, QStyle::CE_ProgressBarContents,
          QStyle::CE_ProgressBarLabel, QStyle::CE_ToolButtonLabel, QStyle::CE_ToolBar})
        check([&](QPainter* p) { style->drawControl(element, &plain, p); }, element);
    QStyleOptionComplex complex;
    complex.QStyleOption::operator=(plain);
    complex.subControls = QStyle::SC_All;
    for (QStyle::ComplexControl control :
         {QStyle::CC_ComboBox, QStyle::CC_ScrollBar, QStyle::CC_GroupBox})
        check([&](QPainter* p) { style->drawComplexControl(control, &complex, p); }, control);

    // Older versions of the right types.
    QStyleOptionTab tab = tabOption(palette(), true);
    tab.text = QStringLiteral("Tab");
    tab.version = 2;
    check([&](QPainter* p) { style->drawControl(QStyle::CE_TabBarTabShape, &tab, p); }, 100);
    check([&](QPainter* p) { style->drawControl(QStyle::CE_TabBarTabLabel, &tab, p); }, 101);
    QStyleOptionProgressBar bar = progressOption(0, 100, 50);
    bar.version = 1;
    check([&](QPainter* p) { style->drawControl(QStyle::CE_ProgressBarContents, &bar, p); }, 102);
    QStyleOptionTabWidgetFrame frame;
    frame.rect = QRect(0, 0, 400, 300);
    frame.version = 1;
    EXPECT_TRUE(style->subElementRect(QStyle::SE_TabWidgetTabPane, &frame).isNull());
    EXPECT_TRUE(style->subElementRect(QStyle::SE_TabBarTabText, &tab).isNull());
}

// ---- Polish -------------------------------------------------------------------------------

TEST_F(PendaxStyleTest, SegmentedControlsKeepGreyDisabledSegments)
{
    SegmentedControl control;
    style->polish(&control);
    const QPalette polished = control.palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::Button, QPalette::Text})
        EXPECT_EQ(polished.color(QPalette::Disabled, role), grey) << role;
    EXPECT_EQ(polished.color(QPalette::Disabled, QPalette::HighlightedText),
              QColor(0xFD, 0xFD, 0xFD));
    EXPECT_EQ(polished.color(QPalette::Active, QPalette::Button), link);
    EXPECT_EQ(polished.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(polished.color(QPalette::Active, QPalette::Light), QColor(0xE6, 0xE6, 0xE6));
}

TEST_F(PendaxStyleTest, CalendarShowsShortDayNamesAndDarkWeekends)
{
    QCalendarWidget calendar;
    style->polish(&calendar);
    EXPECT_EQ(calendar.horizontalHeaderFormat(), QCalendarWidget::SingleLetterDayNames);
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        EXPECT_EQ(calendar.weekdayTextFormat(day).foreground().color(), dark) << day;
}

int selectorCount(const QWidget& widget)
{
    int count = 0;
    for (QObject* child : widget.children())
        count += dynamic_cast<SpecialValueTextSelector*>(child) ? 1 : 0;
    return count;
}

TEST_F(PendaxStyleTest, SpinBoxesGetAtMostOneSelector)
{
    QSpinBox plain;
    plain.setStyle(style.get());
    plain.ensurePolished();
    EXPECT_EQ(selectorCount(plain), 0);

    QSpinBox special;
    special.setSpecialValueText(QStringLiteral("Off"));
    const int before = selectorCount(special);
    special.setStyle(style.get());
    special.ensurePolished();
    EXPECT_EQ(selectorCount(special), before + 1);
    style->polish(&special);
    EXPECT_EQ(selectorCount(special), before + 1);
    plain.setStyle(nullptr);
    special.setStyle(nullptr);
}

TEST_F(PendaxStyleTest, ToolButtonsTakeFocusByTabAndClick)
{
    QToolButton tool;
    tool.setFocusPolicy(Qt::NoFocus);
    style->polish(&tool);
    EXPECT_EQ(tool.focusPolicy(), Qt::StrongFocus);
}

TEST_F(PendaxStyleTest, TabBarsHoverOnlyWhilePolished)
{
    QTabBar bar;
    style->polish(&bar);
    EXPECT_TRUE(bar.testAttribute(Qt::WA_Hover));
    style->unpolish(&bar);
    EXPECT_FALSE(bar.testAttribute(Qt::WA_Hover));
}

TEST(PendaxStyleWithoutFiles, KeepsTheDefaultPaletteAndFusionsArrows)
{
    QTemporaryDir empty;
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {empty.path()});
    QPixmapCache::clear();
    {
        PendaxStyle style;
        const QPalette standard = style.standardPalette();
        EXPECT_EQ(standard.color(QPalette::Link), QPalette().color(QPalette::Link));
        EXPECT_EQ(standard.color(QPalette::Dark), QPalette().color(QPalette::Dark));

        QStyleOption option;
        option.rect = QRect(0, 0, 16, 16);
        QPalette colours;
        colours.setColor(QPalette::ButtonText, QColor(0xff, 0x00, 0x00));
        colours.setColor(QPalette::WindowText, QColor(0xff, 0x00, 0x00));
        option.palette = colours;
        option.state = QStyle::State_Enabled;
        QImage image = blankImage(18, 18);
        {
            QPainter painter(&image);
            style.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
        }
        EXPECT_TRUE(hasInk(image, image.rect()));
        // The arrow icons are Fusion's too.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        for (QStyle::StandardPixmap arrow : {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight}) {
            const QImage own = style.standardIcon(arrow).pixmap(16, 16).toImage();
            ASSERT_FALSE(own.isNull()) << arrow;
            EXPECT_EQ(own, fusion->standardIcon(arrow).pixmap(16, 16).toImage()) << arrow;
        }
    }
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
    QPixmapCache::clear();
}

TEST(PendaxPixmaps, ViewModeSymbols)
{
    const QImage list = viewModePixmap(0, Qt::white, Qt::black).toImage();
    ASSERT_EQ(list.size(), QSize(16, 16));
    EXPECT_EQ(QColor(list.pixel(2, 3)), QColor(Qt::black));
    EXPECT_EQ(QColor(list.pixel(13, 12)), QColor(Qt::black));
    EXPECT_EQ(QColor(list.pixel(14, 3)), QColor(Qt::white));
    EXPECT_EQ(QColor(list.pixel(2, 5)), QColor(Qt::white));
    const QImage grid = viewModePixmap(1, Qt::white, Qt::black).toImage();
    EXPECT_EQ(QColor(grid.pixel(9, 9)), QColor(Qt::black));
    EXPECT_EQ(QColor(grid.pixel(13, 13)), QColor(Qt::black));
    EXPECT_EQ(QColor(grid.pixel(11, 11)), QColor(Qt::white));
    EXPECT_TRUE(viewModePixmap(2, Qt::white, Qt::black).isNull());
}

} // namespace pendax_style_test
