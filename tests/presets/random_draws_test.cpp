#include "preset_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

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

// hsv(h, s, v) of the randomise rules: the hue taken modulo 1, each component trunc(255 x) of the
// float conversion; opaque, neutral temperature, every component set.
TEST(RandomDraws, HsvColoursTakeTheHueModuloOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* name;
        float h, s, v;
        std::array<int, 3> rgb;
    } cases[] = {
        {"red", 0.0f, 1.0f, 1.0f, {255, 0, 0}},
        {"a whole turn", 1.0f, 1.0f, 1.0f, {255, 0, 0}},
        {"green", 1.0f / 3.0f, 1.0f, 1.0f, {0, 255, 0}},
        {"cyan a turn and a half on", 1.5f, 1.0f, 1.0f, {0, 255, 255}},
        {"a negative hue", -0.25f, 1.0f, 1.0f, {127, 0, 255}},
        {"half saturated", 0.25f, 0.5f, 1.0f, {191, 255, 127}},
        {"half value", 0.0f, 1.0f, 0.5f, {127, 0, 0}},
        {"unsaturated", 0.7f, 0.0f, 1.0f, {255, 255, 255}},
        {"beyond full value", 0.0f, 1.0f, 3.0f, {255, 0, 0}},
        {"no hue", nan, 1.0f, 1.0f, {255, 0, 0}},
        {"an endless hue", inf, 1.0f, 1.0f, {255, 0, 0}},
        {"no value", 0.0f, 1.0f, nan, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RGBData colour = PresetTemplates::hsvColour(c.h, c.s, c.v);
        EXPECT_EQ((std::array<int, 3>{colour.red, colour.green, colour.blue}), c.rgb);
        EXPECT_EQ(colour.level, 255);
        EXPECT_EQ(colour.temperature, 128);
        EXPECT_EQ(colour.mask, RGBData::AllChannels);
    }
}

} // namespace
