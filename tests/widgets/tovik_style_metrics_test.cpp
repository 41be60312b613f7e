// TovikStyle's sizes, sub-rectangles, hints and standard arrow icons.
#include "theme_folder.h"
#include "widgets/arrow_icons.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_style.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QSet>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

namespace tovik_style_metrics_test {

class TovikStyleMetrics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ThemeFolder folder("WindowText, #fcfcfc\n");
        style = std::make_unique<TovikStyle>();
    }

    std::unique_ptr<TovikStyle> style;
};

TEST_F(TovikStyleMetrics, PixelMetrics)
{
    const std::pair<QStyle::PixelMetric, int> cases[] = {
        {QStyle::PM_DefaultFrameWidth, 2},
        {QStyle::PM_ToolBarItemSpacing, 2},
        {QStyle::PM_ScrollBarExtent, 16},
        {QStyle::PM_TabBarTabVSpace, 16},
        {QStyle::PM_TabBarTabHSpace, 20},
        {QStyle::PM_IndicatorWidth, 20},
        {QStyle::PM_IndicatorHeight, 20},
        {QStyle::PM_ExclusiveIndicatorWidth, 20},
        {QStyle::PM_ExclusiveIndicatorHeight, 20},
        {QStyle::PM_MenuHMargin, 8},
        {QStyle::PM_MenuVMargin, 8},
        {QStyle::PM_SplitterWidth, 6},
        {QStyle::PM_ToolBarItemMargin, 4},
        {QStyle::PM_TabBarBaseOverlap, 0},
        {QStyle::PM_ToolBarFrameWidth, 0},
    };
    for (const auto& [metric, value] : cases)
        EXPECT_EQ(style->pixelMetric(metric), value) << metric;
    // Everything else is Fusion's.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarSliderMin),
              fusion->pixelMetric(QStyle::PM_ScrollBarSliderMin));
}

TEST_F(TovikStyleMetrics, SizesFromContents)
{
    QStyleOption plain;
    QStyleOptionSpinBox spin;
    const int cursor = style->pixelMetric(QStyle::PM_TextCursorWidth);
    struct Case
    {
        QStyle::ContentsType type;
        const QStyleOption* option;
        QSize contents;
        QSize expected;
    };
    const Case cases[] = {
        {QStyle::CT_PushButton, &plain, {50, 20}, {78, 48}},
        {QStyle::CT_CheckBox, &plain, {50, 20}, {82, 28}},
        {QStyle::CT_CheckBox, &plain, {50, 30}, {82, 30}},
        // A radio button is widened by its indicator like a check box, so its label fits.
        {QStyle::CT_RadioButton, &plain, {10, 20}, {42, 28}},
        {QStyle::CT_RadioButton, &plain, {50, 30}, {82, 30}},
        {QStyle::CT_ToolButton, &plain, {16, 16}, {24, 24}},
        {QStyle::CT_ComboBox, &plain, {60, 16}, {60 + 21 + cursor + 24, 36}},
        {QStyle::CT_ProgressBar, &plain, {120, 40}, {120, 18}},
        {QStyle::CT_LineEdit, &plain, {80, 16}, {100, 36}},
        {QStyle::CT_SpinBox, &spin, {40, 16}, {40 + 41 + cursor, 16}},
        {QStyle::CT_SpinBox, &plain, {40, 16}, {40, 16}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(style->sizeFromContents(c.type, c.option, c.contents), c.expected) << c.type;
}

TEST_F(TovikStyleMetrics, CheckBoxSizeHintAndParts)
{
    QCheckBox box(QStringLiteral("Label"));
    box.setStyle(style.get());
    const QSize hint = box.sizeHint();
    EXPECT_EQ(hint.height(), 28);
    box.resize(hint);
    QStyleOptionButton option;
    option.initFrom(&box);
    EXPECT_EQ(style->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box),
              QRect(4, 4, 20, 20));
    EXPECT_EQ(style->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, &box),
              QRect(0, 0, 28, 28));
    EXPECT_EQ(style->subElementRect(QStyle::SE_CheckBoxContents, &option, &box),
              QRect(32, 0, hint.width() - 32, 28));
    // A radio button's label starts at 32 too.
    EXPECT_EQ(style->subElementRect(QStyle::SE_RadioButtonContents, &option, &box).left(), 32);
}

