// TovikStyle's drawing, checked through pixels of images drawn with crafted options.
#include "theme_folder.h"
#include "widgets/tovik_style.h"

#include <QActionGroup>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace tovik_style_drawing_test {

// A style whose own palette is read from a small palette file: Text green, disabled Text red,
// Button blue, WindowText white, disabled WindowText grey.
std::unique_ptr<TovikStyle> makeStyle()
{
    const ThemeFolder folder("Window, #000000\n"
                             "Button, #0000ff, #0000ff\n"
                             "Text, #00ff00, #ff0000\n"
                             "WindowText, #ffffff, #808080\n");
    return std::make_unique<TovikStyle>();
}

// Distinct colours for the roles the drawing uses, the same in every group.
QPalette optionPalette()
{
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Window, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::All, QPalette::WindowText, QColor(0xff, 0xff, 0x00));
    palette.setColor(QPalette::All, QPalette::Button, QColor(0x00, 0x00, 0xff));
    palette.setColor(QPalette::All, QPalette::ButtonText, QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::All, QPalette::AlternateBase, QColor(0x80, 0x00, 0x80));
    palette.setColor(QPalette::All, QPalette::Base, QColor(0x00, 0x40, 0x00));
    return palette;
}

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

// Within a small distance per channel, for pixels on antialiased curves.
bool near(QRgb a, QRgb b)
{
    const int tolerance = 48;
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance &&
           std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

QRgb rgb(QPalette::ColorRole role)
{
    return optionPalette().color(role).rgba();
}

class TovikStyleDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        style = makeStyle();
        ASSERT_TRUE(style);
    }

    QImage primitive(QStyle::PrimitiveElement element, const QStyleOption& option,
                     const QWidget* widget = nullptr)
    {
        QImage image = blankImage(option.rect.right() + 2, option.rect.bottom() + 2);
        QPainter painter(&image);
        style->drawPrimitive(element, &option, &painter, widget);
        return image;
    }

    QImage control(QStyle::ControlElement element, const QStyleOption& option)
    {
        QImage image = blankImage(option.rect.right() + 2, option.rect.bottom() + 2);
        QPainter painter(&image);
        style->drawControl(element, &option, &painter, nullptr);
        return image;
    }

    QImage complex(QStyle::ComplexControl control, const QStyleOptionComplex& option)
    {
        QImage image = blankImage(option.rect.right() + 2, option.rect.bottom() + 2);
        QPainter painter(&image);
        style->drawComplexControl(control, &option, &painter, nullptr);
        return image;
    }

    std::unique_ptr<TovikStyle> style;
};

bool hasChannel(const QImage& image, const QRect& area, int channel);

QStyleOption indicatorOption(QStyle::State state)
{
    QStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = optionPalette();
    option.state = state;
    return option;
}

TEST_F(TovikStyleDrawing, CheckBoxIndicatorOffOnAndPartlyChecked)
{
    const QStyle::State enabled = QStyle::State_Enabled;
    // Pixel (0, 10) is the 2-pixel border, (2, 10) the fill next to it, (10, 10) the centre.
    {
        const QImage off =
            primitive(QStyle::PE_IndicatorCheckBox, indicatorOption(enabled | QStyle::State_Off));
        EXPECT_EQ(at(off, 0, 10), rgb(QPalette::WindowText));
        EXPECT_EQ(at(off, 10, 10), rgb(QPalette::Window));
    }
    {
        const QImage on =
            primitive(QStyle::PE_IndicatorCheckBox, indicatorOption(enabled | QStyle::State_On));
        EXPECT_EQ(at(on, 0, 10), rgb(QPalette::Button));
        EXPECT_EQ(at(on, 3, 4), rgb(QPalette::Button));
        // The check mark's first leg passes through pixel (7, 12).
        EXPECT_EQ(at(on, 7, 12), rgb(QPalette::ButtonText));
    }
    {
        const QImage partly = primitive(QStyle::PE_IndicatorCheckBox,
                                        indicatorOption(enabled | QStyle::State_NoChange));
        EXPECT_EQ(at(partly, 0, 10), rgb(QPalette::Button));
        EXPECT_EQ(at(partly, 2, 10), rgb(QPalette::Button));
        EXPECT_EQ(at(partly, 10, 10), rgb(QPalette::Window));
        EXPECT_EQ(at(partly, 4, 10), rgb(QPalette::Window)); // inner square from 4 pixels in
    }
    {
        const QImage disabled =
            primitive(QStyle::PE_IndicatorCheckBox, indicatorOption(QStyle::State_On));
        EXPECT_EQ(at(disabled, 0, 10), rgb(QPalette::AlternateBase));
        EXPECT_EQ(at(disabled, 10, 4), rgb(QPalette::AlternateBase));
    }
}

