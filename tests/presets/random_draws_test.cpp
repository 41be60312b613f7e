#include "preset_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

TEST(RandomDraws, TheWeightedDrawFollowsItsWeights)
{
    PresetTest::FixedRandomSource source(20240611);
    PresetTemplates::RandomDraws draws;
    const std::vector<unsigned> weights{2, 1, 1, 1, 1, 0, 0, 0, 2};
    // The weights sum to 8: a quarter each for 0 and 8, an eighth each for 1 to 4.
    constexpr int n = 80000;
    std::array<int, 9> counts{};
    for (int i = 0; i < n; ++i)
        ++counts.at(draws.weighted(weights));
    for (std::size_t k = 0; k < weights.size(); ++k) {
        const double expected = n * weights[k] / 8.0;
        if (weights[k] == 0)
            EXPECT_EQ(counts[k], 0) << k;
        else
            // About ten standard deviations: a fault shows, chance does not.
            EXPECT_NEAR(counts[k], expected, 10 * std::sqrt(expected)) << k;
    }
}

TEST(RandomDraws, DrawsStayInTheirRanges)
{
    PresetTest::FixedRandomSource source(7);
    PresetTemplates::RandomDraws draws;
    std::array<bool, 3> seen{};
    for (int i = 0; i < 2000; ++i) {
        const int u = draws.uniformInt(0, 2);
        ASSERT_GE(u, 0);
        ASSERT_LE(u, 2);
        seen[std::size_t(u)] = true;
        const float f = draws.uniformFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        const double d = draws.uniformDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(draws.uniformInt(-3, -3), -3);
    EXPECT_EQ(draws.uniformInt(5, 1), 5);
    EXPECT_EQ(draws.weighted({}), 0u);
    EXPECT_EQ(draws.weighted({0, 0}), 0u);
}

TEST(RandomDraws, AFixedSourceRepeatsAndTheSystemSourceComesBack)
{
    std::vector<int> first;
    std::vector<int> second;
    {
        PresetTest::FixedRandomSource source(99);
        PresetTemplates::RandomDraws a;
        for (int i = 0; i < 16; ++i)
            first.push_back(a.uniformInt(0, 1000));
    }
    {
        PresetTest::FixedRandomSource source(99);
        PresetTemplates::RandomDraws b;
        for (int i = 0; i < 16; ++i)
            second.push_back(b.uniformInt(0, 1000));
        EXPECT_NE(b.sourceValue(), b.sourceValue());
    }
    EXPECT_EQ(first, second);

    // The system's source: sixteen values that are all equal would be a broken source.
    PresetTemplates::RandomSource system;
    const std::uint32_t value = system();
    bool varies = false;
    for (int i = 0; i < 16 && !varies; ++i)
        varies = system() != value;
    EXPECT_TRUE(varies);
}

} // namespace