TEST_F(TovikStyleMetrics, RadioButtonSizeHintHoldsItsWholeLabel)
{
    QRadioButton radio(QStringLiteral("Second choice"));
    radio.setStyle(style.get());
    const QSize hint = radio.sizeHint();
    EXPECT_EQ(hint.height(), 28);
    radio.resize(hint);
    QStyleOptionButton option;
    option.initFrom(&radio);
    const QRect contents = style->subElementRect(QStyle::SE_RadioButtonContents, &option, &radio);
    const int textWidth = radio.fontMetrics().horizontalAdvance(radio.text());
    EXPECT_EQ(contents.left(), 32);
    EXPECT_GE(contents.width(), textWidth);
    EXPECT_EQ(contents.right(), hint.width() - 1);
}

TEST_F(TovikStyleMetrics, SubElementsNeedTheirOptionTypes)
{
    QStyleOption plain;
    plain.rect = QRect(0, 0, 100, 40);
    EXPECT_TRUE(style->subElementRect(QStyle::SE_PushButtonContents, &plain).isNull());
    EXPECT_TRUE(style->subElementRect(QStyle::SE_LineEditContents, &plain).isNull());
    QStyleOptionButton button;
    button.rect = plain.rect;
    EXPECT_EQ(style->subElementRect(QStyle::SE_PushButtonContents, &button), QRect(12, 12, 76, 16));
    QStyleOptionFrame frame;
    frame.rect = plain.rect;
    EXPECT_EQ(style->subElementRect(QStyle::SE_LineEditContents, &frame), QRect(10, 10, 80, 20));
    EXPECT_EQ(style->subElementRect(QStyle::SE_ProgressBarGroove, &plain), plain.rect);
}

QStyleOptionSpinBox spinBox(QAbstractSpinBox::ButtonSymbols symbols,
                            Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 100, 30);
    spin.buttonSymbols = symbols;
    spin.direction = direction;
    return spin;
}

TEST_F(TovikStyleMetrics, SpinBoxSubControls)
{
    const auto rect = [this](const QStyleOptionSpinBox& spin, QStyle::SubControl part) {
        return style->subControlRect(QStyle::CC_SpinBox, &spin, part);
    };
    const QStyleOptionSpinBox arrows = spinBox(QAbstractSpinBox::UpDownArrows);
    EXPECT_EQ(rect(arrows, QStyle::SC_SpinBoxUp), QRect(QPoint(78, 0), QPoint(90, 14)));
    EXPECT_EQ(rect(arrows, QStyle::SC_SpinBoxDown), QRect(QPoint(78, 15), QPoint(90, 29)));
    EXPECT_EQ(rect(arrows, QStyle::SC_SpinBoxEditField), QRect(QPoint(0, 0), QPoint(78, 29)));
    EXPECT_EQ(rect(arrows, QStyle::SC_SpinBoxFrame), arrows.rect);

    const QStyleOptionSpinBox none = spinBox(QAbstractSpinBox::NoButtons);
    EXPECT_TRUE(rect(none, QStyle::SC_SpinBoxUp).isNull());
    EXPECT_TRUE(rect(none, QStyle::SC_SpinBoxDown).isNull());
    EXPECT_EQ(rect(none, QStyle::SC_SpinBoxEditField), none.rect);

    // Right to left: mirrored about the middle of the 100-pixel rect.
    const QStyleOptionSpinBox mirrored = spinBox(QAbstractSpinBox::UpDownArrows, Qt::RightToLeft);
    EXPECT_EQ(rect(mirrored, QStyle::SC_SpinBoxUp), QRect(QPoint(9, 0), QPoint(21, 14)));
    EXPECT_EQ(rect(mirrored, QStyle::SC_SpinBoxEditField), QRect(QPoint(21, 0), QPoint(99, 29)));

    QStyleOptionComplex other;
    other.rect = arrows.rect;
    EXPECT_TRUE(style->subControlRect(QStyle::CC_SpinBox, &other, QStyle::SC_SpinBoxUp).isNull());
}

TEST_F(TovikStyleMetrics, ComboBoxSubControls)
{
    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 100, 30);
    const auto rect = [&](QStyle::SubControl part) {
        return style->subControlRect(QStyle::CC_ComboBox, &combo, part);
    };
    EXPECT_EQ(rect(QStyle::SC_ComboBoxFrame), combo.rect);
    EXPECT_EQ(rect(QStyle::SC_ComboBoxEditField), QRect(QPoint(0, 0), QPoint(78, 29)));
    EXPECT_EQ(rect(QStyle::SC_ComboBoxArrow), QRect(QPoint(78, 0), QPoint(90, 29)));
    EXPECT_EQ(rect(QStyle::SC_ComboBoxListBoxPopup), QRect(0, 6, 100, 30));
}

