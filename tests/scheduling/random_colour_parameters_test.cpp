#include "scheduling/random_colour_parameters.h"

#include "zelkor_core/colour_conversion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

namespace {

std::array<std::uint32_t, 3> hsvOf(const RGBData& colour)
{
    std::array<std::uint32_t, 3> hsv{};
    rgbToHsv(colour.red, colour.green, colour.blue, &hsv[0], &hsv[1], &hsv[2]);
    return hsv;
}

void expectOpaqueRgb(const RGBData& colour)
{
    EXPECT_EQ(colour.level, 255);
    EXPECT_EQ(colour.temperature, 128);
    EXPECT_EQ(colour.mask, RGBData::AllChannels);
}

TEST(RandomColours, TheSameParametersGiveTheSameColours)
{
    RandomColourParameters parameters = RandomColourParameters::makeHueOnly(5, 1234);
    const auto first = randomColours(parameters);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(randomColours(parameters), first);
    for (const RGBData& colour : first)
        expectOpaqueRgb(colour);
    parameters.seed = 1235;
    EXPECT_NE(randomColours(parameters), first);
}

TEST(RandomColours, SeedZeroBehavesLikeSeedOneAndSeedsWrapAtTheModulus)
{
    EXPECT_EQ(randomColours(RandomColourParameters::makeHueOnly(4, 0)),
              randomColours(RandomColourParameters::makeHueOnly(4, 1)));
    EXPECT_EQ(randomColours(RandomColourParameters::makeHueOnly(4, 2147483647)),
              randomColours(RandomColourParameters::makeHueOnly(4, 1)));
    EXPECT_EQ(randomColours(RandomColourParameters::makeHueOnly(4, -1)),
              randomColours(RandomColourParameters::makeHueOnly(4, 2147483646)));
}

TEST(RandomColours, CountsOfZeroOrLessGiveNone)
{
    for (std::int32_t count : {0, -1, -100})
        EXPECT_TRUE(randomColours(RandomColourParameters::makeHueOnly(count, 9)).empty());
}

TEST(RandomColours, WithoutRandomnessEveryColourIsTheBase)
{
    const RGBData bases[] = {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(10, 200, 90),
                             RGBData::fromRgb(128, 128, 255)};
    for (const RGBData& base : bases) {
        RandomColourParameters parameters;
        parameters.seed = 77;
        parameters.count = 6;
        parameters.baseColour = base;
        parameters.hueRandomness = 0;
        for (const RGBData& colour : randomColours(parameters)) {
            EXPECT_LE(std::abs(colour.red - base.red), 1);
            EXPECT_LE(std::abs(colour.green - base.green), 1);
            EXPECT_LE(std::abs(colour.blue - base.blue), 1);
        }
    }
}

// Hue-only spreads keep the base's saturation and value; a drawn base is fully bright and at
// least half saturated.
TEST(RandomColours, HueOnlySpreadsShareSaturationAndValue)
{
    for (std::int32_t seed : {3, 40, 500, 123456}) {
        const auto colours = randomColours(RandomColourParameters::makeHueOnly(8, seed));
        std::set<std::uint32_t> hues;
        for (const RGBData& colour : colours) {
            const auto hsv = hsvOf(colour);
            hues.insert(hsv[0]);
            EXPECT_GE(hsv[2], 65000u) << seed;
            EXPECT_GE(hsv[1], 32000u) << seed;
            EXPECT_NEAR(double(hsv[1]), double(hsvOf(colours[0])[1]), 1200.0) << seed;
        }
        EXPECT_GT(hues.size(), 4u) << seed;
    }
}

TEST(RandomColours, ASetBaseIsSpreadAroundNotReplaced)
{
    RandomColourParameters parameters;
    parameters.seed = 5;
    parameters.count = 50;
    parameters.baseColour = RGBData::fromRgb(0, 0, 255);
    parameters.hueRandomness = 0.1;
    const std::uint32_t blue = hsvOf(parameters.baseColour)[0];
    for (const RGBData& colour : randomColours(parameters)) {
        const std::int64_t hue = hsvOf(colour)[0];
        EXPECT_LE(std::abs(hue - std::int64_t(blue)), 65536 / 20 + 400);
    }
}

TEST(RandomColours, WideSpreadsHueAndSaturationButKeepsValue)
{
    const auto colours = randomColours(RandomColourParameters::makeWide(6, 42));
    ASSERT_EQ(colours.size(), 6u);
    const auto value = hsvOf(colours[0])[2];
    std::set<std::uint32_t> hues;
    for (const RGBData& colour : colours) {
        EXPECT_NEAR(double(hsvOf(colour)[2]), double(value), 512.0);
        hues.insert(hsvOf(colour)[0]);
    }
    EXPECT_GT(hues.size(), 1u);
    EXPECT_EQ(randomColours(RandomColourParameters::makeWide(6, 0)),
              randomColours(RandomColourParameters::makeWide(6, 1)));
}

TEST(RandomGradientStops, EvenPositionsWithoutRandomnessAndTheListsColours)
{
    RandomColourParameters parameters = RandomColourParameters::makeHueOnly(3, 5);
    const auto stops = randomGradientStops(parameters);
    ASSERT_EQ(stops.size(), 3u);
    const auto colours = randomColours(parameters);
    std::size_t i = 0;
    for (const double position : {0.0, 0.5, 1.0}) {
        ASSERT_TRUE(stops.count(position)) << position;
        EXPECT_EQ(stops.at(position), colours[i++]);
    }
    const auto single = randomGradientStops(RandomColourParameters::makeHueOnly(1, 5));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single.begin()->first, 0.0);
    EXPECT_TRUE(randomGradientStops(RandomColourParameters::makeHueOnly(0, 5)).empty());
}