// A menu that gives out the style option of its items.
class OptionMenu : public QMenu
{
public:
    QStyleOptionMenuItem itemOption(QAction* action) const
    {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        return option;
    }
};

TEST_F(TovikStyleDrawing, OnlyACheckedMenuItemBoxIsFilled)
{
    OptionMenu menu;
    menu.setStyle(style.get());
    menu.setPalette(optionPalette());
    QAction* action = menu.addAction(QStringLiteral("Item"));
    action->setCheckable(true);
    // A red square, as a tool bar's toggle brings its icon into the extension menu.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const int blue = 2;
    for (const QIcon& icon : {QIcon(), QIcon(red)}) {
        action->setIcon(icon);
        for (bool checked : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "icon " << !icon.isNull() << " checked " << checked);
            action->setChecked(checked);
            QStyleOptionMenuItem item = menu.itemOption(action);
            item.rect = QRect(0, 0, 120, 30);
            QImage image = blankImage(122, 32);
            QPainter painter(&image);
            style->drawControl(QStyle::CE_MenuItem, &item, &painter, &menu);
            painter.end();
            // Only a checked item shows the accent (Button, blue) in its check column.
            EXPECT_EQ(hasChannel(image, QRect(0, 0, 28, 30), blue), checked);
        }
    }
}

TEST_F(TovikStyleDrawing, AChoiceWithAnIconInAMenuShowsWhetherItIsChosen)
{
    OptionMenu menu;
    menu.setStyle(style.get());
    menu.setPalette(optionPalette());
    QActionGroup group(&menu);
    group.setExclusive(true);
    QAction* action = menu.addAction(QStringLiteral("Item"));
    action->setCheckable(true);
    group.addAction(action);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    action->setIcon(QIcon(red));
    const auto checkColumn = [&](bool checked) {
        action->setChecked(checked);
        QStyleOptionMenuItem item = menu.itemOption(action);
        EXPECT_EQ(item.checkType, QStyleOptionMenuItem::Exclusive);
        item.rect = QRect(0, 0, 120, 30);
        QImage image = blankImage(122, 32);
        QPainter painter(&image);
        style->drawControl(QStyle::CE_MenuItem, &item, &painter, &menu);
        painter.end();
        return image.copy(0, 0, 28, 30);
    };
    // The chosen item's mark (ButtonText, white) shows in its check column.
    const QImage off = checkColumn(false);
    const QImage on = checkColumn(true);
    EXPECT_NE(on, off);
    EXPECT_TRUE(hasChannel(on, QRect(0, 0, 28, 30), 1));
}

TEST_F(TovikStyleDrawing, RadioIndicatorIsARingThickerWhenOn)
{
    const QImage off = primitive(QStyle::PE_IndicatorRadioButton,
                                 indicatorOption(QStyle::State_Enabled | QStyle::State_Off));
    EXPECT_TRUE(near(at(off, 0, 10), rgb(QPalette::WindowText)));
    EXPECT_EQ(qAlpha(at(off, 3, 10)), 0);
    EXPECT_EQ(qAlpha(at(off, 10, 10)), 0);
    const QImage on = primitive(QStyle::PE_IndicatorRadioButton,
                                indicatorOption(QStyle::State_Enabled | QStyle::State_On));
    EXPECT_EQ(at(on, 3, 10), rgb(QPalette::Button));
    EXPECT_EQ(qAlpha(at(on, 10, 10)), 0);
}

