// The shared icon painters: icon colours, two-colour patterns over the checkerboard, step bands
// and the rainbow gradient. Pixels are sampled where a band or a pattern value is unambiguous.
#include "programming/presets/effect_icons.h"

#include "model/programming/contour_parameters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace effect_icons_test {

using namespace PresetTemplates;

const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData green = RGBData::fromRgb(0, 255, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

template <class Paint> QImage painted(int width, int height, Paint paint)
{
    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return image;
}

std::set<QRgb> distinctPixels(const QImage& image)
{
    std::set<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.insert(image.pixel(x, y));
    return pixels;
}

TEST(EffectIcons, IconColoursNeedRedGreenBlueAndAlphaSet)
{
    const QColor colour = iconColour(RGBData(1, 2, 3, 4, 5, 0x0F));
    ASSERT_TRUE(colour.isValid());
    const QRgba64 wide = colour.rgba64();
    EXPECT_EQ(wide.red(), 257);
    EXPECT_EQ(wide.green(), 514);
    EXPECT_EQ(wide.blue(), 771);
    EXPECT_EQ(wide.alpha(), 1028);
    EXPECT_FALSE(iconColour(RGBData(1, 2, 3, 4, 5, 0x17)).isValid());
    EXPECT_FALSE(iconColour(RGBData()).isValid());
}

ContourParameters linearContour()
{
    ContourParameters contour;
    contour.type = 0;
    contour.setAngle(0);
    contour.setRepeatCount(65536);
    return contour;
}

TEST(EffectIcons, ASquarePatternShowsExactlyTheTwoColours)
{
    const QImage image = painted(16, 16, [](QPainter& painter) {
        paintTwoColourIcon(red, blue, linearContour(), 3, painter, 16, 16);
    });
    EXPECT_EQ(distinctPixels(image), (std::set<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)}));
}

TEST(EffectIcons, EqualColoursFillTheIcon)
{
    for (std::uint16_t shape : {0, 1, 2, 4, 5, 6, 9}) {
        const QImage image = painted(8, 8, [&](QPainter& painter) {
            paintTwoColourIcon(green, green, linearContour(), shape, painter, 8, 8);
        });
        EXPECT_EQ(distinctPixels(image), std::set<QRgb>{qRgb(0, 255, 0)}) << shape;
    }
}

TEST(EffectIcons, TransparentColoursShowTheCheckerboard)
{
    const RGBData clear(0, 0, 0, 0, 128, 31);
    const std::set<QRgb> greys{qRgb(128, 128, 128), qRgb(192, 192, 192)};
    // Nothing but the checkerboard; neighbouring tiles of four pixels differ.
    const QImage both = painted(16, 16, [&](QPainter& painter) {
        paintTwoColourIcon(clear, clear, linearContour(), 1, painter, 16, 16);
    });
    EXPECT_EQ(distinctPixels(both), greys);
    EXPECT_NE(both.pixel(0, 0), both.pixel(4, 0));
    EXPECT_EQ(both.pixel(0, 0), both.pixel(3, 3));
    // A transparent base: blue where the square profile is 1, the checkerboard elsewhere.
    const QImage overBlue = painted(16, 16, [&](QPainter& painter) {
        paintTwoColourIcon(clear, blue, linearContour(), 3, painter, 16, 16);
    });
    std::set<QRgb> expected = greys;
    expected.insert(qRgb(0, 0, 255));
    EXPECT_EQ(distinctPixels(overBlue), expected);
    // A transparent top: the same with the base colour.
    const QImage underRed = painted(16, 16, [&](QPainter& painter) {
        paintTwoColourIcon(red, clear, linearContour(), 3, painter, 16, 16);
    });
    expected = greys;
    expected.insert(qRgb(255, 0, 0));
    EXPECT_EQ(distinctPixels(underRed), expected);
}

TEST(EffectIcons, AnUnsetColourPaintsNothing)
{
    // The unset base (mask 0x18) mixes to an unset colour at profile 0: those pixels stay empty.
    const QImage image = painted(16, 16, [&](QPainter& painter) {
        paintTwoColourIcon(RGBData(), red, linearContour(), 3, painter, 16, 16);
    });
    EXPECT_EQ(distinctPixels(image), (std::set<QRgb>{qRgba(0, 0, 0, 0), qRgb(255, 0, 0)}));
}

