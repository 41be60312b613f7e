// The colour picker: partial colours of a selection, edits through sliders, spin boxes and the
// wheel, colour models, options, views and the palette controls; its HSV arithmetic and byte
// rounding against Python's colorsys.
#include "protocols/python_script.h"
#include "zelkor_widgets/colour_picker.h"

#include "zelkor_core/colour_conversion.h"
#include "zelkor_widgets/colour_label.h"
#include "zelkor_widgets/colour_palette.h"
#include "zelkor_widgets/hs_picker.h"
#include "zelkor_widgets/input/colour_slider.h"
#include "zelkor_widgets/input/colour_spin_box.h"
#include "zelkor_widgets/multiple_hs_overlay.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace colour_picker_test {

const char* const spinNames[] = {"redSpinBox",         "greenSpinBox",      "blueSpinBox",
                                 "hueSpinBox",         "saturationSpinBox", "intensitySpinBox",
                                 "temperatureSpinBox", "alphaSpinBox"};
const char* const sliderNames[] = {"redSlider",         "greenSlider",      "blueSlider",
                                   "hueSlider",         "saturationSlider", "intensitySlider",
                                   "temperatureslider", "alphaSlider"};

struct Picker
{
    Picker()
        : widget((QDir::addSearchPath(QStringLiteral("zelkor"), QStringLiteral(":/")), nullptr))
    {
        widget.resize(520, 320);
    }
    ColourSpinBox* spin(const char* name) const
    {
        return widget.findChild<ColourSpinBox*>(QLatin1String(name));
    }
    ColourSlider* slider(const char* name) const
    {
        return widget.findChild<ColourSlider*>(QLatin1String(name));
    }
    QAction* action(const char* name) const
    {
        return widget.findChild<QAction*>(QLatin1String(name));
    }
    void pressSlider(const char* name, float level)
    {
        ColourSlider* s = slider(name);
        // 257 pixels: x / 256 is the level.
        s->resize(257, 20);
        const QPoint at(int(level * 256), 10);
        QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, at);
    }
    ColourPicker widget;
};

RGBData lastColour(const QSignalSpy& spy)
{
    return spy.last().at(0).value<RGBData>();
}

TEST(ColourPickerTest, StartsWithOpaqueBlackOnTheWheel)
{
    Picker p;
    EXPECT_EQ(p.widget.colour(), RGBData::fromRgb(0, 0, 0));
    EXPECT_EQ(p.widget.view(), ColourPicker::HueSaturation);
    EXPECT_EQ(p.widget.colourModel(), ColourPicker::RGB);
    EXPECT_EQ(p.spin("redSpinBox")->text(), QStringLiteral("0"));
    EXPECT_EQ(p.spin("intensitySpinBox")->text(), QStringLiteral("0"));
    const char* actions[][2] = {{"hsAction", "HSI"},
                                {"rgbAction", "RGB"},
                                {"cmyAction", "CMY"},
                                {"paletteAction", "Palette"}};
    for (const auto& a : actions) {
        ASSERT_NE(p.action(a[0]), nullptr) << a[0];
        EXPECT_EQ(p.action(a[0])->text(), QLatin1String(a[1]));
        EXPECT_FALSE(p.action(a[0])->icon().isNull()) << a[0];
    }
    bool save = false, edit = false;
    for (QAction* action : p.widget.findChildren<QAction*>()) {
        if (action->text() == QLatin1String("Save")) {
            save = true;
            EXPECT_EQ(action->toolTip(), QStringLiteral("Save to palette"));
        }
        if (action->text() == QLatin1String("Edit")) {
            edit = true;
            EXPECT_EQ(action->toolTip(), QStringLiteral("Edit palette"));
            EXPECT_TRUE(action->isCheckable());
        }
    }
    EXPECT_TRUE(save && edit);
    for (const char* name :
         {"hsPicker", "intensityVerticalSlider", "temperatureVerticalSlider", "alphaVerticalSlider",
          "pickerButton", "slidersButton", "palettesButton"})
        EXPECT_NE(p.widget.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    for (const char* name : sliderNames)
        EXPECT_NE(p.slider(name), nullptr) << name;
}

TEST(ColourPickerTest, DifferingColoursShowOnlyTheirSharedComponents)
{
    Picker p;
    QSignalSpy changed(&p.widget, &ColourPicker::colourChanged);
    p.widget.setColours({RGBData::fromRgb(10, 20, 30), RGBData::fromRgb(10, 40, 30)});
    EXPECT_EQ(p.spin("redSpinBox")->text(), QStringLiteral("10"));
    EXPECT_EQ(p.spin("blueSpinBox")->text(), QStringLiteral("30"));
    for (const char* name : {"greenSpinBox", "hueSpinBox", "saturationSpinBox", "intensitySpinBox"})
        EXPECT_TRUE(p.spin(name)->text().isEmpty()) << name;
    EXPECT_EQ(p.slider("greenSlider")->level(), -1.0f);
    auto* wheel = p.widget.findChild<HSPicker*>(QStringLiteral("hsPicker"));
    EXPECT_EQ(wheel->markerHue(), -1.0f);
    auto* overlay = p.widget.findChild<MultipleHSOverlay*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->colours().size(), 2u);
    EXPECT_EQ(changed.count(), 0);

    p.widget.setView(ColourPicker::Sliders);
    p.pressSlider("blueSlider", 0.6f);
    ASSERT_GE(changed.count(), 1);
    const RGBData colour = lastColour(changed);
    EXPECT_TRUE(colour.mask & RGBData::RedBit);
    EXPECT_TRUE(colour.mask & RGBData::BlueBit);
    EXPECT_FALSE(colour.mask & RGBData::GreenBit);
    EXPECT_EQ(colour.red, 10);
    EXPECT_EQ(colour.blue, 152); // level 153 / 256, 152.4 of 255
    EXPECT_TRUE(overlay->colours().empty());
    EXPECT_TRUE(p.spin("greenSpinBox")->text().isEmpty());
}