TEST_F(TovikStyleDrawing, ToolButtonPanelShowsKeyboardFocusOnly)
{
    const QStyle::State enabled = QStyle::State_Enabled;
    struct Case
    {
        QStyle::State state;
        bool outlined;
    };
    const Case cases[] = {
        {enabled, false},
        {enabled | QStyle::State_HasFocus, false},
        {enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange, true}};
    for (const Case& c : cases) {
        QStyleOption option = indicatorOption(c.state);
        option.rect = QRect(0, 0, 40, 30);
        const QImage image = primitive(QStyle::PE_PanelButtonTool, option);
        // The outline runs along the top edge in Button, blue.
        EXPECT_EQ(hasChannel(image, QRect(15, 0, 10, 1), 2), c.outlined) << int(c.state);
    }
}

TEST_F(TovikStyleDrawing, CommandPanelIsLeftOutInMenus)
{
    QStyleOption option = indicatorOption(QStyle::State_Enabled);
    option.rect = QRect(0, 0, 40, 20);
    QMenu menu;
    QWidget plain;
    EXPECT_EQ(primitive(QStyle::PE_PanelButtonCommand, option, &menu), blankImage(41, 21));
    const QImage button = primitive(QStyle::PE_PanelButtonCommand, option, &plain);
    EXPECT_EQ(at(button, 20, 10), rgb(QPalette::Button));
    const QImage alone = primitive(QStyle::PE_PanelButtonCommand, option, nullptr);
    EXPECT_EQ(at(alone, 20, 10), rgb(QPalette::Button));
    option.state |= QStyle::State_Sunken;
    const QImage pressed = primitive(QStyle::PE_PanelButtonCommand, option, nullptr);
    EXPECT_EQ(at(pressed, 20, 10), optionPalette().color(QPalette::Button).darker(133).rgba());
}

QStyleOptionProgressBar progressOption(int minimum, int maximum, int progress, int width = 200)
{
    QStyleOptionProgressBar bar;
    bar.rect = QRect(0, 0, width, 20);
    bar.palette = optionPalette();
    bar.state = QStyle::State_Enabled;
    bar.minimum = minimum;
    bar.maximum = maximum;
    bar.progress = progress;
    return bar;
}

TEST_F(TovikStyleDrawing, ProgressContentsNeverShorterThanTheBarHeight)
{
    // The bar is 200 x 20: the pill runs from 0 to 19 + 180 × (progress − min) / (max − min).
    struct Case
    {
        int minimum;
        int maximum;
        int progress;
        int lastFilled;
    };
    const Case cases[] = {
        {0, 100, 0, 19},                        // a circle of the bar's height
        {0, 100, 100, 199}, {50, 100, 75, 109}, // half of the 180 pixels beyond the circle
        {0, 100, 50, 109},  {0, 100, -1, 19},   // a reset bar (minimum − 1) shows the circle
        {0, 100, 150, 199},
    };
    const QRgb button = rgb(QPalette::Button);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastFilled);
        const QImage image = control(QStyle::CE_ProgressBarContents,
                                     progressOption(c.minimum, c.maximum, c.progress));
        EXPECT_EQ(at(image, c.lastFilled - 10, 10), button);
        EXPECT_EQ(qAlpha(at(image, c.lastFilled + 1, 10)), 0);
        EXPECT_EQ(at(image, 10, 10), button);
    }
}

TEST_F(TovikStyleDrawing, BusyProgressBlockMovesToTheRightEdgeAndBack)
{
    // 200 wide: the block is 50 long and travels 150.
    struct Case
    {
        int progress;
        int start;
    };
    const Case cases[] = {{0, 0},
                          {75, 75},
                          {150, 150},
                          {225, 75},
                          {300, 0},
                          {375, 75},
                          // Negative values move the block the same way, inside the bar.
                          {-75, 75},
                          {-150, 150}};
    const QRgb button = rgb(QPalette::Button);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        const QImage image =
            control(QStyle::CE_ProgressBarContents, progressOption(0, 0, c.progress));
        EXPECT_EQ(at(image, c.start + 25, 10), button);
        if (c.start > 0)
            EXPECT_EQ(qAlpha(at(image, c.start - 1, 10)), 0);
        if (c.start + 50 < 200)
            EXPECT_EQ(qAlpha(at(image, c.start + 50, 10)), 0);
    }
    // Equal limits other than 0 are busy too.
    const QImage equal = control(QStyle::CE_ProgressBarContents, progressOption(5, 5, 150));
    EXPECT_EQ(at(equal, 175, 10), button);
}

