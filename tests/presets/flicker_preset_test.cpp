// The Flicker effect: the flicker record's period, style bytes and random bits, the colour
// records that follow it, the random value per target (synchronised or drawn anew), the colour
// table sampled from the gradient and the icon. Random values are the minimal standard
// generator's draws in 0..65536 worked out by hand: x := x * 48271 mod 2147483647, v := (x - 1) /
// 32767, drawn again while v > 65536.
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/flicker_preset.h"

#include "model/programming/flicker_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace flicker_preset_test {

using EffectTest::LkelWords;

struct Payload
{
    ColourGradient gradient;
    std::int32_t flickerTime = 30000;
    std::uint16_t seed = 42911;
    std::uint8_t synchronised = 1;
    std::uint16_t shapes[4] = {33, 128, 106, 51};
    std::uint8_t upperHalf = 0;
};

// The template's flame: red at 15 %, orange at 50 %, yellow at 85 %.
ColourGradient flame()
{
    ColourGradient gradient;
    gradient.addPoint(9830, RGBData::fromRgb(255, 0, 0));
    gradient.addPoint(32767, RGBData::fromRgb(255, 128, 0));
    gradient.addPoint(55704, RGBData::fromRgb(255, 255, 0));
    return gradient;
}

Payload defaults()
{
    Payload payload;
    payload.gradient = flame();
    return payload;
}

TimelineFragment flickerElement(const Payload& payload)
{
    return EffectTest::effectElement<FlickerParams>(FlickerPresetType, 1000, 11000, 3,
                                                    [&](FlickerParams& record) {
                                                        record.gradient = payload.gradient;
                                                        record.time = payload.flickerTime;
                                                        record.value1 = payload.seed;
                                                        record.flag = payload.synchronised;
                                                        record.value2 = payload.shapes[0];
                                                        record.value3 = payload.shapes[1];
                                                        record.value4 = payload.shapes[2];
                                                        record.value5 = payload.shapes[3];
                                                        record.lastFlag = payload.upperHalf;
                                                    });
}

struct FlickerRun
{
    EffectTest::RecordingLookBuilder builder;
    std::vector<std::vector<LkelWords>> targets;
};

// Emits targets 17, 18, ... in turn; each target's records separately.
void emitTargets(const Payload& payload, const FixtureModelElement& target, int count,
                 FlickerRun& run)
{
    FlickerPreset::State state;
    state.colourCount = 20;
    ASSERT_TRUE(FlickerPreset::init(state, flickerElement(payload), run.builder));
    for (int at = 0; at < count; ++at) {
        const std::size_t first = run.builder.starts.size();
        FlickerPreset::emitTarget(state, std::uint32_t(at), std::uint32_t(count),
                                  std::uint32_t(17 + at), target, 4094, 10000, 150, 30,
                                  run.builder);
        std::vector<LkelWords> words = EffectTest::wordsOf(run.builder);
        run.targets.emplace_back(words.begin() + std::ptrdiff_t(first), words.end());
    }
}

// The records of one target flickering with random value g: the type-6 intensity record, then
// type-7 records for the given colour parts. Period 15000 is stored as 1500 at time scale 1.
std::vector<LkelWords> flickerRecords(std::uint64_t element, std::uint32_t g,
                                      std::uint64_t intensityLevel, std::uint32_t styleBytes,
                                      const std::vector<std::uint64_t>& colourParts,
                                      std::uint32_t period = 1500, std::uint32_t scale = 1)
{
    using namespace EffectTest;
    // Random bits 0-3 in the style nibble, 4-11 in effect bits 5-12, 12-15 in bits 16-19.
    const std::uint32_t effect =
        ((g >> 4) & 0xFF) << 5 | effectWord({0, 0, 0, scale, (g >> 12) & 0xF, period});
    std::vector<LkelWords> words = {{elementWord({element, 4094, 3, 0, 6, g & 0xF, intensityLevel}),
                                     effect, styleBytes, 150, 30}};
    for (const std::uint64_t part : colourParts)
        words.push_back({elementWord({element, 4094, 3, part, 7, g & 0xF, 0}), effect,
                         styleBytes & 0xFF, 150, 30});
    return words;
}

TEST(FlickerPreset, TemplateDefaultsFlickerEveryTargetAlike)
{
    // Seed 42911: x = 42911 x 48271 mod 2147483647 = 2071356881, v = 63214. The flame's
    // brightest sample is full (65536 -> 255). Style bytes 48 (30000's low byte), 128, 106, 51.
    FlickerRun run;
    emitTargets(defaults(), EffectTest::colourAndWhiteElement(), 3, run);
    ASSERT_EQ(run.targets.size(), 3u);
    for (std::uint64_t at = 0; at < 3; ++at)
        EXPECT_EQ(run.targets[at], flickerRecords(17 + at, 63214, 255, 0x336A8030, {1, 2, 3, 4}))
            << at;
}

TEST(FlickerPreset, UnsynchronisedTargetsTakeTheNextDrawEach)
{
    // Seed 7: draws 10, 39009, 13728; the first target uses the draw made in init.
    Payload payload = defaults();
    payload.seed = 7;
    payload.synchronised = 0;
    FlickerRun run;
    emitTargets(payload, EffectTest::dimmerElement(), 3, run);
    const std::uint32_t draws[] = {10, 39009, 13728};
    for (std::uint64_t at = 0; at < 3; ++at)
        EXPECT_EQ(run.targets[at], flickerRecords(17 + at, draws[at], 255, 0x336A8030, {})) << at;
}

