// The colour component widgets: slider gradients, grey stops, pointer and wheel input, marker
// position; spin box wrapping and silence; label clicks; button tool tip, checker and click.
#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/colour_label.h"
#include "zelkor_widgets/colour_value.h"
#include "zelkor_widgets/input/colour_slider.h"
#include "zelkor_widgets/input/colour_spin_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace colour_components_test {

void sendWheel(QWidget* widget, int delta)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(centre, widget->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

struct StopCase
{
    ColourSlider::Component component;
    QColor reference;
    QColor first;
    QColor last;
};

TEST(ColourSliderTest, GradientEndsFollowTheReferenceColour)
{
    const QColor ref(10, 20, 30);
    const StopCase cases[] = {
        {ColourSlider::Red, ref, QColor(0, 20, 30), QColor(255, 20, 30)},
        {ColourSlider::Green, ref, QColor(10, 0, 30), QColor(10, 255, 30)},
        {ColourSlider::Blue, ref, QColor(10, 20, 0), QColor(10, 20, 255)},
        {ColourSlider::Cyan, ref, QColor(255, 20, 30), QColor(0, 20, 30)},
        {ColourSlider::Magenta, ref, QColor(10, 255, 30), QColor(10, 0, 30)},
        {ColourSlider::Yellow, ref, QColor(10, 20, 255), QColor(10, 20, 0)},
        {ColourSlider::Alpha, ref, QColor(10, 20, 30, 0), QColor(10, 20, 30, 255)},
        // Pure red: hue 0, saturation and value 255.
        {ColourSlider::Saturation, QColor(255, 0, 0), QColor(255, 255, 255), QColor(255, 0, 0)},
        {ColourSlider::Intensity, QColor(255, 0, 0), QColor(0, 0, 0), QColor(255, 0, 0)},
    };
    for (const StopCase& c : cases) {
        ColourSlider slider(c.component, Qt::Horizontal);
        slider.setReferenceColour(c.reference);
        const QGradientStops stops = slider.gradientStops();
        ASSERT_EQ(stops.size(), 2) << c.component;
        EXPECT_EQ(stops.first().first, 0.0);
        EXPECT_EQ(stops.first().second.rgba(), c.first.rgba()) << c.component;
        EXPECT_EQ(stops.last().first, 1.0);
        EXPECT_EQ(stops.last().second.rgba(), c.last.rgba()) << c.component;
    }
}

TEST(ColourSliderTest, HueStopsSitAtSixths)
{
    ColourSlider slider(ColourSlider::Hue, Qt::Horizontal);
    slider.setReferenceColour(QColor(255, 0, 0));
    const QGradientStops stops = slider.gradientStops();
    ASSERT_EQ(stops.size(), 7);
    const QColor expected[] = {Qt::red,  Qt::yellow,  Qt::green, Qt::cyan,
                               Qt::blue, Qt::magenta, Qt::red};
    for (int k = 0; k < 7; ++k) {
        EXPECT_DOUBLE_EQ(stops[k].first, k / 6.0);
        EXPECT_EQ(stops[k].second.rgb(), QColor(expected[k]).rgb()) << k;
    }
}

TEST(ColourSliderTest, TemperatureStopsComeOnlyFromOutside)
{
    const QGradientStops given = {{0.0, QColor(255, 128, 0)}, {1.0, QColor(0, 128, 255)}};
    ColourSlider red(ColourSlider::Red, Qt::Horizontal);
    red.setReferenceColour(Qt::white);
    const QGradientStops before = red.gradientStops();
    red.setGradientStops(given);
    EXPECT_EQ(red.gradientStops(), before);

    ColourSlider temperature(ColourSlider::Temperature, Qt::Horizontal);
    temperature.setGradientStops(given);
    temperature.setReferenceColour(Qt::red);
    EXPECT_EQ(temperature.gradientStops(), given);
    temperature.setComponent(ColourSlider::Red);
    temperature.setComponent(ColourSlider::Temperature);
    // Switching away rebuilt red stops; back to Temperature keeps what was there.
    EXPECT_EQ(temperature.gradientStops().size(), 2);
}

TEST(ColourSliderTest, GreyStopsWeighElevenSixteenFive)
{
    ColourSlider slider(ColourSlider::Red, Qt::Horizontal);
    slider.setReferenceColour(QColor(0, 100, 200));
    const QGradientStops grey = slider.greyStops();
    ASSERT_EQ(grey.size(), 2);
    // (11*0 + 16*100 + 5*200) / 32 = 81; (11*255 + 1600 + 1000) / 32 = 168.
    EXPECT_EQ(grey[0].second, QColor(81, 81, 81));
    EXPECT_EQ(grey[1].second, QColor(168, 168, 168));

    slider.resize(256, 20);
    slider.setEnabled(false);
    const QImage image = slider.grab().toImage();
    const QColor left = image.pixelColor(0, 10);
    EXPECT_EQ(left.red(), left.green());
    EXPECT_EQ(left.green(), left.blue());
}

TEST(ColourSliderTest, PressesMapPositionsToLevels)
{
    struct Case
    {
        Qt::Orientation orientation;
        QSize size;
        QPoint point;
        float level;
    };
    const Case cases[] = {
        {Qt::Horizontal, {256, 20}, {255, 10}, 1.0f}, {Qt::Horizontal, {256, 20}, {-10, 10}, 0.0f},
        {Qt::Horizontal, {256, 20}, {51, 10}, 0.2f},  {Qt::Vertical, {20, 101}, {10, 0}, 1.0f},
        {Qt::Vertical, {20, 101}, {10, 75}, 0.25f},   {Qt::Vertical, {20, 101}, {10, 300}, 0.0f},
    };
    for (const Case& c : cases) {
        ColourSlider slider(ColourSlider::Red, c.orientation);
        slider.resize(c.size);
        QSignalSpy one(&slider, qOverload<float>(&ColourSlider::levelChanged));
        QSignalSpy two(&slider,
                       qOverload<ColourSlider::Component, float>(&ColourSlider::levelChanged));
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, c.point);
        EXPECT_FLOAT_EQ(slider.level(), c.level) << c.point.x() << "," << c.point.y();
        ASSERT_EQ(one.count(), 1);
        EXPECT_FLOAT_EQ(one.at(0).at(0).toFloat(), c.level);
        ASSERT_EQ(two.count(), 1);
        EXPECT_EQ(two.at(0).at(0).value<ColourSlider::Component>(), ColourSlider::Red);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, c.point);
    }
}