TEST_F(TovikStyleDrawing, BusyProgressBarWithoutWidthDrawsNothing)
{
    for (int width : {0, -4}) {
        const QStyleOptionProgressBar bar = progressOption(0, 0, 10, width);
        QImage image = blankImage(10, 30);
        QPainter painter(&image);
        style->drawControl(QStyle::CE_ProgressBarContents, &bar, &painter, nullptr);
        painter.end();
        EXPECT_EQ(image, blankImage(10, 30)) << width;
    }
}

TEST_F(TovikStyleDrawing, ProgressOptionOfTheWrongVersionDrawsNothing)
{
    QStyleOptionProgressBar bar = progressOption(0, 100, 50);
    bar.version = 1;
    EXPECT_EQ(control(QStyle::CE_ProgressBarContents, bar), blankImage(201, 21));
}

// Whether any pixel of area has a colour channel above 128 (red, green or blue).
bool hasChannel(const QImage& image, const QRect& area, int channel)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int values[] = {qRed(p), qGreen(p), qBlue(p)};
            if (values[channel] > 128)
                return true;
        }
    return false;
}

QStyleOptionSpinBox spinOption()
{
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 100, 30);
    spin.palette = optionPalette();
    spin.state = QStyle::State_Enabled;
    spin.frame = true;
    spin.subControls = QStyle::SC_All;
    spin.stepEnabled = QAbstractSpinBox::StepDownEnabled;
    return spin;
}

TEST_F(TovikStyleDrawing, SpinBoxChevronsShowWhichStepsAreEnabled)
{
    // The up column is 78-90 and its chevron box (79, 3, 11, 6); the down one (79, 21, 11, 6).
    const QRect upBox(79, 2, 12, 8);
    const QRect downBox(79, 20, 12, 8);
    const int red = 0;
    const int green = 1;
    const int blue = 2;
    QStyleOptionSpinBox spin = spinOption();
    const QImage image = complex(QStyle::CC_SpinBox, spin);
    // Up is disabled (at the maximum): the style palette's disabled Text, red.
    EXPECT_TRUE(hasChannel(image, upBox, red));
    EXPECT_FALSE(hasChannel(image, upBox, green));
    // Down can step: the style palette's Text, green.
    EXPECT_TRUE(hasChannel(image, downBox, green));
    EXPECT_FALSE(hasChannel(image, downBox, red));

    spin.activeSubControls = QStyle::SC_SpinBoxDown;
    const QImage pressed = complex(QStyle::CC_SpinBox, spin);
    EXPECT_TRUE(hasChannel(pressed, downBox, blue));
    EXPECT_FALSE(hasChannel(pressed, downBox, green));
}

TEST_F(TovikStyleDrawing, SpinBoxWithoutButtonsShowsOnlyItsFrame)
{
    QStyleOptionSpinBox spin = spinOption();
    spin.buttonSymbols = QAbstractSpinBox::NoButtons;
    const QImage image = complex(QStyle::CC_SpinBox, spin);
    const QRgb base = rgb(QPalette::Base);
    for (int y = 3; y < 27; ++y)
        for (int x = 76; x < 92; ++x)
            ASSERT_EQ(at(image, x, y), base) << x << "," << y;
    EXPECT_EQ(at(image, 0, 15), rgb(QPalette::AlternateBase));
}

TEST_F(TovikStyleDrawing, ScrollBarShowsOnlyItsSlider)
{
    QStyleOptionSlider bar;
    bar.rect = QRect(0, 0, 16, 200);
    bar.palette = optionPalette();
    bar.state = QStyle::State_Enabled;
    bar.orientation = Qt::Vertical;
    bar.minimum = 0;
    bar.maximum = 100;
    bar.pageStep = 100;
    bar.sliderPosition = 100;
    bar.subControls = QStyle::SC_All;
    const QImage image = complex(QStyle::CC_ScrollBar, bar);
    // A slider 100 long at the end of the bar (rows 100-199), columns 2 to 13.
    EXPECT_EQ(at(image, 8, 150), rgb(QPalette::AlternateBase));
    EXPECT_EQ(qAlpha(at(image, 1, 150)), 0);
    EXPECT_EQ(qAlpha(at(image, 14, 150)), 0);
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(qAlpha(at(image, 8, y)), 0) << y;
}