QStyleOptionSlider scrollBar(Qt::Orientation orientation, int minimum, int maximum, int position)
{
    QStyleOptionSlider bar;
    bar.orientation = orientation;
    bar.rect = orientation == Qt::Vertical ? QRect(0, 0, 16, 200) : QRect(0, 0, 200, 16);
    bar.minimum = minimum;
    bar.maximum = maximum;
    bar.pageStep = 100;
    bar.sliderPosition = position;
    return bar;
}

TEST_F(TovikStyleMetrics, ScrollBarSubControls)
{
    const auto rect = [this](const QStyleOptionSlider& bar, QStyle::SubControl part) {
        return style->subControlRect(QStyle::CC_ScrollBar, &bar, part);
    };
    // 200 long over 0-100 with page 100: the slider is 200 × 100 / 200 = 100 long.
    const QStyleOptionSlider top = scrollBar(Qt::Vertical, 0, 100, 0);
    EXPECT_EQ(rect(top, QStyle::SC_ScrollBarSlider), QRect(2, 0, 12, 100));
    EXPECT_EQ(rect(top, QStyle::SC_ScrollBarAddPage), QRect(0, 100, 16, 100));
    EXPECT_EQ(rect(top, QStyle::SC_ScrollBarGroove), top.rect);
    const QStyleOptionSlider middle = scrollBar(Qt::Vertical, 0, 100, 50);
    EXPECT_EQ(rect(middle, QStyle::SC_ScrollBarSlider), QRect(2, 50, 12, 100));
    EXPECT_EQ(rect(middle, QStyle::SC_ScrollBarSubPage), QRect(0, 0, 16, 50));
    for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine,
                                     QStyle::SC_ScrollBarFirst, QStyle::SC_ScrollBarLast})
        EXPECT_TRUE(rect(middle, arrow).isNull()) << arrow;

    // No range: the slider is as long as the bar.
    const QStyleOptionSlider empty = scrollBar(Qt::Horizontal, 0, 0, 0);
    EXPECT_EQ(rect(empty, QStyle::SC_ScrollBarSlider), QRect(0, 2, 200, 12));
    // A range too large for the proportion: the style's minimum slider length.
    const QStyleOptionSlider huge = scrollBar(Qt::Horizontal, 0, 1 << 30, 0);
    EXPECT_EQ(rect(huge, QStyle::SC_ScrollBarSlider).width(),
              style->pixelMetric(QStyle::PM_ScrollBarSliderMin));
    // A tiny page never gives a slider shorter than that minimum.
    QStyleOptionSlider tinyPage = scrollBar(Qt::Horizontal, 0, 100000, 0);
    tinyPage.pageStep = 1;
    EXPECT_EQ(rect(tinyPage, QStyle::SC_ScrollBarSlider).width(),
              style->pixelMetric(QStyle::PM_ScrollBarSliderMin));

    // Limits the wrong way round with a page as large as their distance: no division by zero,
    // the style's minimum slider length.
    QStyleOptionSlider inverted = scrollBar(Qt::Horizontal, 100, 0, 0);
    EXPECT_EQ(rect(inverted, QStyle::SC_ScrollBarSlider).width(),
              style->pixelMetric(QStyle::PM_ScrollBarSliderMin));

    QStyleOptionComplex other;
    other.rect = top.rect;
    EXPECT_TRUE(
        style->subControlRect(QStyle::CC_ScrollBar, &other, QStyle::SC_ScrollBarSlider).isNull());
}

TEST_F(TovikStyleMetrics, StyleHints)
{
    const std::pair<QStyle::StyleHint, int> cases[] = {
        {QStyle::SH_EtchDisabledText, 0},
        {QStyle::SH_ComboBox_Popup, 0},
        {QStyle::SH_ItemView_ShowDecorationSelected, 0},
        {QStyle::SH_LineEdit_PasswordCharacter, 8226},
        {QStyle::SH_SpinBox_ButtonsInsideFrame, 1},
    };
    for (const auto& [hint, value] : cases)
        EXPECT_EQ(style->styleHint(hint), value) << hint;
}

// A widget on a screen of device pixel ratio 2.
class RatioTwoWidget : public QWidget
{
protected:
    int metric(PaintDeviceMetric metric) const override
    {
        if (metric == PdmDevicePixelRatio)
            return 2;
        return QWidget::metric(metric);
    }
};