TEST(ColourSliderTest, APressThatChangesNothingStillReports)
{
    ColourSlider slider(ColourSlider::Green, Qt::Horizontal);
    slider.resize(256, 20);
    slider.setLevel(1.0f);
    QSignalSpy spy(&slider, qOverload<float>(&ColourSlider::levelChanged));
    QSignalSpy pressed(&slider, &ColourSlider::pressed);
    QSignalSpy released(&slider, &ColourSlider::released);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(255, 10));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(255, 10));
    EXPECT_EQ(released.count(), 1);
}

TEST(ColourSliderTest, DraggingFollowsThePointer)
{
    ColourSlider slider(ColourSlider::Blue, Qt::Horizontal);
    slider.resize(256, 20);
    QSignalSpy spy(&slider, qOverload<float>(&ColourSlider::levelChanged));
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(0, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(102, 10), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    EXPECT_FLOAT_EQ(slider.level(), 0.4f);
    EXPECT_EQ(spy.count(), 2);
}

TEST(ColourSliderTest, WheelNotchesMoveOneUnit)
{
    ColourSlider red(ColourSlider::Red, Qt::Horizontal);
    red.resize(256, 20);
    red.setLevel(0.5f);
    QSignalSpy spy(&red, qOverload<float>(&ColourSlider::levelChanged));
    sendWheel(&red, 120);
    EXPECT_FLOAT_EQ(red.level(), 0.5f + 1.0f / 255.0f);
    EXPECT_EQ(spy.count(), 1);

    ColourSlider hue(ColourSlider::Hue, Qt::Horizontal);
    hue.setLevel(0.5f);
    sendWheel(&hue, -120);
    EXPECT_FLOAT_EQ(hue.level(), 0.5f - 1.0f / 360.0f);

    red.setLevel(1.0f);
    spy.clear();
    sendWheel(&red, 120);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FLOAT_EQ(red.level(), 1.0f);
}

TEST(ColourSliderTest, AWheelEventWithoutVerticalTurnLeavesABlankSlider)
{
    // A sideways scroll carries no vertical turn: it must not give a blank component a value.
    ColourSlider slider(ColourSlider::Green, Qt::Horizontal);
    slider.resize(256, 20);
    QSignalSpy spy(&slider, qOverload<float>(&ColourSlider::levelChanged));
    sendWheel(&slider, 0);
    EXPECT_EQ(slider.level(), -1.0f);
    EXPECT_EQ(spy.count(), 0);
    slider.stepLevel(0.0f);
    EXPECT_EQ(slider.level(), -1.0f);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColourSliderTest, MarkersSitAtTheLevel)
{
    ColourSlider slider(ColourSlider::Red, Qt::Horizontal);
    slider.resize(256, 20);
    slider.setReferenceColour(QColor(0, 255, 255));
    slider.setLevel(0.5f);
    const QImage image = slider.grab().toImage();
    // p = (int)(255 * 0.5) = 127: black tip below the top edge, white tip above the bottom.
    EXPECT_EQ(image.pixelColor(127, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(127, 17), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(140, 2), QColor(Qt::black));

    slider.clearLevel();
    const QImage cleared = slider.grab().toImage();
    EXPECT_NE(cleared.pixelColor(127, 2), QColor(Qt::black));

    ColourSlider vertical(ColourSlider::Red, Qt::Vertical);
    vertical.resize(20, 101);
    vertical.setReferenceColour(QColor(0, 255, 255));
    vertical.setLevel(0.25f);
    // y = 100 - (int)(100 * 0.25) = 75.
    const QImage v = vertical.grab().toImage();
    EXPECT_EQ(v.pixelColor(2, 75), QColor(Qt::black));
    EXPECT_EQ(v.pixelColor(17, 75), QColor(Qt::white));
}

TEST(ColourSpinBoxTest, HueWrapsAndReports)
{
    ColourSpinBox box(ColourSlider::Hue);
    EXPECT_EQ(box.maximum(), 359);
    EXPECT_TRUE(box.wrapping());
    box.setComponentValue(359);
    QSignalSpy spy(&box, &ColourSpinBox::colourChanged);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<ColourSlider::Component>(), ColourSlider::Hue);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 0);

    ColourSpinBox red(ColourSlider::Red);
    EXPECT_EQ(red.maximum(), 255);
    EXPECT_FALSE(red.wrapping());
}

