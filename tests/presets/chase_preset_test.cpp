// The Chase effect: the step table (positions, bounce, hold against fade, the closing copy),
// the step-table records of every target with their spread offsets, and the icon. Expected
// words are written out from the record layout: element word = element | precedence << 16 |
// layer << 28 | part << 32 | kind << 40 | table index << 48; effect word = flags | time scale
// << 13 | period << 20; data word = offset << 8 | hold << 20 (the hold in 1/4095 of a step, not
// scaled).
#include "effect_test_support.h"

#include "programming/presets/chase_preset.h"

#include "model/programming/chase_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace chase_preset_test {

using EffectTest::LkelWords;
using Values = LookSequence::Values;

const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData green = RGBData::fromRgb(0, 255, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);
// Half-bright white at the warmest temperature.
const RGBData grey(128, 128, 128, 255, 0, 31);

struct Payload
{
    std::vector<RGBData> steps = {red, green, blue};
    std::uint32_t period = 3000;
    std::int32_t fadeTime = 500;
    std::uint32_t spreadMode = 0;
    std::uint8_t backwards = 0;
    std::uint8_t stepOrder = 0;
};

// A 12 s element on layer 4.
TimelineFragment chaseElement(const Payload& payload)
{
    return EffectTest::effectElement<ChaseParams>(ChasePresetType, 1000, 13000, 4,
                                                  [&](ChaseParams& record) {
                                                      record.colours = payload.steps;
                                                      record.period = {true, payload.period};
                                                      record.fadeTime = payload.fadeTime;
                                                      record.value1 = payload.spreadMode;
                                                      record.value2 = 1;
                                                      record.value3 = 1;
                                                      record.direction = payload.backwards;
                                                      record.mode = payload.stepOrder;
                                                  });
}

// Element 21 at precedence 3500 on layer 4.
constexpr std::uint64_t target21 = 0x4DAC0015;
// Kind 5 (step table) in the element word.
constexpr std::uint64_t tableKind = 0x0000050000000000;

struct Emitted
{
    std::vector<LkelWords> words;
    std::vector<LookSequence> sequences;
};

Emitted emitted(const Payload& payload, const FixtureModelElement& target, std::uint32_t phase = 0,
                std::uint32_t phaseCount = 1)
{
    ChasePreset::State state;
    EffectTest::RecordingLookBuilder builder;
    // A table added before, so that the element's index is 1.
    builder.addSequence(LookSequence());
    EXPECT_TRUE(ChasePreset::init(state, chaseElement(payload), builder));
    ChasePreset::emitTarget(state, phase, phaseCount, 21, target, 3500, 12000, 60, 20, builder);
    for (const auto& start : builder.starts)
        EXPECT_EQ(start.length, 12000);
    builder.sequences.erase(builder.sequences.begin());
    return {EffectTest::wordsOf(builder), builder.sequences};
}

// The five columns of a step table.
LookSequence table(const Values& intensity, const Values& cyan, const Values& magenta,
                   const Values& yellow, const Values& temperature)
{
    LookSequence sequence;
    const Values* columns[] = {&intensity, &cyan, &magenta, &yellow, &temperature};
    for (std::uint32_t part = 0; part < 5; ++part)
        for (const std::uint32_t value : *columns[part])
            sequence.append(part, value);
    return sequence;
}

TEST(ChasePreset, ThreeStepsWithAFadeShareOneTableAndHoldHalfOfEachStep)
{
    // Cycle 300, steps of 100 held for 50: hold 50 x 4095 / 100 = 2047. Spread mode 0,
    // forwards: offset 300. Every part of the target plays its column of table 1.
    const Emitted result = emitted(Payload(), EffectTest::colourAndWhiteElement());
    const std::vector<LkelWords> expected = {
        {0x0001000000000000 | tableKind | target21, 0x12C00000, 0x7FF12C00, 60, 20},
        {0x0001000100000000 | tableKind | target21, 0x12C00000, 0x7FF12C00, 60, 20},
        {0x0001000200000000 | tableKind | target21, 0x12C00000, 0x7FF12C00, 60, 20},
        {0x0001000300000000 | tableKind | target21, 0x12C00000, 0x7FF12C00, 60, 20},
        {0x0001000400000000 | tableKind | target21, 0x12C00000, 0x7FF12C00, 60, 20},
    };
    EXPECT_EQ(result.words, expected);
    // Red, green, blue and red again: full intensity; the hues as missing primaries.
    ASSERT_EQ(result.sequences.size(), 1u);
    EXPECT_EQ(result.sequences[0],
              table({65536, 65536, 65536, 65536}, {0, 65536, 65536, 0}, {65536, 0, 65536, 65536},
                    {65536, 65536, 0, 65536}, {32896, 32896, 32896, 32896}));
}