TEST(FlickerPreset, SeedZeroActsAsSeedOne)
{
    // Seed 1: x = 48271, v = 48270 / 32767 = 1.
    for (const std::uint16_t seed : {0, 1}) {
        Payload payload = defaults();
        payload.seed = seed;
        FlickerRun run;
        emitTargets(payload, EffectTest::dimmerElement(), 1, run);
        EXPECT_EQ(run.targets[0], flickerRecords(17, 1, 255, 0x336A8030, {})) << seed;
    }
}

TEST(FlickerPreset, TheTimeGivesPeriodAndFirstStyleByte)
{
    // 100000 ms: period 50000 -> 5000 at scale 1 is still too large -> 500 at scale 2; style
    // byte 0 is 100000's low byte, 0xA0.
    Payload payload = defaults();
    payload.flickerTime = 100000;
    FlickerRun run;
    emitTargets(payload, EffectTest::dimmerElement(), 1, run);
    EXPECT_EQ(run.targets[0], flickerRecords(17, 63214, 255, 0x336A80A0, {}, 500, 2));
}

TEST(FlickerPreset, TheColourTableFollowsTheGradientRaisedToFull)
{
    // One stop (100, 50, 0): brightest sample 100 x 65536 / 255 = 25700; raised, red
    // 100 x 65536 / 25700 = 255 and green 127: cyan 0, magenta 128 x 65536 / 255 = 32896, yellow
    // 65536; temperature 32896. Twenty entries, no closing copy. The intensity record carries
    // the brightest level, 25700 -> 100.
    Payload payload = defaults();
    payload.gradient = ColourGradient();
    payload.gradient.addPoint(1000, RGBData::fromRgb(100, 50, 0));
    FlickerRun run;
    emitTargets(payload, EffectTest::colourAndWhiteElement(), 1, run);
    ASSERT_EQ(run.builder.sequences.size(), 1u);
    const LookSequence& table = run.builder.sequences[0];
    EXPECT_EQ(table.entries().size(), 4u);
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(*table.find(1), LookSequence::Values(20, 0));
    EXPECT_EQ(*table.find(2), LookSequence::Values(20, 32896));
    EXPECT_EQ(*table.find(3), LookSequence::Values(20, 65536));
    EXPECT_EQ(*table.find(4), LookSequence::Values(20, 32896));
    EXPECT_EQ(run.targets[0], flickerRecords(17, 63214, 100, 0x336A8030, {1, 2, 3, 4}));
}

TEST(FlickerPreset, TheUpperHalfSamplesOnlyTheGradientsSecondHalf)
{
    // Blue below 32767, red from it: the upper half sees red only (positions 32767 onwards);
    // the whole range sees blue first.
    ColourGradient gradient;
    gradient.addPoint(0, RGBData::fromRgb(0, 0, 255));
    gradient.addPoint(32766, RGBData::fromRgb(0, 0, 255));
    gradient.addPoint(32767, RGBData::fromRgb(255, 0, 0));
    gradient.addPoint(65535, RGBData::fromRgb(255, 0, 0));
    for (const std::uint8_t upperHalf : {0, 1}) {
        Payload payload = defaults();
        payload.gradient = gradient;
        payload.upperHalf = upperHalf;
        FlickerRun run;
        emitTargets(payload, EffectTest::colourAndWhiteElement(), 1, run);
        const LookSequence::Values& cyan = *run.builder.sequences.at(0).find(1);
        ASSERT_EQ(cyan.size(), 20u);
        // Sample i of the whole range sits at trunc(i / 19 x 65535): 0..9 below 32767.
        for (std::size_t i = 0; i < 20; ++i)
            EXPECT_EQ(cyan[i], upperHalf == 1 || i >= 10 ? 0u : 65536u)
                << int(upperHalf) << " " << i;
    }
}

TEST(FlickerPreset, AnEmptyGradientGivesBlackEntriesAndLevelOne)
{
    Payload payload = defaults();
    payload.gradient = ColourGradient();
    FlickerRun run;
    emitTargets(payload, EffectTest::colourAndWhiteElement(), 1, run);
    const LookSequence& table = run.builder.sequences.at(0);
    for (const std::uint32_t part : {1u, 2u, 3u})
        EXPECT_EQ(*table.find(part), LookSequence::Values(20, 65536)) << part;
    EXPECT_EQ(*table.find(4), LookSequence::Values(20, 32896));
    // Level 1 of 65536 on a 0..255 range rounds to 0.
    EXPECT_EQ(run.targets[0], flickerRecords(17, 63214, 0, 0x336A8030, {1, 2, 3, 4}));
}

TEST(FlickerPreset, TheIconColoursTheFlameThroughTheGradient)
{
    FlickerParams payload;
    // Black for the darkest grey, white for the brightest.
    payload.gradient.addPoint(0, RGBData::fromRgb(0, 0, 0));
    payload.gradient.addPoint(65535, RGBData::fromRgb(255, 255, 255));
    const QImage image = FlickerPreset::icon(payload, 32, 32).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The corners are dark, the flame's body is bright; every pixel is grey.
    EXPECT_LT(qRed(image.pixel(0, 0)), 40);
    EXPECT_GT(qRed(image.pixel(16, 24)), 120);
    EXPECT_EQ(qRed(image.pixel(16, 24)), qBlue(image.pixel(16, 24)));

    FlickerParams unset;
    unset.gradient.setPointColour(unset.gradient.addPoint(0, RGBData::fromRgb(0, 200, 0)),
                                  RGBData(0, 200, 0, 255, 128, RGBData::LevelBit));
    const QImage empty = FlickerPreset::icon(unset, 8, 8).toImage();
    EXPECT_EQ(qAlpha(empty.pixel(4, 4)), 0);
}

} // namespace flicker_preset_test
