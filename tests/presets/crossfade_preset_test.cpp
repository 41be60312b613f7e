// The Crossfade effect: one ramp from the start colour to the end colour over the element, the
// crossfade flag on the colour parts, transparent colours and inverted targets. Words as in
// colour_preset_test.cpp: element | precedence << 16 | layer << 28 | part << 32 | level << 48;
// flags | shots << 5 | waveform << 8 | time scale << 13 | period << 20; depth | offset << 8 |
// active << 20.
#include "effect_test_support.h"

#include "programming/presets/crossfade_preset.h"

#include "model/programming/crossfade_params.h"

#include <gtest/gtest.h>

#include <vector>

namespace crossfade_preset_test {

using EffectTest::LkelWords;

const RGBData black = RGBData::fromRgb(0, 0, 0);
const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);
const RGBData clear(0, 255, 0, 0, 128, 31);

// Element 9 at precedence 4095 on layer 1: the low 32 bits of every element word.
constexpr std::uint64_t target9 = 0x1FFF0009;

// The records of element 9 (fade 200, no delay) of a crossfade lasting `durationMs`.
std::vector<LkelWords> emitted(const RGBData& from, const RGBData& to,
                               const FixtureModelElement& target, std::int32_t durationMs = 5000)
{
    const TimelineFragment element = EffectTest::effectElement<CrossfadeParams>(
        CrossfadePresetType, 2000, 2000 + durationMs, 1, [&](CrossfadeParams& record) {
            record.startColour = from;
            record.endColour = to;
        });
    CrossfadePreset::State state;
    EXPECT_TRUE(CrossfadePreset::init(state, element));
    EffectTest::RecordingLookBuilder builder;
    CrossfadePreset::emitTarget(state, 3, 8, 9, target, 4095, durationMs, 200, 0, builder);
    for (const auto& start : builder.starts)
        EXPECT_EQ(start.length, durationMs);
    return EffectTest::wordsOf(builder);
}

TEST(CrossfadePreset, BlackToRedRampsOnlyTheIntensity)
{
    // Ramp (15) once over 500 cs; the hue parts sit at red's values with no swing.
    const std::vector<LkelWords> expected = {
        {0x0000000000000000 | target9, 0x1F400F20, 0x1F4000FF, 200, 0},
        {0x0000000100000000 | target9, 0x1F400F30, 0x1F400000, 200, 0},
        {0x00FF000200000000 | target9, 0x1F400F30, 0x1F400000, 200, 0},
        {0x00FF000300000000 | target9, 0x1F400F30, 0x1F400000, 200, 0},
        {0x0080000400000000 | target9, 0x1F400F30, 0x1F400000, 200, 0},
    };
    EXPECT_EQ(emitted(black, red, EffectTest::colourAndWhiteElement()), expected);
}

TEST(CrossfadePreset, ATransparentColourLeavesTheOtherSteady)
{
    // From transparent: red steady, depth 1, not inverted.
    const std::vector<LkelWords> fromClear = {
        {0x00FF000000000000 | target9, 0x1F400F20, 0x1F400001, 200, 0},
        {0x0000000100000000 | target9, 0x1F400F30, 0x1F400001, 200, 0},
        {0x00FF000200000000 | target9, 0x1F400F30, 0x1F400001, 200, 0},
        {0x00FF000300000000 | target9, 0x1F400F30, 0x1F400001, 200, 0},
        {0x0080000400000000 | target9, 0x1F400F30, 0x1F400001, 200, 0},
    };
    EXPECT_EQ(emitted(clear, red, EffectTest::colourAndWhiteElement()), fromClear);
    // To transparent: blue steady, depth 1, inverted.
    const std::vector<LkelWords> toClear = {
        {0x00FF000000000000 | target9, 0x1F400F21, 0x1F400001, 200, 0},
        {0x00FF000100000000 | target9, 0x1F400F31, 0x1F400001, 200, 0},
        {0x00FF000200000000 | target9, 0x1F400F31, 0x1F400001, 200, 0},
        {0x0000000300000000 | target9, 0x1F400F31, 0x1F400001, 200, 0},
        {0x0080000400000000 | target9, 0x1F400F31, 0x1F400001, 200, 0},
    };
    EXPECT_EQ(emitted(blue, clear, EffectTest::colourAndWhiteElement()), toClear);
}

TEST(CrossfadePreset, AnInvertedCyanRangeTurnsEveryColourPartRound)
{
    // Red to blue: cyan rises, yellow falls, magenta stays. Only the cyan range is inverted,
    // yet all three colour parts swing the other way.
    const std::uint16_t inverted = ParamRange::Proportional | ParamRange::Inverted;
    const FixtureModelElement target = EffectTest::modelElement(
        FixtureModelElement::ColourMixing, {{0}, {1, 0, 255, inverted}, {2}, {3}});
    const std::vector<LkelWords> expected = {
        {0x00FF000000000000 | target9, 0x1F400F20, 0x1F400000, 200, 0},
        {0x00FF000100000000 | target9, 0x1F400F31, 0x1F4000FF, 200, 0},
        {0x00FF000200000000 | target9, 0x1F400F31, 0x1F400000, 200, 0},
        {0x00FF000300000000 | target9, 0x1F400F30, 0x1F4000FF, 200, 0},
    };
    EXPECT_EQ(emitted(red, blue, target), expected);
}

struct LengthCase
{
    std::int32_t durationMs;
    std::uint32_t effectWord;
    std::uint32_t dataWord;
};

TEST(CrossfadePreset, TheRampLastsTheElement)
{
    const LengthCase cases[] = {
        {5000, 0x1F400F20, 0x1F4000FF},
        // 6000 cs stored as 600 x 10.
        {60000, 0x25802F20, 0x258000FF},
        {9, 0x00000F20, 0x000000FF},
        // An element ending before it starts ramps over no time.
        {-3000, 0x00000F20, 0x000000FF},
    };
    for (const LengthCase& c : cases) {
        const std::vector<LkelWords> words =
            emitted(black, red, EffectTest::dimmerElement(), c.durationMs);
        ASSERT_EQ(words.size(), 1u) << c.durationMs;
        EXPECT_EQ(words[0], (LkelWords{target9, c.effectWord, c.dataWord, 200, 0})) << c.durationMs;
    }
}

TEST(CrossfadePreset, TwoTransparentColoursOrAnotherPayloadProduceNothing)
{
    CrossfadePreset::State state;
    const TimelineFragment bothClear = EffectTest::effectElement<CrossfadeParams>(
        CrossfadePresetType, 0, 1000, 0, [&](CrossfadeParams& record) {
            record.startColour = clear;
            record.endColour = RGBData(0, 0, 0, 0, 0, 0);
        });
    EXPECT_FALSE(CrossfadePreset::init(state, bothClear));
    TimelineFragment colour;
    colour.getTimelineEl().setType(ColourPresetType);
    EXPECT_FALSE(CrossfadePreset::init(state, colour));
}

} // namespace crossfade_preset_test