TEST(RandomGradientStops, MovedPositionsStayInRangeAndRepeat)
{
    RandomColourParameters parameters = RandomColourParameters::makeWide(8, 0);
    parameters.positionRandomness = 1.0;
    const auto stops = randomGradientStops(parameters);
    ASSERT_FALSE(stops.empty());
    for (const auto& [position, colour] : stops) {
        EXPECT_GE(position, 0.0);
        EXPECT_LE(position, 1.0);
    }
    parameters.seed = 1;
    EXPECT_EQ(randomGradientStops(parameters), stops);
}

TEST(RandomEngines, TheTenThousandthDrawsAreTheStandardOnes)
{
    std::minstd_rand minimal;
    minimal.discard(9999);
    EXPECT_EQ(minimal(), 399268537u);
    std::mt19937 twister;
    twister.discard(9999);
    EXPECT_EQ(twister(), 4123659995u);
}

TEST(RandomColourPair, EachSchemeGivesItsKindOfPair)
{
    const RGBData black = RGBData::fromRgb(0, 0, 0);
    const RGBData white = RGBData::fromRgb(255, 255, 255);
    int blackFirst = 0;
    int whiteSecond = 0;
    int twoHues = 0;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        const auto pair = randomColourPair(seed);
        EXPECT_EQ(randomColourPair(seed), pair);
        expectOpaqueRgb(pair.first);
        expectOpaqueRgb(pair.second);
        if (pair.first == black) {
            ++blackFirst;
            EXPECT_EQ(hsvOf(pair.second)[2], 65536u);
        } else if (pair.second == white) {
            ++whiteSecond;
            EXPECT_EQ(hsvOf(pair.first)[1], 65536u);
        } else {
            ++twoHues;
            // The second hue lies 0.3 to 0.7 of a turn after the first.
            const std::int64_t a = hsvOf(pair.first)[0];
            const std::int64_t b = hsvOf(pair.second)[0];
            const std::int64_t apart = ((b - a) % 65536 + 65536) % 65536;
            EXPECT_GE(apart, 0.3 * 65536 - 700) << seed;
            EXPECT_LE(apart, 0.7 * 65536 + 700) << seed;
        }
    }
    // A third each, give or take.
    for (int count : {blackFirst, whiteSecond, twoHues}) {
        EXPECT_GT(count, 60);
        EXPECT_LT(count, 140);
    }
}

} // namespace