TEST(ColourPickerTest, AnEmptySelectionBlanksEverything)
{
    Picker p;
    p.widget.setColours({});
    for (const char* name : spinNames)
        EXPECT_TRUE(p.spin(name)->text().isEmpty()) << name;
    for (const char* name : sliderNames)
        EXPECT_EQ(p.slider(name)->level(), -1.0f) << name;
    EXPECT_EQ(p.widget.findChild<HSPicker*>()->markerHue(), -1.0f);
    // An incomplete colour in the list blanks everything too.
    p.widget.setColour(RGBData::fromRgb(1, 2, 3));
    p.widget.setColours({RGBData::fromRgb(1, 2, 3), RGBData()});
    EXPECT_TRUE(p.spin("redSpinBox")->text().isEmpty());
}

TEST(ColourPickerTest, ClickingTheWheelOnBlackGivesFullIntensity)
{
    Picker p;
    p.widget.show();
    auto* wheel = p.widget.findChild<HSPicker*>(QStringLiteral("hsPicker"));
    wheel->setPointerMover([](const QPoint&) {});
    QSignalSpy changed(&p.widget, &ColourPicker::colourChanged);
    const int r = std::min(wheel->width(), wheel->height()) / 2 / 2 * 2;
    const QPoint centre(wheel->width() / 2, wheel->height() / 2);
    QTest::mousePress(wheel, Qt::LeftButton, Qt::NoModifier, centre - QPoint(0, r / 2));
    QTest::mouseRelease(wheel, Qt::LeftButton, Qt::NoModifier, centre - QPoint(0, r / 2));
    ASSERT_GE(changed.count(), 1);
    const RGBData colour = lastColour(changed);
    EXPECT_EQ(colour.red, 255);
    EXPECT_NEAR(colour.green, 128, 1);
    EXPECT_EQ(colour.green, colour.blue);
    EXPECT_EQ(p.spin("intensitySpinBox")->value(), 255);
    EXPECT_EQ(p.spin("hueSpinBox")->value(), 0);
}

TEST(ColourPickerTest, HueOnBlankColoursGivesWhiteUnlessSaturationIsKnown)
{
    Picker p;
    p.widget.setView(ColourPicker::Sliders);
    QSignalSpy changed(&p.widget, &ColourPicker::colourChanged);
    p.widget.setColours({});
    p.pressSlider("hueSlider", 0.5f);
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(lastColour(changed), RGBData::fromRgb(255, 255, 255));

    // Red and green share saturation and intensity but no hue.
    p.widget.setColours({RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 255, 0)});
    EXPECT_EQ(p.spin("saturationSpinBox")->text(), QStringLiteral("255"));
    p.pressSlider("hueSlider", 0.5f);
    EXPECT_EQ(lastColour(changed), RGBData::fromRgb(0, 255, 255));
}

