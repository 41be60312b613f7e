// The Sparkle effect: the seed from the targets and the spread seed, the jittered timing drawn
// per target, the two-colour parts and the icon. Seed 4 x (17 + 1) + 5 + 1 = 78 gives the
// draws 114, 41454, 59344, then 35762, 32804, 52155 (x := x * 48271 mod 2147483647,
// v := (x - 1) / 32767 while v > 65536). Over a 50 cs cycle at density 6553, target one:
// jitter1 57344 + 71 - 20480 = 36935, period (36935 x 50 & ~0xFFFF) / 6553 = 280, start
// 280 x 41454 >> 16 = 177, jitter2 57344 + 14836 - 8192 = 63988, glint
// 280 x (63988 x 6553 >> 16) >> 16 = 27; target two: 450, 225, 42.
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/sparkle_preset.h"

#include "model/programming/sparkle_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace sparkle_preset_test {

using EffectTest::LkelWords;

TimelineFragment sparkleElement(const RGBData& base, const RGBData& sparkle)
{
    TimelineFragment element = EffectTest::effectElement<SparkleParams>(
        SparklePresetType, 1000, 11000, 3, [&](SparkleParams& record) {
            record.colour0 = base;
            record.colour1 = sparkle;
            record.time = 500;
            record.density = 6553;
        });
    element.setId(5);
    return element;
}

std::vector<std::vector<LkelWords>> emitted(const RGBData& base, const RGBData& sparkle,
                                            const FixtureModelElement& target)
{
    SparklePreset::State state;
    EXPECT_TRUE(SparklePreset::init(state, sparkleElement(base, sparkle), 4, 17));
    std::vector<std::vector<LkelWords>> targets;
    for (std::uint32_t at = 0; at < 2; ++at) {
        EffectTest::RecordingLookBuilder builder;
        SparklePreset::emitTarget(state, at, 4, 17 + at, target, 4094, 10000, 150, 30, builder);
        targets.push_back(EffectTest::wordsOf(builder));
    }
    return targets;
}

struct Timing
{
    std::uint32_t period;
    std::uint32_t offset;
    std::uint32_t active;
};

TEST(SparklePreset, EachTargetGlintsWithItsOwnDraws)
{
    // White sparkles over red: intensity and cyan do not move; magenta and yellow swing down
    // from full (depth 255, inverted); temperature stays at 128.
    const std::vector<std::vector<LkelWords>> targets =
        emitted(RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(255, 255, 255),
                EffectTest::colourAndWhiteElement());
    const Timing timings[] = {{280, 177, 27}, {450, 225, 42}};
    const struct
    {
        std::uint64_t level;
        std::uint32_t depth;
        std::uint32_t flags;
    } parts[] = {{255, 0, 0}, {0, 0, 0}, {255, 255, 1}, {255, 255, 1}, {128, 0, 0}};
    for (std::uint64_t at = 0; at < 2; ++at) {
        const Timing& t = timings[at];
        std::vector<LkelWords> expected;
        for (std::uint64_t part = 0; part < 5; ++part)
            expected.push_back(
                {EffectTest::elementWord({17 + at, 4094, 3, part, 0, 0, parts[part].level}),
                 EffectTest::effectWord({parts[part].flags, 0, 16, 0, 0, t.period}),
                 EffectTest::dataWord(parts[part].depth, t.offset, t.active), 150, 30});
        EXPECT_EQ(targets[at], expected) << at;
    }
}

TEST(SparklePreset, ATransparentBaseLeavesTheSparkleSteadyOverWhatPlays)
{
    // Every part steady at white (type 8, depth 1, not inverted).
    const std::vector<std::vector<LkelWords>> targets =
        emitted(RGBData(0, 0, 0, 0, 128, RGBData::AllChannels), RGBData::fromRgb(255, 255, 255),
                EffectTest::colourAndWhiteElement());
    const std::uint64_t levels[] = {255, 0, 0, 0, 128};
    std::vector<LkelWords> expected;
    for (std::uint64_t part = 0; part < 5; ++part)
        expected.push_back({EffectTest::elementWord({17, 4094, 3, part, 8, 0, levels[part]}),
                            EffectTest::effectWord({0, 0, 16, 0, 0, 280}),
                            EffectTest::dataWord(1, 177, 27), 150, 30});
    EXPECT_EQ(targets[0], expected);
}

TEST(SparklePreset, TwoTransparentColoursProduceNothing)
{
    SparklePreset::State state;
    const RGBData clear(0, 0, 0, 0, 128, RGBData::AllChannels);
    EXPECT_FALSE(SparklePreset::init(state, sparkleElement(clear, clear), 4, 17));
}

TEST(SparklePreset, ADimmerGetsOnlyTheIntensity)
{
    // Black over white: the intensity falls by the whole range.
    const std::vector<std::vector<LkelWords>> targets = emitted(
        RGBData::fromRgb(255, 255, 255), RGBData::fromRgb(0, 0, 0), EffectTest::dimmerElement());
    const std::vector<LkelWords> expected = {{EffectTest::elementWord({17, 4094, 3, 0, 0, 0, 255}),
                                              EffectTest::effectWord({1, 0, 16, 0, 0, 280}),
                                              EffectTest::dataWord(255, 177, 27), 150, 30}};
    EXPECT_EQ(targets[0], expected);
}

TEST(SparklePreset, TheIconScattersDotsOverTheBase)
{
    // Density 0: 5 dots from a generator seeded with 5; the first two land on cells 0 and 435
    // of 32 x 32, i.e. (0, 0) and (19, 13), each covered by a dot of diameter 3.2.
    SparkleParams payload;
    payload.colour0 = RGBData::fromRgb(255, 0, 0);
    payload.colour1 = RGBData::fromRgb(255, 255, 255);
    const QImage image = SparklePreset::icon(payload, 32, 32).toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(19, 13), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(31, 31), QColor(255, 0, 0));
    payload.colour0.level = 0;
    const QImage checked = SparklePreset::icon(payload, 32, 32).toImage();
    const QColor behind = checked.pixelColor(31, 31);
    EXPECT_TRUE(behind == QColor(128, 128, 128) || behind == QColor(192, 192, 192));
}

} // namespace sparkle_preset_test
