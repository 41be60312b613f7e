// The effect modules' shared helpers: cycles, colour parts, two-colour spans, a target's levels
// and depths, the records of a two-colour effect, spread timing, colour mixing and the
// invalid-shape report.
#include "effect_test_support.h"

#include "programming/presets/effect_helpers.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effect_helpers_test {

using namespace PresetTemplates;
using EffectTest::LkelWords;
using EffectTest::PartRange;

struct CycleCase
{
    bool isPeriod;
    std::int32_t periodOrCount;
    std::int32_t durationMs;
    std::int32_t cycle;
};

TEST(EffectHelpers, CycleLengthsInCentiseconds)
{
    const CycleCase cases[] = {
        {true, 15, 20000, 1},    // below 2 becomes 1
        {true, 19, 0, 1},        // 1 cs becomes 1 as well
        {true, 20, 0, 2},        // the first cycle of its own
        {true, 2500, 100, 250},  // a period ignores the duration
        {false, 10, 20000, 200}, // ten cycles over 20 s
        {false, 3, 20, 1},       // 2 cs / 3 truncates to 0
        {false, 7, 1009, 14},    // 100 cs / 7, both divisions truncate
        {false, 0, 20000, 2000}, // a count of 0 counts as one cycle
        {false, -1, 20000, 1},   // a negative count gives no cycle
        {true, -500, 20000, 1},  // nor does a negative period
        {false, 1, -5000, 1},    // an element that ends before it starts
    };
    for (const CycleCase& c : cases)
        EXPECT_EQ(cycleLength(c.isPeriod, c.periodOrCount, c.durationMs), c.cycle)
            << c.isPeriod << " " << c.periodOrCount << " " << c.durationMs;
}

struct PartsCase
{
    RGBData colour;
    PartValues parts;
};

TEST(EffectHelpers, ColourPartsCarryHueAtFullBrightnessAndTheBrightnessApart)
{
    const PartsCase cases[] = {
        // Red: full intensity, no cyan, full magenta and yellow; temperature 128 x 65536 / 255.
        {RGBData::fromRgb(255, 0, 0), {65536, 0, 65536, 65536, 32896}},
        // Half-bright red has the same hue parts; (128 x 65536 + 127) / 255 is its value.
        {RGBData::fromRgb(128, 0, 0), {32897, 0, 65536, 65536, 32896}},
        // Orange: green comes back as 128, so magenta is (255 - 128) x 65536 / 255.
        {RGBData::fromRgb(255, 128, 0), {65536, 0, 32639, 65536, 32896}},
        // Black and white have no hue: no colour parts.
        {RGBData(0, 0, 0, 255, 0, 31), {0, 0, 0, 0, 0}},
        {RGBData(255, 255, 255, 255, 255, 31), {65536, 0, 0, 0, 65536}},
        // Grey keeps its brightness on the intensity alone.
        {RGBData(200, 200, 200, 255, 60, 31), {51401, 0, 0, 0, 15420}},
    };
    for (const PartsCase& c : cases)
        EXPECT_EQ(colourParts(c.colour), c.parts)
            << int(c.colour.red) << " " << int(c.colour.green) << " " << int(c.colour.blue);
}

struct SpanCase
{
    const char* name;
    RGBData top;
    RGBData base;
    TwoColourParts parts;
};

constexpr std::uint32_t steady = PartSpan::steady;