struct StepsCase
{
    const char* name;
    std::vector<RGBData> steps;
    std::uint8_t stepOrder;
    int width;
    std::vector<int> samples;
    std::vector<QRgb> colours;
};

TEST(EffectIcons, StepBands)
{
    const QRgb r = qRgb(255, 0, 0);
    const QRgb g = qRgb(0, 255, 0);
    const QRgb b = qRgb(0, 0, 255);
    const QRgb none = qRgba(0, 0, 0, 0);
    const StepsCase cases[] = {
        {"forward", {red, green, blue}, 0, 30, {5, 15, 25}, {r, g, b}},
        {"reverse", {red, green, blue}, 1, 30, {5, 15, 25}, {b, g, r}},
        // There and back: four bands of 7.5 pixels, the last one the middle step again.
        {"bounce", {red, green, blue}, 2, 30, {3, 11, 18, 26}, {r, g, b, g}},
        // Narrower than the steps: only the first two, one pixel each.
        {"narrow", {red, green, blue}, 0, 2, {0, 1}, {r, g}},
        {"one step bounces on itself", {blue}, 2, 10, {0, 9}, {b, b}},
        {"an unset step stays empty", {red, RGBData(), blue}, 0, 30, {5, 15, 25}, {r, none, b}},
        {"no steps", {}, 0, 10, {0, 9}, {none, none}},
    };
    for (const StepsCase& c : cases) {
        const QImage image = painted(c.width, 4, [&](QPainter& painter) {
            paintStepsIcon(c.steps, c.stepOrder, painter, c.width, 4);
        });
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_EQ(image.pixel(c.samples[i], 2), c.colours[i])
                << c.name << " x " << c.samples[i];
    }
}

struct RainbowCase
{
    const char* name;
    RGBData start;
    bool backwards;
    std::vector<QRgb> stops;
};

TEST(EffectIcons, RainbowGradientsStepASixthOfTheHueCircle)
{
    const RainbowCase cases[] = {
        {"forwards",
         red,
         false,
         {qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(0, 255, 0), qRgb(0, 255, 255), qRgb(0, 0, 255),
          qRgb(255, 0, 255), qRgb(255, 0, 0)}},
        {"backwards",
         red,
         true,
         {qRgb(255, 0, 0), qRgb(255, 0, 255), qRgb(0, 0, 255), qRgb(0, 255, 255), qRgb(0, 255, 0),
          qRgb(255, 255, 0), qRgb(255, 0, 0)}},
        // Half saturation at half value keeps both on every stop.
        {"muted",
         RGBData::fromRgb(128, 64, 64),
         false,
         {qRgb(128, 64, 64), qRgb(128, 128, 64), qRgb(64, 128, 64), qRgb(64, 128, 128),
          qRgb(64, 64, 128), qRgb(128, 64, 128), qRgb(128, 64, 64)}},
    };
    for (const RainbowCase& c : cases) {
        const QLinearGradient gradient = rainbowGradient(c.start, c.backwards);
        EXPECT_EQ(gradient.coordinateMode(), QGradient::ObjectBoundingMode);
        EXPECT_EQ(gradient.start(), QPointF(0, 0));
        EXPECT_EQ(gradient.finalStop(), QPointF(1, 0));
        const QGradientStops stops = gradient.stops();
        ASSERT_EQ(stops.size(), 7) << c.name;
        for (int i = 0; i < 7; ++i) {
            EXPECT_NEAR(stops[i].first, i / 6.0, 1e-9) << c.name;
            const QColor colour = stops[i].second;
            const QRgb expected = c.stops[std::size_t(i)];
            EXPECT_NEAR(colour.red(), qRed(expected), 1) << c.name << " stop " << i;
            EXPECT_NEAR(colour.green(), qGreen(expected), 1) << c.name << " stop " << i;
            EXPECT_NEAR(colour.blue(), qBlue(expected), 1) << c.name << " stop " << i;
            EXPECT_EQ(colour.alpha(), 255) << c.name << " stop " << i;
        }
    }
    // An unset start colour is an invalid first stop; the others still follow its hue.
    const QGradientStops unset = rainbowGradient(RGBData(), false).stops();
    ASSERT_EQ(unset.size(), 7);
    EXPECT_FALSE(unset[0].second.isValid());
}

} // namespace effect_icons_test
