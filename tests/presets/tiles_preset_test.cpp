// The tiles pattern and the Tiles effect: the tile grid and its Cantor indices, the random
// halving of tiles, the loop and hold ratio, the colour sequences drawn from the gradient, the
// sequence records of a cell and the icon. Seed 7 draws 10, 39009, 13728, 15812, 50837, ... in
// 0..65535 (x := x * 48271 mod 2147483647, v := (x - 1) / 32767 while v > 65535).
#include "effect_test_support.h"
#include "lkel_word_layout.h"

#include "programming/presets/tiles_pattern.h"
#include "programming/presets/tiles_preset.h"

#include "model/programming/tiles_params.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace tiles_preset_test {

using EffectTest::LkelWords;

// Red to blue, 2 sets of 2 steps over 2000 ms, 3 x 4 tiles, seed 7.
TilesParams payload(std::uint8_t tileWidth = 3, std::uint8_t tileHeight = 4)
{
    TilesParams params;
    params.gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
    params.gradient.addPoint(65535, RGBData::fromRgb(0, 0, 255));
    params.period = {true, 2000};
    params.stepsPerPeriod = 2;
    params.value1 = 2;
    params.tileWidth = tileWidth;
    params.tileHeight = tileHeight;
    params.value3 = 7;
    return params;
}

