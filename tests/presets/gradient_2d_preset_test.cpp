// The 2D Gradient effect: each cell's colour at its contour position, the parts a target gets,
// and the icon. The contour positions come from a geometry prepared alongside (the contour's own
// tests fix its values); the colours are written out by hand from the gradient's stops.
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/contour_geometry.h"
#include "programming/presets/gradient_2d_preset.h"

#include "model/programming/gradient_2d_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gradient_2d_preset_test {

using EffectTest::LkelWords;

// Red up to 32767, blue from 32768.
ColourGradient redThenBlue()
{
    ColourGradient gradient;
    gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
    gradient.addPoint(32767, RGBData::fromRgb(255, 0, 0));
    gradient.addPoint(32768, RGBData::fromRgb(0, 0, 255));
    gradient.addPoint(65535, RGBData::fromRgb(0, 0, 255));
    return gradient;
}

TimelineFragment gradientElement(const ColourGradient& gradient, const ContourParameters& contour)
{
    return EffectTest::effectElement<Gradient2DParams>(Gradient2DPresetType, 0, 5000, 2,
                                                       [&](Gradient2DParams& record) {
                                                           record.gradient = gradient;
                                                           record.contour = contour;
                                                       });
}

std::vector<LkelWords> steady(std::uint64_t element, const std::vector<std::uint64_t>& levels)
{
    std::vector<LkelWords> words;
    for (std::size_t part = 0; part < levels.size(); ++part)
        words.push_back(
            {EffectTest::elementWord({element, 1634, 2, part, 0, 0, levels[part]}), 0, 0, 20, 0});
    return words;
}

TEST(Gradient2dPreset, EachCellTakesTheColourAtItsContourPosition)
{
    ContourParameters contour;
    contour.type = TimelineBuilder::ContourGeometry::Linear;
    contour.setAngle(0);
    Gradient2dPreset::State state;
    ASSERT_TRUE(Gradient2dPreset::init(state, gradientElement(redThenBlue(), contour), 6, 2));
    TimelineBuilder::ContourGeometry geometry;
    geometry.prepare(contour, 6, 2);
    int reds = 0;
    int blues = 0;
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const double p = geometry.valueAt(x, y);
            const bool red = std::trunc(std::clamp(p, 0.0, 1.0) * 65535.0) <= 32767;
            (red ? reds : blues) += 1;
            EffectTest::RecordingLookBuilder builder;
            Gradient2dPreset::emitTarget(state, x, y, 40 + x, EffectTest::colourAndWhiteElement(),
                                         1634, 5000, 20, 0, builder);
            // Red: cyan 0, magenta and yellow full; blue: cyan and magenta full, yellow 0.
            EXPECT_EQ(EffectTest::wordsOf(builder), red ? steady(40 + x, {255, 0, 255, 255, 128})
                                                        : steady(40 + x, {255, 255, 255, 0, 128}));
        }
    // The contour crosses the middle of the gradient.
    EXPECT_GT(reds, 0);
    EXPECT_GT(blues, 0);
}

TEST(Gradient2dPreset, ADimmerCellGetsOnlyItsIntensity)
{
    ColourGradient gradient;
    gradient.addPoint(100, RGBData::fromRgb(0, 0, 64));
    Gradient2dPreset::State state;
    ASSERT_TRUE(
        Gradient2dPreset::init(state, gradientElement(gradient, ContourParameters()), 3, 3));
    EffectTest::RecordingLookBuilder builder;
    Gradient2dPreset::emitTarget(state, 1, 1, 9, EffectTest::dimmerElement(), 1634, 5000, 20, 0,
                                 builder);
    // 16448 of 65536 -> 64 of 255.
    EXPECT_EQ(EffectTest::wordsOf(builder), steady(9, {64}));
}

TEST(Gradient2dPreset, TheIconPaintsTheGradientAndLeavesIncompleteColoursEmpty)
{
    Gradient2DParams payload;
    payload.gradient.addPoint(0, RGBData::fromRgb(0, 200, 0));
    const QImage green = Gradient2dPreset::icon(payload, 16, 8).toImage();
    ASSERT_EQ(green.size(), QSize(16, 8));
    for (const QPoint at : {QPoint(0, 0), QPoint(15, 7), QPoint(8, 3)})
        EXPECT_EQ(green.pixelColor(at), QColor(0, 200, 0)) << at.x() << "," << at.y();

    Gradient2DParams unset;
    unset.gradient.setPointColour(unset.gradient.addPoint(0, RGBData::fromRgb(0, 200, 0)),
                                  RGBData(0, 200, 0, 255, 128, RGBData::LevelBit));
    const QImage empty = Gradient2dPreset::icon(unset, 16, 8).toImage();
    EXPECT_EQ(empty.pixelColor(4, 4).alpha(), 0);
}

} // namespace gradient_2d_preset_test
