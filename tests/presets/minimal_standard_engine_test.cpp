// The effects' seeded generator: the published check value of the minimal standard generator,
// the seed 0 rule, and uniform draws against the bucket method worked through by hand on the
// standard library's own minimal standard generator.
#include "programming/presets/minimal_standard_engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace minimal_standard_engine_test {

using PresetTemplates::MinimalStandardEngine;

TEST(MinimalStandardEngine, TheTenThousandthOutputOfSeedOneIsTheStandardsCheckValue)
{
    MinimalStandardEngine engine(1);
    std::uint32_t x = 0;
    for (int i = 0; i < 10000; ++i)
        x = engine();
    EXPECT_EQ(x, 399268537u);
}

TEST(MinimalStandardEngine, SeedZeroActsAsOne)
{
    MinimalStandardEngine zero(0);
    MinimalStandardEngine one(1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(zero(), one());
    EXPECT_EQ(MinimalStandardEngine(1)(), 48271u);
    MinimalStandardEngine reseeded(77);
    reseeded.seed(0);
    EXPECT_EQ(reseeded(), 48271u);
}

// Bucket := 2147483646 / (high - low + 1); repeat v := (x - 1) / bucket until v <= high - low.
std::int32_t bucketDraw(std::minstd_rand& generator, std::int32_t low, std::int32_t high)
{
    const std::uint64_t range = std::uint64_t(std::int64_t(high) - low);
    const std::uint64_t bucket = 2147483646u / (range + 1);
    for (;;) {
        const std::uint64_t v = (std::uint64_t(generator()) - 1) / bucket;
        if (v <= range)
            return std::int32_t(std::int64_t(low) + std::int64_t(v));
    }
}

struct RangeCase
{
    std::uint16_t seed;
    std::int32_t low;
    std::int32_t high;
};

// The last row holds the effects' own ranges: tile randoms, flicker and sparkle draws, the
// pixels of a 32 x 32 icon.
TEST(MinimalStandardEngine, UniformDrawsFollowTheBucketMethod)
{
    const RangeCase cases[] = {
        {1, 0, 9},         {4711, 1, 6},       {65535, -5, 5},       {2, 0, 1},
        {300, 0, 1000000}, {9, -70000, 70000}, {123, 0, 2147483645}, {8, 100, 2000000000},
        {7, 0, 65535},     {42911, 0, 65536},  {5, 0, 1023},
    };
    for (const RangeCase& c : cases) {
        MinimalStandardEngine engine(c.seed);
        std::minstd_rand reference(c.seed);
        for (int i = 0; i < 200; ++i) {
            const std::int32_t drawn = engine.uniform(c.low, c.high);
            ASSERT_EQ(drawn, bucketDraw(reference, c.low, c.high))
                << c.seed << " " << c.low << ".." << c.high << " draw " << i;
        }
        // Both generators stand at the same state afterwards: no step was lost or added.
        EXPECT_EQ(engine(), reference());
    }
}

TEST(MinimalStandardEngine, AnEmptyRangeTakesNoStep)
{
    MinimalStandardEngine engine(5);
    EXPECT_EQ(engine.uniform(3, 3), 3);
    EXPECT_EQ(engine.uniform(10, 2), 10);
    EXPECT_EQ(engine(), MinimalStandardEngine(5)());
}

} // namespace minimal_standard_engine_test
