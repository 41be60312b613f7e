// The switch's geometry and colours, read from pixels of its rendering at the default size.
#include "theme_folder.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QBoxLayout>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace switch_control_test {

const QColor positive(0x00, 0xc0, 0x00);
const QColor positiveDisabled(0x40, 0x60, 0x40);
const QColor negative(0xc0, 0x00, 0x00);
const QColor negativeDisabled(0x60, 0x40, 0x40);
const QColor knobFill(0xf0, 0xf0, 0xf0);
const QColor knobOutline(0x20, 0x20, 0x20);
const QColor grip(0x80, 0x00, 0x80);
const QColor gripDisabled(0x00, 0x80, 0x80);

class SwitchControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            const ThemeFolder folder("Positive, #00c000, #406040\n"
                                     "Negative, #c00000, #604040\n");
            style = std::make_unique<TovikStyle>();
        }
        control.setStyle(style.get());
        QPalette palette;
        palette.setColor(QPalette::All, QPalette::Base, knobFill);
        palette.setColor(QPalette::All, QPalette::ButtonText, knobOutline);
        palette.setColor(QPalette::All, QPalette::AlternateBase, grip);
        palette.setColor(QPalette::Disabled, QPalette::AlternateBase, gripDisabled);
        palette.setColor(QPalette::Disabled, QPalette::Base, Qt::black);
        control.setPalette(palette);
        control.resize(control.sizeHint());
    }

    QImage render()
    {
        QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    std::unique_ptr<TovikStyle> style;
    SwitchControl control;
};

// The pixel's colour, rounded to the nearest colour of this set when it lies within a small
// distance (antialiased edges of fully covered pixels are not always exact).
QColor pixel(const QImage& image, int x, int y)
{
    const QColor found = image.pixelColor(x, y);
    const QColor known[] = {positive,
                            positiveDisabled,
                            negative,
                            negativeDisabled,
                            knobFill,
                            knobOutline,
                            grip,
                            gripDisabled,
                            positive.darker(114),
                            negative.darker(114)};
    for (const QColor& colour : known) {
        if (std::abs(found.red() - colour.red()) <= 6 &&
            std::abs(found.green() - colour.green()) <= 6 &&
            std::abs(found.blue() - colour.blue()) <= 6 && found.alpha() >= 240)
            return colour;
    }
    return found;
}

TEST_F(SwitchControlTest, SizeIsFixedAtSixtyByThirty)
{
    EXPECT_EQ(control.sizeHint(), QSize(60, 30));
    EXPECT_EQ(control.minimumSizeHint(), QSize(60, 30));
    EXPECT_TRUE(control.isCheckable());

    QWidget page;
    auto* layout = new QHBoxLayout(&page);
    auto* inPage = new SwitchControl;
    layout->addWidget(inPage);
    page.resize(400, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(inPage->size(), QSize(60, 30));
}

TEST_F(SwitchControlTest, OffPutsTheKnobLeftOnTheNegativeTrack)
{
    const QImage image = render();
    // Track (1, 1, 58, 28): outline darker by 114, fill Negative.
    EXPECT_EQ(pixel(image, 50, 15), negative);
    EXPECT_EQ(pixel(image, 45, 0), negative.darker(114));
    // Knob (3, 3, 33, 24) filled with the active Base colour; grips at x 16, 20, 24, y 8 to 22.
    EXPECT_EQ(pixel(image, 18, 5), knobFill);
    EXPECT_EQ(pixel(image, 18, 15), knobFill);
    for (const int x : {16, 20, 24}) {
        EXPECT_EQ(pixel(image, x - 1, 15), grip) << x;
        EXPECT_EQ(pixel(image, x, 15), grip) << x;
        EXPECT_EQ(pixel(image, x, 9), grip) << x;
        EXPECT_NE(pixel(image, x, 6), grip) << x;
        EXPECT_NE(pixel(image, x, 24), grip) << x;
    }
    // The knob ends at x 35; beyond lies the track again.
    EXPECT_EQ(pixel(image, 40, 15), negative);
}

TEST_F(SwitchControlTest, ClickJumpsTheKnobToTheRightOnThePositiveTrack)
{
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(30, 15));
    ASSERT_TRUE(control.isChecked());
    const QImage image = render();
    EXPECT_EQ(pixel(image, 10, 15), positive);
    EXPECT_EQ(pixel(image, 15, 0), positive.darker(114));
    // Knob (24, 3, 33, 24), grips at x 37, 41, 45.
    EXPECT_EQ(pixel(image, 39, 5), knobFill);
    EXPECT_EQ(pixel(image, 39, 15), knobFill);
    for (const int x : {37, 41, 45}) {
        EXPECT_EQ(pixel(image, x - 1, 15), grip) << x;
        EXPECT_EQ(pixel(image, x, 15), grip) << x;
    }
    EXPECT_EQ(pixel(image, 20, 15), positive);
}

TEST_F(SwitchControlTest, DisabledTrackHasNoDarkerOutlineAndTheKnobKeepsItsLook)
{
    control.setEnabled(false);
    const QImage image = render();
    EXPECT_EQ(pixel(image, 50, 15), negativeDisabled);
    EXPECT_EQ(pixel(image, 45, 0), negativeDisabled);
    EXPECT_EQ(pixel(image, 18, 5), knobFill);
    EXPECT_EQ(pixel(image, 16, 15), gripDisabled);
}

TEST_F(SwitchControlTest, FocusRingOnlyWhileFocused)
{
    // The ring (4, 4, 52, 22) crosses the track at x 45, where nothing else is drawn.
    const QImage unfocused = render();
    EXPECT_EQ(pixel(unfocused, 45, 4), negative);

    control.show();
    QApplication::setActiveWindow(&control);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    control.setFocus();
    ASSERT_TRUE(control.hasFocus());
    const QImage focused = render();
    EXPECT_NE(pixel(focused, 45, 4), negative);
    EXPECT_EQ(pixel(focused, 45, 15), negative);
}

TEST_F(SwitchControlTest, AnotherStyleFallsBackToPaletteColours)
{
    SwitchControl plain;
    plain.resize(plain.sizeHint());
    QImage image(plain.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    plain.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(50, 15),
              TovikStyle::colourOf(plain.style(), QPalette::Active, TovikStyle::Negative));
}

} // namespace switch_control_test