TEST(TilesPattern, TheGridIsCutIntoTilesIndexedByCantorPairs)
{
    const TilesPattern pattern(payload(), 10, 10, 0, true);
    EXPECT_EQ(pattern.tilesAcross, 4);
    EXPECT_EQ(pattern.tilesDown, 3);
    EXPECT_EQ(pattern.pairCount, 21);
    EXPECT_EQ(pattern.tileRandoms.size(), 21u);
    // (tx + ty)(tx + ty + 1) / 2 + ty for tile (tx, ty) = (x div 3, y div 4).
    const struct
    {
        std::uint32_t x, y, index;
    } cells[] = {{0, 0, 0},
                 {2, 3, 0},
                 {3, 0, 1},
                 {0, 4, 2},
                 {5, 7, 4},
                 {9, 9, 17},
                 {9, 0, 6},
                 {0, 8, 5},
                 {12, 0, TilesPattern::noTile},
                 {0, 12, TilesPattern::noTile}};
    for (const auto& c : cells)
        EXPECT_EQ(pattern.tileIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(TilesPattern, RandomsFollowTheSetColoursInOneDrawSequence)
{
    // Four set draws (10, 39009, 13728, 15812), then one per tile index from 50837 on.
    const TilesPattern pattern(payload(), 10, 10, 0, true);
    EXPECT_EQ(pattern.tileRandoms[0], 50837u);
    EXPECT_EQ(pattern.tileRandoms[1], 21485u);
    EXPECT_EQ(pattern.tileRandoms[17], 64381u);
    ASSERT_EQ(pattern.sets.size(), 2u);
    ASSERT_EQ(pattern.sets[0].size(), 2u);
    // At 10 still red; at 39009 (x = 0.59524) red 255 - 151 = 104, blue 151. Both full
    // brightness after normalising.
    EXPECT_EQ(pattern.sets[0][0], RGBData::fromRgb(255, 0, 0));
    EXPECT_EQ(pattern.sets[0][1], RGBData::fromRgb(104, 0, 151));
    EXPECT_EQ(pattern.setLevels[0], (std::vector<std::int32_t>{65536, 65536}));
}

TEST(TilesPattern, ASeedOfZeroActsAsOne)
{
    // Seed 1 draws 1, 5572, 39411, 58434 for the sets, then 63437, 12431, 33750, 26084, 17230,
    // 48728 for the six tile indices of an 8 x 8 grid in 4 x 4 tiles.
    const std::vector<std::uint32_t> randoms = {63437, 12431, 33750, 26084, 17230, 48728};
    for (const std::uint16_t seed : {0, 1}) {
        TilesParams params = payload(4, 4);
        params.value3 = seed;
        const TilesPattern pattern(params, 8, 8, 0, true);
        EXPECT_EQ(pattern.tileRandoms, randoms) << seed;
    }
}

TEST(TilesPattern, SplitLevelsHalveTilesByTheirRandomBits)
{
    // 8 x 8 in 4 x 4 tiles: indices 0 (0, 0), 1 (1, 0), 2 (0, 1), 4 (1, 1) of 6.
    TilesParams params = payload(4, 4);
    const struct
    {
        std::uint8_t levels;
        std::uint32_t random0;
        std::uint32_t random1;
        std::uint32_t x, y, index;
    } cases[] = {
        // Bit 0 clear: whole.
        {1, 0b000, 0, 3, 3, 0},
        // Across (bit 1), the left half (bit 2 clear) keeps the index, the right takes (1, 0)'s.
        {1, 0b011, 0, 1, 0, 0},
        {1, 0b011, 0, 2, 0, 1},
        // The right half keeps it.
        {1, 0b111, 0, 1, 0, 1},
        {1, 0b111, 0, 3, 0, 0},
        // Down: the lower half takes (0, 1)'s.
        {1, 0b001, 0, 3, 1, 0},
        {1, 0b001, 0, 3, 2, 2},
        // Two levels: the right half splits again, down, with its new index's random value.
        {2, 0b011, 0b001, 2, 2, 4},
        {2, 0b011, 0b001, 2, 0, 1},
        {2, 0b011, 0b001, 0, 2, 0},
        // With one level the second split does not happen.
        {1, 0b011, 0b001, 2, 2, 1},
    };
    for (const auto& c : cases) {
        params.value2 = c.levels;
        TilesPattern pattern(params, 8, 8, 0, true);
        ASSERT_EQ(pattern.pairCount, 6);
        pattern.tileRandoms[0] = c.random0;
        pattern.tileRandoms[1] = c.random1;
        EXPECT_EQ(pattern.tileIndex(c.x, c.y), c.index)
            << int(c.levels) << " " << c.random0 << " " << c.x << "," << c.y;
    }
}

TEST(TilesPattern, TheLoopAndHoldRatioFollowPeriodStepsAndFade)
{
    const struct
    {
        bool isPeriod;
        std::uint32_t periodOrCount;
        std::int32_t durationMs;
        std::uint8_t steps;
        std::int32_t fadeTime;
        std::int32_t loop;
        std::int32_t stepsUsed;
        std::int32_t hold;
    } cases[] = {
        // Steps of 50 with a 20 cs fade: (50 x 4095 - 20 x 4095) / 50.
        {true, 2000, 0, 4, 200, 200, 4, 2457},
        {true, 5, 0, 1, 0, 1, 1, 4095},
        // A loop shorter than the steps: one colour, held.
        {true, 30, 0, 4, 0, 3, 1, 4095},
        {false, 4, 10000, 5, 0, 250, 5, 4095},
        {false, 2000, 10000, 1, 0, 1, 1, 4095},
        // Fades beyond the step or negative stay within 0..4095.
        {true, 2000, 0, 4, 1000, 200, 4, 0},
        {true, 2000, 0, 4, -300, 200, 4, 4095},
    };
    for (const auto& c : cases) {
        TilesParams params = payload();
        params.period = {c.isPeriod, c.periodOrCount};
        params.stepsPerPeriod = c.steps;
        params.fadeTime = c.fadeTime;
        const TilesPattern pattern(params, 6, 6, c.durationMs, true);
        EXPECT_EQ(pattern.loop, c.loop) << c.periodOrCount;
        EXPECT_EQ(pattern.stepsUsed, c.stepsUsed) << c.periodOrCount;
        EXPECT_EQ(pattern.holdRatio, c.hold) << c.periodOrCount << " " << c.fadeTime;
    }
}

TimelineFragment tilesElement(const TilesParams& params)
{
    return EffectTest::effectElement<TilesParams>(TilesPresetType, 0, 10000, 2,
                                                  [&](TilesParams& record) { record = params; });
}

TEST(TilesPreset, EachSetBecomesAClosedSequence)
{
    TilesPreset::State state;
    EffectTest::RecordingLookBuilder builder;
    ASSERT_TRUE(TilesPreset::init(state, tilesElement(payload()), 10, 10, builder));
    ASSERT_EQ(builder.sequences.size(), 2u);
    const LookSequence& first = builder.sequences[0];
    EXPECT_EQ(*first.find(0), (LookSequence::Values{65536, 65536, 65536}));
    // (255 - 104) x 65536 / 255 = 38807, (255 - 151) x 65536 / 255 = 26728.
    EXPECT_EQ(*first.find(1), (LookSequence::Values{0, 38807, 0}));
    EXPECT_EQ(*first.find(2), (LookSequence::Values{65536, 65536, 65536}));
    EXPECT_EQ(*first.find(3), (LookSequence::Values{65536, 26728, 65536}));
    EXPECT_EQ(*first.find(4), (LookSequence::Values{32896, 32896, 32896}));
    EXPECT_EQ(state.pattern.sequenceIndices, (std::vector<std::int32_t>{0, 1}));
}

TEST(TilesPreset, AnEmptyGradientPlaysBlack)
{
    // Black at level 0: every colour part full, temperature 128 x 65536 / 255 = 32896.
    TilesParams params = payload();
    params.gradient = ColourGradient();
    TilesPreset::State state;
    EffectTest::RecordingLookBuilder builder;
    ASSERT_TRUE(TilesPreset::init(state, tilesElement(params), 10, 10, builder));
    ASSERT_EQ(builder.sequences.size(), 2u);
    for (const LookSequence& sequence : builder.sequences) {
        EXPECT_EQ(*sequence.find(0), LookSequence::Values(3, 0));
        for (const std::uint32_t part : {1u, 2u, 3u})
            EXPECT_EQ(*sequence.find(part), LookSequence::Values(3, 65536)) << part;
        EXPECT_EQ(*sequence.find(4), LookSequence::Values(3, 32896));
    }
}

TEST(TilesPreset, ACellPlaysItsTilesSequenceFromItsOffset)
{
    TilesPreset::State state;
    EffectTest::RecordingLookBuilder builder;
    ASSERT_TRUE(TilesPreset::init(state, tilesElement(payload()), 10, 10, builder));
    const struct
    {
        std::uint32_t x, y;
        std::uint64_t sequence;
        std::uint32_t offset;
    } cells[] = {
        // Tile 17: random 64381, set 1, offset 200 x 64381 / 65535 = 196.
        {9, 9, 1, 196},
        {9, 8, 1, 196},
        // Tile 0: random 50837, set 1, offset 155; tile 1: 21485, set 1, offset 65.
        {0, 0, 1, 155},
        {3, 0, 1, 65},
    };
    for (const auto& c : cells) {
        EffectTest::RecordingLookBuilder cellBuilder;
        TilesPreset::emitTarget(state, c.x, c.y, 44, EffectTest::colourAndWhiteElement(), 1634,
                                10000, 0, 0, cellBuilder);
        std::vector<LkelWords> expected;
        // Steps of 100 without fade hold 4095, stored unscaled.
        for (std::uint64_t part = 0; part < 5; ++part)
            expected.push_back({EffectTest::elementWord({44, 1634, 2, part, 5, 0, c.sequence}),
                                EffectTest::effectWord({0, 0, 0, 0, 0, 200}),
                                EffectTest::dataWord(0, c.offset, 4095), 0, 0});
        EXPECT_EQ(EffectTest::wordsOf(cellBuilder), expected) << c.x << "," << c.y;
    }
    EffectTest::RecordingLookBuilder outside;
    TilesPreset::emitTarget(state, 12, 0, 44, EffectTest::dimmerElement(), 1634, 10000, 0, 0,
                            outside);
    EXPECT_TRUE(outside.starts.empty());
}

TEST(TilesPreset, PayloadsWithoutTilesProduceNothing)
{
    TilesParams noSets = payload();
    noSets.value1 = 0;
    TilesParams noSteps = payload();
    noSteps.stepsPerPeriod = 0;
    for (const TilesParams& params : {noSets, noSteps, payload(0, 4), payload(3, 0)}) {
        TilesPreset::State state;
        EffectTest::RecordingLookBuilder builder;
        EXPECT_FALSE(TilesPreset::init(state, tilesElement(params), 10, 10, builder));
        EXPECT_TRUE(builder.sequences.empty());
        const QImage icon = TilesPreset::icon(params, 8, 8).toImage();
        EXPECT_EQ(qAlpha(icon.pixel(3, 3)), 0);
    }
}

TEST(TilesPreset, TheIconPaintsEveryTile)
{
    TilesParams params = payload(4, 4);
    params.gradient = ColourGradient();
    params.gradient.addPoint(0, RGBData::fromRgb(0, 160, 0));
    const QImage image = TilesPreset::icon(params, 16, 16).toImage();
    ASSERT_EQ(image.size(), QSize(16, 16));
    // Normalised: full green everywhere.
    for (const QPoint at : {QPoint(0, 0), QPoint(15, 15), QPoint(7, 9)})
        EXPECT_EQ(image.pixelColor(at), QColor(0, 255, 0)) << at.x() << "," << at.y();
}

} // namespace tiles_preset_test