TEST(EffectHelpers, TwoColourPartsSpanFromTheBaseTowardsTheTop)
{
    const RGBData red = RGBData::fromRgb(255, 0, 0);
    const RGBData blue = RGBData::fromRgb(0, 0, 255);
    const RGBData black = RGBData::fromRgb(0, 0, 0);
    const RGBData clear(0, 255, 0, 0, 128, 31);
    const SpanCase cases[] = {
        {"red to blue",
         blue,
         red,
         {{{65536, 0, false},
           {0, 65536, false},
           {65536, 0, false},
           {65536, 65536, true},
           {32896, 0, false}}}},
        // A black top keeps the base's hue: only the intensity moves.
        {"red to black",
         black,
         red,
         {{{65536, 65536, true},
           {0, 0, false},
           {65536, 0, false},
           {65536, 0, false},
           {32896, 0, false}}}},
        // A black base takes the top's hue.
        {"black to red",
         red,
         black,
         {{{0, 65536, false},
           {0, 0, false},
           {65536, 0, false},
           {65536, 0, false},
           {32896, 0, false}}}},
        // A transparent base leaves the top steady, not decreasing.
        {"clear to red",
         red,
         clear,
         {{{65536, steady, false},
           {0, steady, false},
           {65536, steady, false},
           {65536, steady, false},
           {32896, steady, false}}}},
        // A transparent top leaves the base steady, decreasing.
        {"blue to clear",
         clear,
         blue,
         {{{65536, steady, true},
           {65536, steady, true},
           {65536, steady, true},
           {0, steady, true},
           {32896, steady, true}}}},
        {"clear to clear", clear, clear, {}},
    };
    for (const SpanCase& c : cases) {
        const TwoColourParts parts = twoColourParts(c.top, c.base);
        for (std::size_t part = 0; part < parts.size(); ++part) {
            EXPECT_EQ(parts[part].value, c.parts[part].value) << c.name << " part " << part;
            EXPECT_EQ(parts[part].delta, c.parts[part].delta) << c.name << " part " << part;
            EXPECT_EQ(parts[part].decreasing, c.parts[part].decreasing)
                << c.name << " part " << part;
        }
    }
}

struct LevelCase
{
    const char* name;
    PartRange range;
    std::uint32_t value;
    std::uint16_t level;
    std::uint8_t depth;
};

TEST(EffectHelpers, LevelsAndDepthsFollowThePartsRange)
{
    const std::uint16_t inverted = ParamRange::Proportional | ParamRange::Inverted;
    const LevelCase cases[] = {
        {"full", {1, 0, 255}, 65536, 255, 255},
        {"half rounds up", {1, 0, 255}, 32768, 128, 128},
        {"none", {1, 0, 255}, 0, 0, 0},
        {"inside 16..235", {1, 16, 235}, 32768, 126, 128},
        {"inverted full", {1, 0, 255, inverted}, 65536, 0, 255},
        {"inverted none", {1, 0, 255, inverted}, 0, 255, 0},
        {"16 bit", {1, 0, 65535}, 16384, 16384, 63},
        {"one value", {1, 40, 40}, 65536, 40, 0},
    };
    for (const LevelCase& c : cases) {
        const FixtureModelElement target = EffectTest::modelElement(0, {c.range});
        EXPECT_EQ(levelFor(target, 1, c.value), c.level) << c.name;
        EXPECT_EQ(depthFor(target, 1, c.value), c.depth) << c.name;
        EXPECT_EQ(levelFor(target, 2, c.value), 0) << c.name << ": no such part";
        EXPECT_EQ(depthFor(target, 2, c.value), 0) << c.name << ": no such part";
    }
}

TEST(EffectHelpers, ThePreferredRangeIsTheProportionalOneElseTheLastOfSeveralValues)
{
    FixtureModelElement target = EffectTest::modelElement(0, {{0}});
    Parameter& intensity = target.parameters[0];
    intensity.ranges = {ParamRange(0, 0, QString(), ParamRange::SingleValue), ParamRange(1, 100),
                        ParamRange(101, 200),
                        ParamRange(255, 255, QString(), ParamRange::SingleValue)};
    EXPECT_EQ(levelFor(target, 0, 0), 101);
    intensity.ranges[1].flags = ParamRange::Proportional;
    EXPECT_EQ(levelFor(target, 0, 0), 1);
    intensity.ranges = {ParamRange(7, 7, QString(), ParamRange::SingleValue),
                        ParamRange(9, 9, QString(), ParamRange::SingleValue)};
    EXPECT_EQ(levelFor(target, 0, 65536), 7);
    intensity.ranges.clear();
    EXPECT_EQ(preferredRange(target, 0), nullptr);
    EXPECT_EQ(levelFor(target, 0, 65536), 0);
}

