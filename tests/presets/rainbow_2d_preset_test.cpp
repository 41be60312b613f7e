// The 2D Rainbow effect: the hue rotation's start per cell (the cell's contour share of the
// cycle plus the start hue's), the steady intensity and temperature, and the icon. Yellow
// (255, 255, 0) starts at hue 10923, a share of 10923 x 200 >> 16 = 33 of a 200 cs cycle.
// Contour values come from a geometry prepared alongside (the contour's own tests fix them).
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/contour_geometry.h"
#include "programming/presets/rainbow_2d_preset.h"

#include "model/programming/rainbow_2d_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rainbow_2d_preset_test {

using EffectTest::LkelWords;

TimelineFragment rainbowElement(const ContourParameters& contour, std::uint8_t backwards)
{
    return EffectTest::effectElement<Rainbow2DParams>(
        Rainbow2DPresetType, 0, 8000, 1, [&](Rainbow2DParams& record) {
            record.startColour = RGBData::fromRgb(255, 255, 0);
            record.period = {true, 2000};
            record.contour = contour;
            record.direction = backwards;
        });
}

std::vector<LkelWords> expectedRecords(std::uint64_t element, std::uint32_t offset)
{
    std::vector<LkelWords> words = {
        {EffectTest::elementWord({element, 1634, 1, 0, 0, 0, 255}), 0, 0, 20, 0},
        {EffectTest::elementWord({element, 1634, 1, 4, 0, 0, 128}), 0, 0, 20, 0},
    };
    // Waveforms 7, 8, 9 at level 0, depth (65536 >> 1 -> 128), active the whole cycle.
    for (std::uint64_t part = 1; part <= 3; ++part)
        words.push_back({EffectTest::elementWord({element, 1634, 1, part, 0, 0, 0}),
                         EffectTest::effectWord({0, 0, 6 + std::uint32_t(part), 0, 0, 200}),
                         EffectTest::dataWord(128, offset, 200), 20, 0});
    return words;
}

std::vector<LkelWords> emitted(Rainbow2dPreset::State& state, std::uint32_t x, std::uint32_t y)
{
    EffectTest::RecordingLookBuilder builder;
    Rainbow2dPreset::emitTarget(state, x, y, 30, EffectTest::colourAndWhiteElement(), 1634, 8000,
                                20, 0, builder);
    return EffectTest::wordsOf(builder);
}

TEST(Rainbow2dPreset, AContourOfZeroGivesEveryCellTheHuesShare)
{
    // A radial contour on one cell: the cell sits at the centre, value 0.
    ContourParameters contour;
    contour.type = TimelineBuilder::ContourGeometry::Radial;
    TimelineBuilder::ContourGeometry geometry;
    geometry.prepare(contour, 1, 1);
    ASSERT_EQ(geometry.valueAt(0, 0), 0.0);
    for (const std::uint8_t backwards : {0, 1}) {
        Rainbow2dPreset::State state;
        ASSERT_TRUE(Rainbow2dPreset::init(state, rainbowElement(contour, backwards), 1, 1));
        // Forwards (200 - 0 + 33) mod 200, backwards (0 + 33) mod 200: both 33.
        EXPECT_EQ(emitted(state, 0, 0), expectedRecords(30, 33)) << int(backwards);
    }
}

TEST(Rainbow2dPreset, CellsStartAtTheirContourShareOfTheCycle)
{
    ContourParameters contour;
    contour.type = TimelineBuilder::ContourGeometry::Linear;
    TimelineBuilder::ContourGeometry geometry;
    geometry.prepare(contour, 8, 1);
    for (const std::uint8_t backwards : {0, 1}) {
        Rainbow2dPreset::State state;
        ASSERT_TRUE(Rainbow2dPreset::init(state, rainbowElement(contour, backwards), 8, 1));
        for (std::uint32_t x = 0; x < 8; ++x) {
            const auto k = std::int64_t(std::trunc(200.0 * geometry.valueAt(x, 0)));
            const std::int64_t offset = backwards == 1 ? k : 200 - k;
            EXPECT_EQ(emitted(state, x, 0), expectedRecords(30, std::uint32_t((offset + 33) % 200)))
                << x << " " << int(backwards);
        }
    }
}

TEST(Rainbow2dPreset, AnInvertedCyanRangeInvertsTheColourParts)
{
    const FixtureModelElement target = EffectTest::modelElement(
        FixtureModelElement::ColourMixing,
        {{0}, {1, 0, 255, ParamRange::Proportional | ParamRange::Inverted}, {2}, {3}});
    ContourParameters contour;
    contour.type = TimelineBuilder::ContourGeometry::Radial;
    Rainbow2dPreset::State state;
    ASSERT_TRUE(Rainbow2dPreset::init(state, rainbowElement(contour, 0), 1, 1));
    EffectTest::RecordingLookBuilder builder;
    Rainbow2dPreset::emitTarget(state, 0, 0, 30, target, 1634, 8000, 20, 0, builder);
    const std::vector<LkelWords> words = EffectTest::wordsOf(builder);
    ASSERT_EQ(words.size(), 4u);
    // The cyan range's depth (its own, inverted: 127) serves all three parts.
    for (std::size_t at = 1; at < 4; ++at) {
        EXPECT_EQ(words[at].effect & 0x01u, 1u) << at;
        EXPECT_EQ(words[at].data & 0xFFu, 127u) << at;
    }
}

TEST(Rainbow2dPreset, TheIconPaintsEveryColumn)
{
    Rainbow2DParams payload;
    payload.startColour = RGBData::fromRgb(255, 0, 0);
    payload.contour.type = TimelineBuilder::ContourGeometry::Linear;
    const QImage forwards = Rainbow2dPreset::icon(payload, 64, 32).toImage();
    ASSERT_EQ(forwards.size(), QSize(64, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(qAlpha(forwards.pixel(x, y)), 255) << x << "," << y;
    payload.direction = 1;
    const QImage backwards = Rainbow2dPreset::icon(payload, 64, 32).toImage();
    EXPECT_NE(forwards, backwards);
}

} // namespace rainbow_2d_preset_test
