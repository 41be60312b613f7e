// The Random effect: the colour table (one step per colour used, closed), the hold ratio, the
// steady intensity of the first colour, the sequence records' spread, and the payloads that use
// no colour. Red, green and blue over a 300 cs cycle with a 500 ms fade: steps of 100, hold
// (100 - 50) x 4095 / 100 = 2047.
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/random_preset.h"

#include "model/programming/random_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace random_preset_test {

using EffectTest::LkelWords;

struct Payload
{
    std::vector<RGBData> colours = {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 255, 0),
                                    RGBData::fromRgb(0, 0, 255)};
    std::uint32_t periodMs = 3000;
    std::uint16_t colourCount = 3;
    std::int32_t fadeTime = 500;
    std::uint16_t spread = 0;
    std::uint8_t spreadDirection = 1;
};

TimelineFragment randomElement(const Payload& payload)
{
    return EffectTest::effectElement<RandomParams>(RandomPresetType, 1000, 11000, 3,
                                                   [&](RandomParams& record) {
                                                       record.colours = payload.colours;
                                                       record.period = {true, payload.periodMs};
                                                       record.colourCount = payload.colourCount;
                                                       record.fadeTime = payload.fadeTime;
                                                       record.value1 = payload.spread;
                                                       record.flag = payload.spreadDirection;
                                                   });
}

struct RandomRun
{
    bool produced = false;
    EffectTest::RecordingLookBuilder builder;
    std::vector<LkelWords> words;
};

void run(const Payload& payload, const FixtureModelElement& target, std::uint32_t phase,
         std::uint32_t phaseCount, RandomRun& out)
{
    RandomPreset::State state;
    out.produced = RandomPreset::init(state, randomElement(payload), out.builder);
    if (!out.produced)
        return;
    RandomPreset::emitTarget(state, phase, phaseCount, 17, target, 4094, 10000, 150, 30,
                             out.builder);
    out.words = EffectTest::wordsOf(out.builder);
}

// The steady intensity record, then sequence references (type 5, sequence 0) for the parts.
std::vector<LkelWords> records(std::uint64_t intensity, std::uint32_t cycle, std::uint32_t offset,
                               std::uint32_t hold, const std::vector<std::uint64_t>& parts)
{
    std::vector<LkelWords> words = {
        {EffectTest::elementWord({17, 4094, 3, 0, 0, 0, intensity}), 0, 0, 150, 30}};
    for (const std::uint64_t part : parts)
        words.push_back({EffectTest::elementWord({17, 4094, 3, part, 5, 0, 0}),
                         EffectTest::effectWord({0, 0, 0, 0, 0, cycle}),
                         EffectTest::dataWord(0, offset, hold), 150, 30});
    return words;
}

TEST(RandomPreset, ThreeColoursMakeAClosedTableOfFourSteps)
{
    RandomRun out;
    run(Payload(), EffectTest::colourAndWhiteElement(), 0, 1, out);
    ASSERT_TRUE(out.produced);
    ASSERT_EQ(out.builder.sequences.size(), 1u);
    const LookSequence& table = out.builder.sequences[0];
    EXPECT_EQ(table.entries().size(), 4u);
    EXPECT_EQ(*table.find(1), (LookSequence::Values{0, 65536, 65536, 0}));
    EXPECT_EQ(*table.find(2), (LookSequence::Values{65536, 0, 65536, 65536}));
    EXPECT_EQ(*table.find(3), (LookSequence::Values{65536, 65536, 0, 65536}));
    EXPECT_EQ(*table.find(4), LookSequence::Values(4, 32896));
    EXPECT_EQ(out.words, records(255, 300, 0, 2047, {1, 2, 3, 4}));
}

struct SpreadCase
{
    std::uint16_t spread;
    std::uint8_t spreadDirection;
    std::uint32_t phase;
    std::uint32_t offset;
};