TEST(ColourPickerTest, CmyShowsTheComplement)
{
    Picker p;
    p.widget.setColour(RGBData::fromRgb(51, 0, 0));
    QSignalSpy model(&p.widget, &ColourPicker::colourModelChanged);
    QSignalSpy changed(&p.widget, &ColourPicker::colourChanged);
    p.widget.setColourModel(ColourPicker::CMY);
    EXPECT_EQ(model.count(), 1);
    bool found = false;
    for (QLabel* label : p.widget.findChildren<QLabel*>())
        found = found || label->text() == QLatin1String("C");
    EXPECT_TRUE(found);
    EXPECT_EQ(p.spin("redSpinBox")->value(), 204);
    EXPECT_FLOAT_EQ(p.slider("redSlider")->level(), 0.8f);
    EXPECT_EQ(p.slider("redSlider")->component(), ColourSlider::Cyan);
    EXPECT_EQ(changed.count(), 0);

    // Typing a cyan of 255 means no red.
    ColourSpinBox* box = p.spin("redSpinBox");
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("255"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(lastColour(changed), RGBData::fromRgb(0, 0, 0));
}

TEST(ColourPickerTest, TypedComponentsEditTheColour)
{
    Picker p;
    p.widget.setColour(RGBData::fromRgb(0, 0, 0));
    QSignalSpy changed(&p.widget, &ColourPicker::colourChanged);
    ColourSpinBox* hue = p.spin("hueSpinBox");
    hue->selectAll();
    QTest::keyClicks(hue, QStringLiteral("120"));
    QTest::keyClick(hue, Qt::Key_Return);
    // Hue 120 at saturation 0 and intensity 0 stays black; give it saturation and intensity.
    ColourSpinBox* saturation = p.spin("saturationSpinBox");
    saturation->selectAll();
    QTest::keyClicks(saturation, QStringLiteral("255"));
    QTest::keyClick(saturation, Qt::Key_Return);
    ColourSpinBox* intensity = p.spin("intensitySpinBox");
    intensity->selectAll();
    QTest::keyClicks(intensity, QStringLiteral("255"));
    QTest::keyClick(intensity, Qt::Key_Return);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(lastColour(changed), RGBData::fromRgb(0, 255, 0));
    EXPECT_EQ(p.spin("greenSpinBox")->value(), 255);
}

TEST(ColourPickerTest, TypedHueRoundsTheBytesHalvesUp)
{
    // Hue h degrees below 60 at full saturation: green = h / 60 x intensity, rounded half up.
    struct Case
    {
        int hue;
        int intensity;
        RGBData expected;
    };
    const Case cases[] = {
        {10, 255, RGBData::fromRgb(255, 43, 0)},  // 42.5
        {3, 255, RGBData::fromRgb(255, 13, 0)},   // 12.75
        {1, 255, RGBData::fromRgb(255, 4, 0)},    // 4.25
        {50, 255, RGBData::fromRgb(255, 213, 0)}, // 212.5
        {10, 100, RGBData::fromRgb(100, 17, 0)},  // 16.67
        {30, 201, RGBData::fromRgb(201, 101, 0)}, // 100.5
    };
    for (const Case& c : cases) {
        Picker p;
        p.widget.setColour(RGBData::fromRgb(0, 0, 0));
        p.widget.handleSpinBox(ColourSlider::Saturation, 255);
        p.widget.handleSpinBox(ColourSlider::Intensity, c.intensity);
        p.widget.handleSpinBox(ColourSlider::Hue, c.hue);
        EXPECT_EQ(p.widget.colour(), c.expected) << c.hue << " " << c.intensity;
    }
}

TEST(ColourPickerTest, HueJustBelowAFullTurnShowsZero)
{
    Picker p;
    // (255, 0, 1): hue 1 - 1/1530, 359.76 degrees.
    p.widget.setColour(RGBData::fromRgb(255, 0, 1));
    EXPECT_EQ(p.spin("hueSpinBox")->text(), QStringLiteral("0"));
}

TEST(ColourPickerTest, SwitchingAlphaOffMakesTheColourOpaque)
{
    Picker p;
    p.widget.setOption(ColourPicker::ShowAlpha, true);
    EXPECT_TRUE(p.spin("alphaSpinBox")->isVisibleTo(&p.widget));
    EXPECT_TRUE(p.widget.findChild<QWidget*>(QStringLiteral("alphaVerticalSlider"))
                    ->isVisibleTo(&p.widget));
    p.widget.setColour(RGBData(10, 20, 30, 128, 128, RGBData::AllChannels));
    EXPECT_EQ(p.spin("alphaSpinBox")->value(), 128);
    QSignalSpy changed(&p.widget, &ColourPicker::colourChanged);
    p.widget.setOption(ColourPicker::ShowAlpha, false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(lastColour(changed), RGBData::fromRgb(10, 20, 30));
    EXPECT_FALSE(p.spin("alphaSpinBox")->isVisibleTo(&p.widget));

    // Without the option a set colour is opaque at once.
    p.widget.setColour(RGBData(1, 2, 3, 9, 128, RGBData::AllChannels));
    EXPECT_EQ(p.widget.colour().level, 255);
}

TEST(ColourPickerTest, TemperatureIsAnOption)
{
    Picker p;
    EXPECT_FALSE(p.spin("temperatureSpinBox")->isVisibleTo(&p.widget));
    p.widget.setOption(ColourPicker::ShowTemperature, true);
    p.widget.setView(ColourPicker::Sliders);
    EXPECT_TRUE(p.spin("temperatureSpinBox")->isVisibleTo(&p.widget));
    EXPECT_TRUE(p.slider("temperatureslider")->isVisibleTo(&p.widget));
    QSignalSpy changed(&p.widget, &ColourPicker::colourChanged);
    p.pressSlider("temperatureslider", 1.0f);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(lastColour(changed).temperature, 255);
    p.widget.setOption(ColourPicker::ShowTemperature, false);
    EXPECT_EQ(lastColour(changed).temperature, 128);
}

TEST(ColourPickerTest, PaletteViewNeedsPalettes)
{
    if (ColourPalette::model()->rowCount() != 0)
        GTEST_SKIP() << "palettes left registered";
    Picker p;
    p.widget.show();
    QSignalSpy views(&p.widget, &ColourPicker::viewChanged);
    p.widget.setView(ColourPicker::Palette);
    EXPECT_EQ(p.widget.view(), ColourPicker::HueSaturation);
    EXPECT_EQ(views.count(), 0);
    EXPECT_FALSE(
        p.widget.findChild<QToolButton*>(QStringLiteral("palettesButton"))->isVisibleTo(&p.widget));

    auto palette = std::make_unique<ColourPalette>();
    ColourPalette::registerPalette(palette.get());
    EXPECT_TRUE(p.widget.hasPalettes());
    EXPECT_TRUE(
        p.widget.findChild<QToolButton*>(QStringLiteral("palettesButton"))->isVisibleTo(&p.widget));
    p.widget.setView(ColourPicker::Palette);
    EXPECT_EQ(p.widget.view(), ColourPicker::Palette);

    // Saving appends the shown colour to the first palette.
    p.widget.setColour(RGBData::fromRgb(9, 8, 7));
    p.widget.saveColourToPalette();
    EXPECT_EQ(palette->colours(), (std::vector<RGBData>{RGBData::fromRgb(9, 8, 7)}));

    palette.reset();
    EXPECT_EQ(p.widget.view(), ColourPicker::HueSaturation);
    ASSERT_EQ(views.count(), 2);
    EXPECT_EQ(views.last().at(0).value<ColourPicker::View>(), ColourPicker::HueSaturation);
}

TEST(ColourPickerTest, TheWheelMarkerStaysOnTheChosenPoint)
{
    Picker p;
    auto* wheel = p.widget.findChild<HSPicker*>(QStringLiteral("hsPicker"));
    // Hues whose float turn times 360 falls just below the whole degree.
    const uint hues[] = {113, 117, 181, 226, 250, 0, 90, 359};
    for (uint hue : hues) {
        p.widget.handleColourPicker(hue, 200);
        EXPECT_NEAR(wheel->markerHue() * 360.0f, float(hue), 1e-3f) << hue;
        EXPECT_NEAR(wheel->markerSaturation() * 255.0f, 200.0f, 1e-3f) << hue;
    }
}

TEST(ColourPickerTest, TheAlphaBarFollowsTheRedSlider)
{
    Picker p;
    p.widget.setOption(ColourPicker::ShowAlpha, true);
    p.widget.setView(ColourPicker::Sliders);
    p.pressSlider("redSlider", 1.0f);
    ASSERT_EQ(p.widget.colour(), RGBData::fromRgb(255, 0, 0));
    EXPECT_EQ(p.slider("alphaSlider")->referenceColour(), QColor(255, 0, 0));
    EXPECT_EQ(p.slider("alphaVerticalSlider")->referenceColour(), QColor(255, 0, 0));
}

TEST(ColourPickerTest, SavingWithoutPalettesShowsNoFlight)
{
    if (ColourPalette::model()->rowCount() != 0)
        GTEST_SKIP() << "palettes left registered";
    Picker p;
    p.widget.show();
    p.widget.setColour(RGBData::fromRgb(9, 8, 7));
    p.widget.saveColourToPalette();
    // Only the preview shows a colour: no label flies to a palette that took nothing.
    int shown = 0;
    for (ColourLabel* label : p.widget.findChildren<ColourLabel*>())
        shown += label->isVisibleTo(&p.widget) ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST(ColourPickerTest, ByteRoundingMatchesPythonColorsys)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    Picker p;
    QByteArray input;
    for (int r = 0; r <= 255; r += 51) {
        for (int g = 0; g <= 255; g += 17) {
            for (int b = 0; b <= 255; b += 85) {
                p.widget.setColour(RGBData::fromRgb(r, g, b));
                float h, s, v, r2, g2, b2;
                rgbToHsvF(r / 255.0f, g / 255.0f, b / 255.0f, &h, &s, &v);
                hsvToRgbF(h, s, v, &r2, &g2, &b2);
                input += QByteArray::number(r) + ' ' + QByteArray::number(g) + ' ' +
                         QByteArray::number(b) + ' ' + QByteArray::number(h, 'g', 9) + ' ' +
                         QByteArray::number(s, 'g', 9) + ' ' + QByteArray::number(v, 'g', 9) + ' ' +
                         QByteArray::number(r2, 'g', 9) + ' ' + QByteArray::number(g2, 'g', 9) +
                         ' ' + QByteArray::number(b2, 'g', 9) + ' ' +
                         p.spin("hueSpinBox")->text().toLatin1() + ' ' +
                         p.spin("saturationSpinBox")->text().toLatin1() + ' ' +
                         p.spin("intensitySpinBox")->text().toLatin1() + '\n';
            }
        }
    }
    const char* script = R"(
import colorsys, math, sys
from fractions import Fraction
bad = 0
n = 0
def half_up(x):
    return int(math.floor(x + 0.5))
for line in sys.stdin:
    f = line.split()
    r, g, b = int(f[0]), int(f[1]), int(f[2])
    h, s, v, r2, g2, b2 = map(float, f[3:9])
    hue_box, sat_box, int_box = int(f[9]), int(f[10]), int(f[11])
    eh, es, ev = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
    n += 1
    dh = abs(eh - h) % 1.0
    if min(dh, 1 - dh) > 1e-5 or abs(es - s) > 1e-5 or abs(ev - v) > 1e-5:
        bad += 1; print("hsv", line.strip(), eh, es, ev, file=sys.stderr)
    er, eg, eb = colorsys.hsv_to_rgb(h, s, v)
    if max(abs(er - r2), abs(eg - g2), abs(eb - b2)) > 1e-5:
        bad += 1; print("rgb", line.strip(), er, eg, eb, file=sys.stderr)
    # The boxes against exact fractions, so that halves are halves.
    fr, fg, fb = Fraction(r, 255), Fraction(g, 255), Fraction(b, 255)
    mx, mn = max(fr, fg, fb), min(fr, fg, fb)
    xs = (mx - mn) / mx if mx else Fraction(0)
    if mx == mn:
        xh = Fraction(0)
    else:
        rc, gc, bc = ((mx - c) / (mx - mn) for c in (fr, fg, fb))
        xh = (bc - gc) if fr == mx else (2 + rc - bc) if fg == mx else (4 + gc - rc)
        xh = (xh / 6) % 1
    want = (math.floor(xh * 360 + Fraction(1, 2)) % 360, math.floor(xs * 255 + Fraction(1, 2)), math.floor(mx * 255 + Fraction(1, 2)))
    if (hue_box, sat_box, int_box) != want:
        bad += 1; print("box", line.strip(), file=sys.stderr)
print(n, bad)
)";
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromUtf8(script)});
    ASSERT_TRUE(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    const QList<QByteArray> out = process.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].toInt(), 6 * 16 * 4);
    EXPECT_EQ(out[1].toInt(), 0) << process.readAllStandardError().left(2000).toStdString();
}

} // namespace colour_picker_test