TEST(EffectHelpers, ColourAndTemperatureCapabilitiesOfATarget)
{
    using E = FixtureModelElement;
    EXPECT_TRUE(hasColourParts(EffectTest::modelElement(E::ColourMixing, {})));
    EXPECT_TRUE(hasColourParts(EffectTest::modelElement(E::AddedVirtualParameter, {})));
    EXPECT_FALSE(hasColourParts(EffectTest::modelElement(E::TunableWhite, {{1}, {2}, {3}})));
    EXPECT_TRUE(hasColourTemperature(EffectTest::modelElement(E::TunableWhite, {})));
    EXPECT_TRUE(hasColourTemperature(EffectTest::modelElement(0, {{4}})));
    EXPECT_FALSE(hasColourTemperature(EffectTest::modelElement(E::ColourMixing, {{0}, {1}})));
    const std::uint16_t inverted = ParamRange::Proportional | ParamRange::Inverted;
    EXPECT_TRUE(colourPartsInverted(EffectTest::modelElement(0, {{1, 0, 255, inverted}})));
    EXPECT_FALSE(colourPartsInverted(EffectTest::modelElement(0, {{2, 0, 255, inverted}})));
}

TEST(EffectHelpers, ARecordStartsWithTheTargetPrecedenceLayerAndTimes)
{
    // Element 0x0123, precedence 0xABC, layer 5; fade 9000 cs in the second compact range.
    const Lkel lkel = startLkel(0x10123, 0xFABC, 0x15, 9000, 25);
    EXPECT_EQ(EffectTest::wordsOf(lkel), (LkelWords{0x000000005ABC0123, 0, 0, 0x2051, 25}));
    // Negative times are stored as none.
    EXPECT_EQ(EffectTest::wordsOf(startLkel(1, 0, 0, -50, -1)), (LkelWords{1, 0, 0, 0, 0}));
}

TEST(EffectHelpers, AnEmittedPartTakesLevelDepthAndDirection)
{
    const std::uint16_t inverted = ParamRange::Proportional | ParamRange::Inverted;
    const FixtureModelElement target = EffectTest::modelElement(0, {{2, 0, 255, inverted}});
    Lkel lkel;
    lkel.setFxFlags(0x12);
    // Modulated and decreasing on an inverted target: the swing turns round, invert stays clear.
    emitPart(lkel, 2, {16384, 32768, true}, target, true);
    EXPECT_EQ(EffectTest::wordsOf(lkel), (LkelWords{0x00BF000200000000, 0x12, 0x7F, 0, 0}));
    // Steady: depth 1, invert follows `decreasing` alone.
    emitPart(lkel, 2, {65536, steady, true}, target, true);
    EXPECT_EQ(EffectTest::wordsOf(lkel), (LkelWords{0x0000000200000000, 0x13, 0x01, 0, 0}));
    emitPart(lkel, 2, {0, 65536, false}, target, true);
    EXPECT_EQ(EffectTest::wordsOf(lkel), (LkelWords{0x00FF000200000000, 0x13, 0xFF, 0, 0}));
}

TEST(EffectHelpers, ATargetGetsOnlyThePartsItHas)
{
    const TwoColourParts parts =
        twoColourParts(RGBData::fromRgb(0, 0, 255), RGBData::fromRgb(255, 0, 0));
    const Lkel start = startLkel(7, 4094, 2, 0, 0);
    struct TargetCase
    {
        const char* name;
        FixtureModelElement target;
        std::vector<std::uint8_t> parts;
    };
    const TargetCase cases[] = {
        {"dimmer", EffectTest::dimmerElement(), {0}},
        {"colour",
         EffectTest::modelElement(FixtureModelElement::ColourMixing, {{0}, {1}, {2}, {3}}),
         {0, 1, 2, 3}},
        {"white", EffectTest::modelElement(FixtureModelElement::TunableWhite, {{0}, {4}}), {0, 4}},
        {"both", EffectTest::colourAndWhiteElement(), {0, 1, 2, 3, 4}},
    };
    for (const TargetCase& c : cases) {
        EffectTest::RecordingLookBuilder builder;
        Lkel lkel = start;
        emitTwoColourParts(lkel, parts, c.target, 1234, builder, CrossfadeColourFlag);
        std::vector<std::uint8_t> emitted;
        for (const auto& s : builder.starts) {
            emitted.push_back(s.lkel.getParamIndex());
            EXPECT_EQ(s.length, 1234) << c.name;
            // The flags added for the colour parts stay off the intensity part.
            EXPECT_EQ((s.lkel.getFxFlags() & CrossfadeColourFlag) != 0, s.lkel.getParamIndex() != 0)
                << c.name;
        }
        EXPECT_EQ(emitted, c.parts) << c.name;
    }
}