TEST(RandomPreset, SpreadOneStaggersTheTargets)
{
    const SpreadCase cases[] = {
        // Together: offset 0 forwards, the whole cycle backwards.
        {0, 1, 2, 0},
        {0, 0, 2, 300},
        // Staggered over 4 phases: 75 per phase forwards, 300 - 75 backwards.
        {1, 1, 1, 75},
        {1, 0, 1, 225},
        {1, 1, 3, 225},
    };
    for (const SpreadCase& c : cases) {
        Payload payload;
        payload.spread = c.spread;
        payload.spreadDirection = c.spreadDirection;
        RandomRun out;
        run(payload, EffectTest::dimmerElement(), c.phase, 4, out);
        EXPECT_EQ(out.words, records(255, 300, c.offset, 2047, {}))
            << c.spread << " " << int(c.spreadDirection) << " " << c.phase;
    }
}

struct HoldCase
{
    std::uint32_t periodMs;
    std::int32_t fadeTime;
    std::uint32_t cycle;
    std::uint32_t hold;
    std::size_t steps;
};

TEST(RandomPreset, TheHoldRatioStaysWithinItsRange)
{
    const HoldCase cases[] = {
        {3000, 0, 300, 4095, 4},
        {3000, 500, 300, 2047, 4},
        // A fade longer than the step holds nothing, a negative one everything.
        {3000, 2000, 300, 0, 4},
        {3000, -500, 300, 4095, 4},
        // A cycle of 2 is shorter than the three colours: one colour, held throughout.
        {20, 500, 2, 4095, 2},
    };
    for (const HoldCase& c : cases) {
        Payload payload;
        payload.periodMs = c.periodMs;
        payload.fadeTime = c.fadeTime;
        RandomRun out;
        run(payload, EffectTest::dimmerElement(), 0, 1, out);
        EXPECT_EQ(out.words, records(255, c.cycle, 0, c.hold, {}))
            << c.periodMs << " " << c.fadeTime;
        EXPECT_EQ(out.builder.sequences.at(0).find(1)->size(), c.steps);
    }
}

TEST(RandomPreset, TheColourCountIsLimitedToTheList)
{
    // Five asked, three there: the table has three steps and the closing copy.
    Payload payload;
    payload.colourCount = 5;
    RandomRun out;
    run(payload, EffectTest::dimmerElement(), 0, 1, out);
    ASSERT_TRUE(out.produced);
    EXPECT_EQ(out.builder.sequences.at(0).find(1)->size(), 4u);
    // Two of three: two steps of 150 and the copy.
    payload.colourCount = 2;
    RandomRun two;
    run(payload, EffectTest::dimmerElement(), 0, 1, two);
    EXPECT_EQ(*two.builder.sequences.at(0).find(1), (LookSequence::Values{0, 65536, 0}));
    // (150 - 50) x 4095 / 150 = 2730.
    EXPECT_EQ(two.words, records(255, 300, 0, 2730, {}));
}

TEST(RandomPreset, NoColourUsedProducesNothing)
{
    Payload none;
    none.colourCount = 0;
    Payload empty;
    empty.colours.clear();
    for (const Payload& payload : {none, empty}) {
        RandomRun out;
        run(payload, EffectTest::colourAndWhiteElement(), 0, 1, out);
        EXPECT_FALSE(out.produced);
        EXPECT_TRUE(out.builder.sequences.empty());
    }
}

TEST(RandomPreset, TheIconShowsABandPerColourUsed)
{
    RandomParams payload;
    payload.colours = Payload().colours;
    payload.colourCount = 3;
    const QImage image = RandomPreset::icon(payload, 30, 6).toImage();
    EXPECT_EQ(image.pixelColor(5, 3), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 3), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(25, 3), QColor(0, 0, 255));
    payload.colourCount = 0;
    const QImage blank = RandomPreset::icon(payload, 30, 6).toImage();
    EXPECT_EQ(blank.pixelColor(15, 3).alpha(), 0);
}

} // namespace random_preset_test