TEST(ColourSpinBoxTest, AClearedBoxLeftEmptySaysNothing)
{
    ColourSpinBox box(ColourSlider::Saturation);
    box.setComponentValue(40);
    box.clear();
    QSignalSpy spy(&box, &ColourSpinBox::colourChanged);
    QTest::keyClick(&box, Qt::Key_Return);
    box.emitColour();
    EXPECT_EQ(spy.count(), 0);
    // Losing the focus finishes the edit the same way.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &focusOut);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ColourSpinBoxTest, TypedValuesAreReportedOnceAndStayInRange)
{
    ColourSpinBox box(ColourSlider::Green);
    box.setComponentValue(100);
    QSignalSpy spy(&box, &ColourSpinBox::colourChanged);
    // An unchanged value is not reported again.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(spy.count(), 0);

    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("abc"));
    EXPECT_EQ(box.value(), 100);

    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("300"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_LE(box.value(), 255);
    for (const auto& call : spy)
        EXPECT_LE(call.at(1).toInt(), 255);

    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("42"));
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_FALSE(spy.isEmpty());
    EXPECT_EQ(spy.last().at(1).toInt(), 42);
}

TEST(ColourSpinBoxTest, AShownValueOutsideTheRangeIsNotReportedLater)
{
    struct Case
    {
        ColourSlider::Component component;
        int given;
        int shown;
    };
    const Case cases[] = {
        {ColourSlider::Red, 300, 255},
        {ColourSlider::Blue, -5, 0},
        // The hue box wraps: 360 degrees is 0.
        {ColourSlider::Hue, 360, 0},
    };
    for (const Case& c : cases) {
        ColourSpinBox box(c.component);
        box.setComponentValue(c.given);
        EXPECT_EQ(box.value(), c.shown) << c.given;
        QSignalSpy spy(&box, &ColourSpinBox::colourChanged);
        // Leaving the box without an edit reports nothing.
        QTest::keyClick(&box, Qt::Key_Return);
        box.emitColour();
        EXPECT_EQ(spy.count(), 0) << c.given;
    }
}