TEST_F(TovikStyleDrawing, PushButtonLabelCentresIconAndText)
{
    QPixmap square(16, 16);
    square.fill(Qt::red);
    QStyleOptionButton button;
    button.rect = QRect(0, 0, 100, 40);
    button.palette = optionPalette();
    button.state = QStyle::State_Enabled;
    button.icon = QIcon(square);
    button.iconSize = QSize(16, 16);
    {
        const QImage image = control(QStyle::CE_PushButtonLabel, button);
        // Alone, the icon sits at ((100 − 16) / 2, (40 − 16) / 2).
        EXPECT_EQ(at(image, 42, 12), QColor(Qt::red).rgba());
        EXPECT_EQ(at(image, 57, 27), QColor(Qt::red).rgba());
        EXPECT_EQ(qAlpha(at(image, 41, 12)), 0);
        EXPECT_EQ(qAlpha(at(image, 58, 12)), 0);
    }
    button.text = QStringLiteral("Go");
    const int textWidth =
        button.fontMetrics.boundingRect(button.rect, Qt::AlignCenter, "Go").width();
    const int iconLeft = (100 - (16 + 4 + textWidth)) / 2;
    const QImage image = control(QStyle::CE_PushButtonLabel, button);
    EXPECT_EQ(at(image, iconLeft, 12), QColor(Qt::red).rgba());
    EXPECT_EQ(qAlpha(at(image, iconLeft - 1, 12)), 0);
    // The text is in ButtonText after the 4-pixel gap.
    EXPECT_TRUE(hasChannel(image, QRect(iconLeft + 20, 0, textWidth + 2, 40), 2));
    EXPECT_FALSE(hasChannel(image, QRect(iconLeft + 16, 0, 3, 40), 2));
}

TEST_F(TovikStyleDrawing, ToolButtonPanelOnlyWhileHovered)
{
    QStyleOption option = indicatorOption(QStyle::State_Enabled);
    EXPECT_EQ(primitive(QStyle::PE_PanelButtonTool, option), blankImage(21, 21));
    option.state |= QStyle::State_MouseOver;
    EXPECT_EQ(at(primitive(QStyle::PE_PanelButtonTool, option), 10, 10),
              rgb(QPalette::AlternateBase));
    option.state = QStyle::State_MouseOver;
    EXPECT_EQ(primitive(QStyle::PE_PanelButtonTool, option), blankImage(21, 21));
}

TEST_F(TovikStyleDrawing, ToolButtonInAMenuDrawsNoCommandPanel)
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 60, 30);
    option.palette = optionPalette();
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    QMenu menu;
    QImage image = blankImage(62, 32);
    QPainter painter(&image);
    style->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &menu);
    painter.end();
    EXPECT_EQ(image, blankImage(62, 32));
}

TEST_F(TovikStyleDrawing, ShapedFramesByShape)
{
    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, 30, 30);
    frame.palette = optionPalette();
    frame.state = QStyle::State_Enabled;
    struct Case
    {
        QFrame::Shape shape;
        QRgb centre;
    };
    const Case cases[] = {
        {QFrame::Box, rgb(QPalette::Window)},
        {QFrame::StyledPanel, rgb(QPalette::Window)},
        {QFrame::HLine, rgb(QPalette::AlternateBase)},
        {QFrame::NoFrame, 0},
        {QFrame::WinPanel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shape));
        frame.frameShape = c.shape;
        EXPECT_EQ(at(control(QStyle::CE_ShapedFrame, frame), 15, 15), c.centre);
    }
}