struct SpreadCase
{
    std::uint32_t mode;
    std::int32_t cycle;
    std::uint32_t ordinal;
    std::uint32_t count;
    SpreadTiming timing;
};

TEST(EffectHelpers, SpreadTimingByMode)
{
    const SpreadCase cases[] = {
        {0, 200, 1, 4, {0, 200, false}},  // all together
        {1, 200, 1, 4, {50, 200, false}}, // staggered starts
        {2, 200, 1, 4, {50, 50, false}},  // staggered quarters
        {3, 200, 1, 4, {0, 200, true}},   // together, once
        {4, 200, 3, 4, {150, 50, true}},  // staggered quarters, once
        {5, 200, 1, 4, {0, 200, false}},  // unknown modes act as 0
        {2, 100, 2, 3, {66, 33, false}},  // thirds truncate
        {1, 1, 0, 1, {0, 1, false}},
        {2, 200, 0, 0, {0, 200, false}}, // no targets: one share of the whole cycle
        // 4000000 x 1200 wraps at 32 bits to 505032704, shared by 1500.
        {1, 4000000, 1200, 1500, {336688, 4000000, false}},
    };
    for (const SpreadCase& c : cases) {
        const SpreadTiming timing = spreadTiming(c.mode, c.cycle, c.ordinal, c.count, 65536);
        EXPECT_EQ(timing.offset, c.timing.offset) << c.mode << " " << c.ordinal << "/" << c.count;
        EXPECT_EQ(timing.active, c.timing.active) << c.mode << " " << c.ordinal << "/" << c.count;
        EXPECT_EQ(timing.oneShot, c.timing.oneShot) << c.mode;
    }
}

struct MixCase
{
    const char* name;
    RGBData a;
    RGBData b;
    double fraction;
    RGBData mixed;
};

TEST(EffectHelpers, MixedColours)
{
    const RGBData red(255, 0, 0, 255, 128, 31);
    const RGBData blue(0, 0, 255, 255, 0, 31);
    const RGBData unset; // 0 0 0 255 128, mask 0x18
    const RGBData noAlpha(10, 20, 30, 255, 128, 0x17);
    const MixCase cases[] = {
        {"same colours", unset, unset, 0.5, unset},
        {"at 0", red, blue, 0.0, red},
        {"before 0", red, blue, -1.0, red},
        {"at 1", red, blue, 1.0, blue},
        {"beyond 1", red, blue, 3.0, blue},
        {"halfway", red, blue, 0.5, RGBData(127, 0, 127, 255, 64, 31)},
        {"a quarter", red, blue, 0.25, RGBData(191, 0, 63, 255, 96, 31)},
        {"fading out", red, unset, 0.25, RGBData(255, 0, 0, 191, 128, 31)},
        {"fading in", unset, blue, 0.25, RGBData(0, 0, 255, 63, 0, 31)},
        {"fading in without alpha bit", noAlpha, blue, 0.9, RGBData(0, 0, 255, 229, 0, 31)},
        {"same incomplete colours", noAlpha, noAlpha, 0.5, noAlpha},
        {"both incomplete", noAlpha, unset, 0.5, unset},
    };
    for (const MixCase& c : cases)
        EXPECT_EQ(mixColours(c.a, c.b, c.fraction), c.mixed) << c.name;
}

TEST(EffectHelpers, AnInvalidShapeIsReportedAsATrapThatReturns)
{
    PrintCapture capture;
    reportInvalidEffectShape(42, "programming/presets/burst_preset.cpp");
    const std::vector<std::string> texts = PrintCapture::texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Error Trap: 'Effect shape is not valid' is TRUE at line 42 in file "
                        "programming/presets/burst_preset.cpp\n");
}

} // namespace effect_helpers_test