TEST(ChasePreset, BounceRunsBackWithoutRepeatingTheEnds)
{
    // Four steps bounce over six positions: 0, 1, 2, 3, 2, 1, then the closing 0. Grey has the
    // intensity (128 x 65536 + 127) / 255 = 32897 at temperature 0.
    Payload bounce;
    bounce.steps = {red, green, blue, grey};
    bounce.stepOrder = 2;
    bounce.period = 6000;
    bounce.fadeTime = 0;
    const Emitted result = emitted(bounce, EffectTest::dimmerElement());
    ASSERT_EQ(result.sequences.size(), 1u);
    EXPECT_EQ(result.sequences[0],
              table({65536, 65536, 65536, 32897, 65536, 65536, 65536},
                    {0, 65536, 65536, 0, 65536, 65536, 0}, {65536, 0, 65536, 0, 65536, 0, 65536},
                    {65536, 65536, 0, 0, 0, 65536, 65536},
                    {32896, 32896, 32896, 0, 32896, 32896, 32896}));
    // Cycle 600, no fade: hold 4095; offset 600.
    EXPECT_EQ(result.words, (std::vector<LkelWords>{{0x0001000000000000 | tableKind | target21,
                                                     0x25800000, 0xFFF25800, 60, 20}}));
}

struct TimingCase
{
    const char* name;
    Payload payload;
    std::uint32_t phase;
    std::uint32_t phaseCount;
    std::uint32_t effectWord;
    std::uint32_t dataWord;
    std::size_t tableLength;
};

Payload withChange(void (*change)(Payload&))
{
    Payload payload;
    change(payload);
    return payload;
}

TEST(ChasePreset, StepTiming)
{
    const TimingCase cases[] = {
        // Spread mode 0: the whole cycle forwards, 0 backwards, for every target.
        {"together", Payload(), 3, 4, 0x12C00000, 0x7FF12C00, 4},
        {"together backwards", withChange([](Payload& p) { p.backwards = 1; }), 3, 4, 0x12C00000,
         0x7FF00000, 4},
        // Mode 1 over 4: base 300 x 1 / 4 = 75; forwards 225.
        {"staggered", withChange([](Payload& p) { p.spreadMode = 1; }), 1, 4, 0x12C00000,
         0x7FF0E100, 4},
        {"staggered backwards", withChange([](Payload& p) {
             p.spreadMode = 1;
             p.backwards = 1;
         }),
         1, 4, 0x12C00000, 0x7FF04B00, 4},
        // Mode 2 uses only the offset of the spread.
        {"staggered shares", withChange([](Payload& p) { p.spreadMode = 2; }), 2, 4, 0x12C00000,
         0x7FF09600, 4},
        {"reverse order", withChange([](Payload& p) { p.stepOrder = 1; }), 0, 1, 0x12C00002,
         0x7FF12C00, 4},
        // A cycle of 2 cannot hold three positions: one step, held throughout.
        {"a cycle shorter than the positions", withChange([](Payload& p) { p.period = 20; }), 0, 1,
         0x00200000, 0xFFF00200, 2},
        // A fade longer than its step holds nothing; a negative fade holds the whole step.
        {"a fade beyond the step", withChange([](Payload& p) { p.fadeTime = 2000; }), 0, 1,
         0x12C00000, 0x00012C00, 4},
        {"a negative fade", withChange([](Payload& p) { p.fadeTime = -500; }), 0, 1, 0x12C00000,
         0xFFF12C00, 4},
        // 100 s: period and offset 10000 stored as 1000 x 10; the hold is not scaled.
        {"a long cycle", withChange([](Payload& p) {
             p.period = 100000;
             p.fadeTime = 0;
         }),
         0, 1, 0x3E802000, 0xFFF3E800, 4},
    };
    for (const TimingCase& c : cases) {
        const Emitted result =
            emitted(c.payload, EffectTest::dimmerElement(), c.phase, c.phaseCount);
        ASSERT_EQ(result.words.size(), 1u) << c.name;
        EXPECT_EQ(result.words[0], (LkelWords{0x0001000000000000 | tableKind | target21,
                                              c.effectWord, c.dataWord, 60, 20}))
            << c.name;
        ASSERT_EQ(result.sequences.size(), 1u) << c.name;
        const Values* intensity = result.sequences[0].find(0);
        ASSERT_NE(intensity, nullptr) << c.name;
        EXPECT_EQ(intensity->size(), c.tableLength) << c.name;
    }
}

TEST(ChasePreset, NoStepsOrAnotherPayloadProduceNothing)
{
    Payload empty;
    empty.steps.clear();
    ChasePreset::State state;
    EffectTest::RecordingLookBuilder builder;
    EXPECT_FALSE(ChasePreset::init(state, chaseElement(empty), builder));
    TimelineFragment colour;
    colour.getTimelineEl().setType(ColourPresetType);
    EXPECT_FALSE(ChasePreset::init(state, colour, builder));
    EXPECT_TRUE(builder.sequences.empty());
}

TEST(ChasePreset, TheIconShowsOneBandPerStep)
{
    ChaseParams payload;
    payload.colours = {red, green, blue};
    const QImage bands =
        ChasePreset::icon(payload, 6, 2).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(bands.size(), QSize(6, 2));
    EXPECT_EQ(bands.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(bands.pixel(3, 0), qRgb(0, 255, 0));
    EXPECT_EQ(bands.pixel(5, 1), qRgb(0, 0, 255));
    payload.colours.clear();
    const QImage blank =
        ChasePreset::icon(payload, 6, 2).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(blank.size(), QSize(6, 2));
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(qAlpha(blank.pixel(x, 0)), 0) << x;
}

} // namespace chase_preset_test