TEST_F(TovikStyleDrawing, SelectedTabIsUnderlinedInTheAccent)
{
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 80, 30);
    tab.palette = optionPalette();
    tab.text = QStringLiteral("Tab");
    tab.state = QStyle::State_Enabled | QStyle::State_Selected;
    // The line runs under the text rect (10 to 69) in the bottom two rows.
    const QImage selected = control(QStyle::CE_TabBarTabLabel, tab);
    EXPECT_EQ(at(selected, 40, 29), rgb(QPalette::Button));
    EXPECT_EQ(at(selected, 40, 28), rgb(QPalette::Button));
    EXPECT_EQ(qAlpha(at(selected, 40, 27)), 0);
    EXPECT_EQ(qAlpha(at(selected, 5, 29)), 0);
    // The selected text is in the accent too: blue, no yellow WindowText.
    EXPECT_TRUE(hasChannel(selected, QRect(10, 8, 60, 14), 2));
    EXPECT_FALSE(hasChannel(selected, QRect(10, 8, 60, 14), 1));

    tab.state = QStyle::State_Enabled;
    const QImage plain = control(QStyle::CE_TabBarTabLabel, tab);
    EXPECT_EQ(qAlpha(at(plain, 40, 29)), 0);
    EXPECT_TRUE(hasChannel(plain, QRect(10, 8, 60, 14), 1));
}

TEST_F(TovikStyleDrawing, LineEditFrameShowsFocusInTheAccent)
{
    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, 60, 30);
    frame.palette = optionPalette();
    frame.lineWidth = 1;
    frame.state = QStyle::State_Enabled;
    EXPECT_EQ(at(primitive(QStyle::PE_PanelLineEdit, frame), 0, 15), rgb(QPalette::AlternateBase));
    EXPECT_EQ(at(primitive(QStyle::PE_PanelLineEdit, frame), 30, 15), rgb(QPalette::Base));
    frame.state |= QStyle::State_HasFocus;
    EXPECT_EQ(at(primitive(QStyle::PE_PanelLineEdit, frame), 0, 15), rgb(QPalette::Button));
    frame.lineWidth = 0;
    EXPECT_EQ(primitive(QStyle::PE_PanelLineEdit, frame), blankImage(61, 31));
}

TEST_F(TovikStyleDrawing, CheckedToolButtonTextTakesTheLinkColour)
{
    QStyleOptionToolButton tool;
    tool.rect = QRect(0, 0, 80, 30);
    tool.palette = optionPalette();
    tool.palette.setColor(QPalette::All, QPalette::Link, QColor(0xff, 0x00, 0x00));
    tool.palette.setColor(QPalette::All, QPalette::ButtonText, QColor(0x00, 0x00, 0xff));
    tool.text = QStringLiteral("Tool");
    tool.toolButtonStyle = Qt::ToolButtonTextOnly;
    tool.state = QStyle::State_Enabled | QStyle::State_On;
    const QImage on = control(QStyle::CE_ToolButtonLabel, tool);
    EXPECT_TRUE(hasChannel(on, on.rect(), 0));
    EXPECT_FALSE(hasChannel(on, on.rect(), 2));
    tool.state = QStyle::State_Enabled;
    const QImage off = control(QStyle::CE_ToolButtonLabel, tool);
    EXPECT_TRUE(hasChannel(off, off.rect(), 2));
    EXPECT_FALSE(hasChannel(off, off.rect(), 0));
}

TEST_F(TovikStyleDrawing, ComboArrowInTheAccentWhilePressed)
{
    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 100, 30);
    combo.palette = optionPalette();
    combo.state = QStyle::State_Enabled;
    // The arrow column is 78-90; the chevron box (79, 12, 11, 6).
    const QRect arrowBox(79, 11, 12, 8);
    const QImage idle = complex(QStyle::CC_ComboBox, combo);
    EXPECT_TRUE(hasChannel(idle, arrowBox, 1)); // the style palette's Text, green
    EXPECT_FALSE(hasChannel(idle, arrowBox, 2));
    combo.activeSubControls = QStyle::SC_ComboBoxArrow;
    const QImage pressed = complex(QStyle::CC_ComboBox, combo);
    EXPECT_TRUE(hasChannel(pressed, arrowBox, 2)); // Button, blue
    EXPECT_FALSE(hasChannel(pressed, arrowBox, 1));
    EXPECT_EQ(at(pressed, 0, 15), rgb(QPalette::AlternateBase));
}

} // namespace tovik_style_drawing_test