TEST_F(TovikStyleMetrics, ArrowIconsAreCachedPerDirectionAndRatio)
{
    const QIcon up = style->standardIcon(QStyle::SP_ArrowUp);
    EXPECT_FALSE(up.isNull());
    EXPECT_EQ(style->standardIcon(QStyle::SP_ArrowUp).cacheKey(), up.cacheKey());
    EXPECT_NE(style->standardIcon(QStyle::SP_ArrowDown).cacheKey(), up.cacheKey());
    QWidget widget;
    EXPECT_EQ(style->standardIcon(QStyle::SP_ArrowUp, nullptr, &widget).cacheKey(), up.cacheKey());
    // At another device pixel ratio a second icon is built, with pixmaps at that ratio.
    RatioTwoWidget sharp;
    const QIcon sharpUp = style->standardIcon(QStyle::SP_ArrowUp, nullptr, &sharp);
    EXPECT_NE(sharpUp.cacheKey(), up.cacheKey());
    EXPECT_EQ(style->standardIcon(QStyle::SP_ArrowUp, nullptr, &sharp).cacheKey(),
              sharpUp.cacheKey());
    const int large = style->pixelMetric(QStyle::PM_LargeIconSize);
    EXPECT_TRUE(sharpUp.availableSizes().contains(QSize(2 * large, 2 * large)));
    EXPECT_FALSE(up.availableSizes().contains(QSize(2 * large, 2 * large)));
    EXPECT_EQ(style->standardIcon(QStyle::SP_ArrowUp, nullptr, &widget).cacheKey(), up.cacheKey());
    // A new style builds its own icons.
    TovikStyle other;
    EXPECT_NE(other.standardIcon(QStyle::SP_ArrowUp).cacheKey(), up.cacheKey());
}

// The colours of the painted (non-transparent) pixels of the image.
QSet<QRgb> paintedColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y) & 0xffffff);
    return colours;
}

TEST(StandardArrowIcons, PaintTheDarkThemesWindowTextOfTheirGroup)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    const TovikStyle style;
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
    // The dark theme's WindowText: #FCFCFC, disabled #58575B.
    const QIcon icon = arrowIcon(2, 16, style.standardPalette(), 1.0);
    EXPECT_EQ(paintedColours(icon.pixmap(16, QIcon::Normal).toImage()), QSet<QRgb>{0xfcfcfc});
    EXPECT_EQ(paintedColours(icon.pixmap(16, QIcon::Disabled).toImage()), QSet<QRgb>{0x58575b});
    const QIcon standard = style.standardIcon(QStyle::SP_ArrowLeft);
    for (QStyle::PixelMetric metric : {QStyle::PM_LargeIconSize, QStyle::PM_SmallIconSize,
                                       QStyle::PM_ToolBarIconSize, QStyle::PM_IconViewIconSize}) {
        const int size = style.pixelMetric(metric);
        EXPECT_TRUE(standard.availableSizes().contains(QSize(size, size))) << size;
        EXPECT_EQ(paintedColours(standard.pixmap(size, QIcon::Disabled).toImage()),
                  QSet<QRgb>{0x58575b})
            << size;
    }
}

TEST(ArrowPixmap, HasTheSizeAndRatioAsked)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::red);
    const QPixmap pixmap = arrowPixmap(4, QPalette::Active, 16, palette, 2.0);
    EXPECT_EQ(pixmap.size(), QSize(32, 32));
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    // Pointing right: the tip is near the right edge, the left edge's middle is empty. The box
    // is ((16 - 7) / 2, 1, 7, 14) in logical pixels.
    const QImage image = pixmap.toImage();
    EXPECT_EQ(qAlpha(image.pixel(2, 16)), 0);
    EXPECT_GT(qAlpha(image.pixel(2 * 11, 16)), 0);
    EXPECT_EQ(qAlpha(image.pixel(2 * 14, 16)), 0);
}

TEST(ArrowIconPair, GivesLeftAndRightAtTheMetricSize)
{
    const ThemeFolder folder("WindowText, #ff0000\n");
    TovikStyle style;
    const auto [left, right] = arrowIconPair(QStyle::PM_ToolBarIconSize, &style, 1.0);
    const int size = style.pixelMetric(QStyle::PM_ToolBarIconSize);
    const QImage leftImage = left.pixmap(size).toImage();
    const QImage rightImage = right.pixmap(size).toImage();
    ASSERT_EQ(leftImage.size(), QSize(size, size));
    // The tips lie a quarter of the size in from their side, on the middle row.
    const int middle = size / 2;
    const int nearLeft = size / 4 + 1;
    const int nearRight = size - 1 - nearLeft;
    EXPECT_GT(qAlpha(leftImage.pixel(nearLeft, middle)), 0);
    EXPECT_EQ(qAlpha(leftImage.pixel(nearRight, middle)), 0);
    EXPECT_GT(qAlpha(rightImage.pixel(nearRight, middle)), 0);
    EXPECT_EQ(qAlpha(rightImage.pixel(nearLeft, middle)), 0);
}

} // namespace tovik_style_metrics_test