TEST(ColourValueTest, TheQColourNeedsRedGreenBlueAndAlpha)
{
    struct Case
    {
        RGBData colour;
        bool valid;
        QRgb rgba;
    };
    const Case cases[] = {
        {RGBData::fromRgb(10, 20, 30), true, qRgba(10, 20, 30, 255)},
        // The temperature is not part of the QColor.
        {RGBData(10, 20, 30, 128, 128, 0x0F), true, qRgba(10, 20, 30, 128)},
        {RGBData(), false, 0},
        {RGBData(10, 20, 30, 255, 128, 0x17), false, 0},
        {RGBData(10, 20, 30, 255, 128, 0x1D), false, 0},
    };
    for (const Case& c : cases) {
        const QColor colour = qColourOf(c.colour);
        EXPECT_EQ(colour.isValid(), c.valid) << int(c.colour.mask);
        if (c.valid)
            EXPECT_EQ(colour.rgba(), c.rgba) << int(c.colour.mask);
    }
}

TEST(ColourLabelTest, OnlyCompleteColoursAreClicked)
{
    ColourLabel label;
    label.resize(40, 40);
    QSignalSpy spy(&label, &ColourLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(spy.count(), 0);

    label.setColour(RGBData::fromRgb(1, 2, 3));
    QTest::mouseClick(&label, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<RGBData>(), RGBData::fromRgb(1, 2, 3));
    // A release outside the label is no click.
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    EXPECT_EQ(spy.count(), 1);
}

TEST(ColourButtonTest, ToolTipNamesTheColour)
{
    ColourButton button;
    button.setColour(RGBData());
    EXPECT_EQ(button.toolTip(), QStringLiteral("rgb(0,0,0)"));
    button.setColour(RGBData::fromRgb(10, 200, 30));
    EXPECT_EQ(button.toolTip(), QStringLiteral("rgb(10,200,30)"));
}

TEST(ColourButtonTest, TranslucentColoursShowTheChecker)
{
    ColourButton button;
    button.resize(60, 40);
    button.setColour(RGBData(255, 0, 0, 128, 128, RGBData::AllChannels));
    const QImage image = button.grab().toImage();
    // Tiles of 10 pixels from the widget's origin: (8, 8) and (18, 8) lie on different greys.
    EXPECT_NE(image.pixelColor(8, 8), image.pixelColor(18, 8));

    button.setColour(RGBData::fromRgb(255, 0, 0));
    const QImage opaque = button.grab().toImage();
    EXPECT_EQ(opaque.pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(opaque.pixelColor(18, 8), QColor(255, 0, 0));
}

TEST(ColourButtonTest, AnIncompleteColourShowsThePlainButton)
{
    QPushButton plain;
    plain.resize(60, 40);
    const QImage expected = plain.grab().toImage();
    const RGBData incomplete[] = {RGBData(), RGBData(255, 0, 0, 255, 128, 0x0F)};
    for (const RGBData& colour : incomplete) {
        ColourButton button;
        button.resize(60, 40);
        button.setColour(colour);
        EXPECT_EQ(button.grab().toImage(), expected) << int(colour.mask);
    }
}

TEST(ColourButtonTest, EveryClickReportsTheColourFirst)
{
    ColourButton button;
    button.resize(60, 40);
    button.setColour(RGBData::fromRgb(5, 6, 7));
    QStringList order;
    QObject::connect(&button, qOverload<RGBData>(&ColourButton::clicked),
                     [&](RGBData) { order << QStringLiteral("colour"); });
    QObject::connect(&button, &QAbstractButton::clicked,
                     [&](bool) { order << QStringLiteral("clicked"); });
    QSignalSpy spy(&button, qOverload<RGBData>(&ColourButton::clicked));
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(order, (QStringList{"colour", "clicked", "colour", "clicked"}));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<RGBData>(), RGBData::fromRgb(5, 6, 7));
}

} // namespace colour_components_test
