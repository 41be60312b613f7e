// The Gradient effect: target positions along the gradient, normalised sampling (the brightness
// on the intensity part, the hue at full brightness on the colour parts) and the empty gradient.
// Expected records are written out by hand from the gradient's stops.
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/gradient_preset.h"

#include "model/programming/gradient_params.h"

#include <gtest/gtest.h>

#include <vector>

namespace gradient_preset_test {

using EffectTest::LkelWords;

TimelineFragment gradientElement(const ColourGradient& gradient)
{
    return EffectTest::effectElement<GradientParams>(
        GradientPresetType, 1000, 11000, 3,
        [&](GradientParams& record) { record.gradient = gradient; });
}

// Element 17, precedence 4094, layer 3, fade 150, delay 30: steady levels by part.
std::vector<LkelWords> steady(const std::vector<std::uint64_t>& levels)
{
    std::vector<LkelWords> words;
    for (std::size_t part = 0; part < levels.size(); ++part)
        words.push_back(
            {EffectTest::elementWord({17, 4094, 3, part, 0, 0, levels[part]}), 0, 0, 150, 30});
    return words;
}

std::vector<LkelWords> emitted(const ColourGradient& gradient, std::uint32_t phase,
                               std::uint32_t phaseCount, const FixtureModelElement& target)
{
    GradientPreset::State state;
    EXPECT_TRUE(GradientPreset::init(state, gradientElement(gradient)));
    EffectTest::RecordingLookBuilder builder;
    GradientPreset::emitTarget(state, phase, phaseCount, 17, target, 4094, 10000, 150, 30, builder);
    for (const auto& start : builder.starts)
        EXPECT_EQ(start.length, 10000);
    return EffectTest::wordsOf(builder);
}

// Every part over the 16-bit range 0..65535: 16.16 values up to 32768 keep their number.
FixtureModelElement wideElement()
{
    return EffectTest::modelElement(
        FixtureModelElement::ColourMixing | FixtureModelElement::TunableWhite,
        {{0, 0, 65535}, {1, 0, 65535}, {2, 0, 65535}, {3, 0, 65535}, {4, 0, 65535}});
}

TEST(GradientPreset, TargetsSitAtEqualStepsFromStartToEnd)
{
    // Five targets fall on 0, 16383, 32767, 49151 and 65535 (truncated): a stop sits on each,
    // and a different one right after, which a rounded position would pick instead.
    const RGBData magenta = RGBData::fromRgb(255, 0, 255);
    ColourGradient gradient;
    gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
    gradient.addPoint(1, magenta);
    gradient.addPoint(16383, RGBData::fromRgb(255, 255, 0));
    gradient.addPoint(16384, magenta);
    gradient.addPoint(32767, RGBData::fromRgb(0, 255, 0));
    gradient.addPoint(32768, magenta);
    gradient.addPoint(49151, RGBData::fromRgb(0, 255, 255));
    gradient.addPoint(49152, magenta);
    gradient.addPoint(65535, RGBData::fromRgb(0, 0, 255));
    // Intensity, cyan, magenta, yellow (255 - component), temperature 128, over 0..255 ranges.
    const std::vector<std::vector<std::uint64_t>> expected = {
        {255, 0, 255, 255, 128}, // red
        {255, 0, 0, 255, 128},   // yellow
        {255, 255, 0, 255, 128}, // green
        {255, 255, 0, 0, 128},   // cyan
        {255, 255, 255, 0, 128}, // blue
    };
    for (std::uint32_t phase = 0; phase < 5; ++phase)
        EXPECT_EQ(emitted(gradient, phase, 5, EffectTest::colourAndWhiteElement()),
                  steady(expected[phase]))
            << phase;
}

TEST(GradientPreset, ALoneTargetTakesTheStart)
{
    ColourGradient gradient;
    gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
    gradient.addPoint(65535, RGBData::fromRgb(0, 0, 255));
    EXPECT_EQ(emitted(gradient, 0, 1, EffectTest::colourAndWhiteElement()),
              steady({255, 0, 255, 255, 128}));
}

TEST(GradientPreset, ADarkStopLightsEveryTargetWithItsHueAndBrightness)
{
    // (64, 0, 0): intensity (64 x 65536 + 128) / 255 = 16448; the hue of pure red: cyan 0,
    // magenta and yellow 65536 (65535 at the top of the range); temperature 32896 -> 32895.
    ColourGradient gradient;
    gradient.addPoint(20000, RGBData::fromRgb(64, 0, 0));
    for (const std::uint32_t phase : {0u, 1u, 2u})
        EXPECT_EQ(emitted(gradient, phase, 3, wideElement()),
                  steady({16448, 0, 65535, 65535, 32895}))
            << phase;
}

TEST(GradientPreset, AnEmptyGradientGivesIntensityZero)
{
    // Black: every colour part full; temperature 128.
    EXPECT_EQ(emitted(ColourGradient(), 1, 4, EffectTest::colourAndWhiteElement()),
              steady({0, 255, 255, 255, 128}));
}

TEST(GradientPreset, ADimmerGetsOnlyTheIntensity)
{
    ColourGradient gradient;
    gradient.addPoint(0, RGBData::fromRgb(0, 128, 0));
    // (128 x 65536 + 128) / 255 = 32896 -> 128.
    EXPECT_EQ(emitted(gradient, 0, 2, EffectTest::dimmerElement()), steady({128}));
}

} // namespace gradient_preset_test
