// Contour geometry: the contour value of every cell for each kind, the repeat styles, the noise
// generators and the unprepared geometry.
#include "programming/presets/contour_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace contour_geometry_test {

using TimelineBuilder::ContourGeometry;

ContourParameters ramp(std::uint16_t type, std::uint16_t angle, std::int16_t second = 0,
                       std::uint16_t repeatStyle = 0, std::uint32_t repeatCount = 65536)
{
    ContourParameters contour;
    contour.type = type;
    contour.setAngle(angle);
    contour.setSecondValue(second);
    contour.setRepeatCount(repeatCount);
    contour.setRepeatStyle(repeatStyle);
    return contour;
}

ContourParameters noise(std::uint16_t type, std::uint16_t seed)
{
    ContourParameters contour;
    contour.type = type;
    contour.setXScale(10);
    contour.setYScale(10);
    contour.setDepth(3);
    contour.setSeed(seed);
    return contour;
}

// Kind 7 with its 16.16 power.
ContourParameters pillow(std::uint32_t power)
{
    ContourParameters contour;
    contour.type = 7;
    contour.setValue(power);
    return contour;
}

// Row by row.
std::vector<double> cellValues(ContourGeometry& geometry, std::uint32_t width, std::uint32_t height)
{
    std::vector<double> values;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            values.push_back(geometry.valueAt(x, y));
    return values;
}

void expectValues(const std::vector<double>& actual, const std::vector<double>& expected,
                  const std::string& name)
{
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t at = 0; at < actual.size(); ++at)
        EXPECT_NEAR(actual[at], expected[at], 1e-9) << name << ", cell " << at;
}

TEST(ContourGeometryValues, KindsOnSmallGrids)
{
    struct Case
    {
        std::string name;
        ContourParameters contour;
        std::uint32_t width, height;
        std::vector<double> values;
    };
    const std::vector<double> rising = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95};
    const std::vector<double> falling(rising.rbegin(), rising.rend());
    const std::vector<Case> cases = {
        {"linear, angle 0", ramp(0, 0), 10, 1, rising},
        {"linear, angle 180", ramp(0, 180), 10, 1, falling},
        {"linear, angle 540 (negative theta)", ramp(0, 540), 10, 1, falling},
        {"linear, angle 90", ramp(0, 90), 10, 1, std::vector<double>(10, 0.5)},
        {"linear, angle 90 down a column", ramp(0, 90), 1, 4, {0.125, 0.375, 0.625, 0.875}},
        {"bilinear, angle 0",
         ramp(6, 0),
         10,
         1,
         {0.9, 0.7, 0.5, 0.3, 0.1, 0.1, 0.3, 0.5, 0.7, 0.9}},
        {"linear, sawtooth twice",
         ramp(0, 0, 0, 1, 131072),
         10,
         1,
         {0.1, 0.3, 0.5, 0.7, 0.9, 0.1, 0.3, 0.5, 0.7, 0.9}},
        {"linear, triangle twice",
         ramp(0, 0, 0, 2, 131072),
         10,
         1,
         {0.1, 0.3, 0.5, 0.7, 0.9, 0.9, 0.7, 0.5, 0.3, 0.1}},
        {"linear, repeat count 0 repeats nothing", ramp(0, 0, 0, 1, 0), 10, 1, rising},
        {"square 6 x 4", ramp(3, 0), 6, 4, {0.75, 0.75, 0.75, 0.75, 0.75, 0.75, 0.75, 0.25,
                                            0.25, 0.25, 0.25, 0.75, 0.75, 0.25, 0.25, 0.25,
                                            0.25, 0.75, 0.75, 0.75, 0.75, 0.75, 0.75, 0.75}},
        {"conical 2 x 2", ramp(2, 0), 2, 2, {0.875, 0.125, 0.625, 0.375}},
        {"conical 2 x 2, angle 90", ramp(2, 90), 2, 2, {0.625, 0.875, 0.375, 0.125}},
        {"pillow, power 1", pillow(65536), 2, 2, std::vector<double>(4, 0.4375)},
        {"pillow, power 1/2", pillow(32768), 2, 2, std::vector<double>(4, 0.25)},
        {"pillow, power at most 1", pillow(0x30000), 2, 2, std::vector<double>(4, 0.4375)},
        {"twisted, angle 0, clamped", ramp(8, 0), 2, 2, {0.0, 0.0, 0.25, 0.25}},
        {"twisted, angle 0, wrapped", ramp(8, 0, 0, 1, 65536), 2, 2, {0.75, 0.75, 0.25, 0.25}},
        {"twisted, angle 90", ramp(8, 90), 2, 2, {0.0, 0.25, 0.0, 0.25}},
        {"kind above 8", ramp(11, 0), 3, 1, {0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        ContourGeometry geometry;
        geometry.prepare(c.contour, c.width, c.height);
        expectValues(cellValues(geometry, c.width, c.height), c.values, c.name);
    }
}

TEST(ContourGeometryValues, RadialAndItsRepetition)
{
    struct Case
    {
        std::string name;
        std::uint16_t repeatStyle;
        std::uint32_t repeatCount;
        std::uint16_t radiusFlag;
        double centre, edge;
    };
    const double diagonal = 2.0 / (std::sqrt(50.0) / 2.0);
    const std::vector<Case> cases = {
        {"no repetition", 0, 65536, 0, 0.0, 0.8},
        {"sawtooth twice", 1, 131072, 0, 0.0, 0.6},
        {"triangle twice", 2, 131072, 0, 0.0, 0.4},
        {"radius from the diagonal", 0, 65536, 1, 0.0, diagonal},
    };
    for (const Case& c : cases) {
        ContourParameters contour = ramp(1, 0, 0, c.repeatStyle, c.repeatCount);
        contour.setRadiusFlag(c.radiusFlag);
        ContourGeometry geometry;
        geometry.prepare(contour, 5, 5);
        EXPECT_NEAR(geometry.valueAt(2, 2), c.centre, 1e-9) << c.name;
        EXPECT_NEAR(geometry.valueAt(0, 2), c.edge, 1e-6) << c.name;
    }
    ContourGeometry capped;
    capped.prepare(ramp(1, 0), 5, 5);
    for (double value : cellValues(capped, 5, 5))
        EXPECT_LE(value, 1.0);
    EXPECT_DOUBLE_EQ(capped.valueAt(0, 0), 1.0);
}

TEST(ContourGeometryValues, ConicalTwistStaysWithinOneTurn)
{
    for (std::int16_t twist :
         {std::int16_t(30), std::int16_t(-30), std::int16_t(32767), std::int16_t(-32768)}) {
        ContourGeometry geometry;
        geometry.prepare(ramp(2, 45, twist), 8, 6);
        for (double value : cellValues(geometry, 8, 6)) {
            EXPECT_GE(value, 0.0) << twist;
            EXPECT_LT(value, 1.0) << twist;
        }
    }
}

TEST(ContourGeometryValues, UnpreparedAndDegenerateGeometriesReadZero)
{
    ContourGeometry unprepared;
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 3; ++x)
            EXPECT_EQ(unprepared.valueAt(x, y), 0.0);
    EXPECT_EQ(unprepared.valueAt(4000000000u, 7), 0.0);
    for (std::uint16_t type : {0, 1, 2, 3, 6, 8}) {
        ContourGeometry empty;
        empty.prepare(ramp(type, 30, 5, 1, 65536), 0, 0);
        EXPECT_FALSE(std::isnan(empty.valueAt(0, 0))) << type;
    }
}

// The minimal standard sequence, stepped by hand.
std::uint32_t nextMinimalStandard(std::uint64_t& state)
{
    state = state * 48271 % 2147483647;
    return std::uint32_t(state);
}

TEST(ContourGeometryNoise, PerlinOffsetsFromTheSeed)
{
    for (std::uint16_t seed :
         {std::uint16_t(0), std::uint16_t(1), std::uint16_t(77), std::uint16_t(65535)}) {
        std::uint64_t state = seed == 0 ? 1 : seed;
        std::uint32_t expected[2];
        for (std::uint32_t& offset : expected) {
            std::uint32_t drawn;
            do
                drawn = nextMinimalStandard(state);
            while (drawn - 1 > 2147483135u);
            offset = (drawn - 1) / 4194303;
        }
        ContourParameters contour = noise(5, seed);
        contour.setRepeatStyle(1);
        ContourGeometry geometry;
        geometry.prepare(contour, 4, 4);
        EXPECT_EQ(geometry.noiseOffsetX(), expected[0]) << seed;
        EXPECT_EQ(geometry.noiseOffsetY(), expected[1]) << seed;
        EXPECT_EQ(geometry.valueAt(1, 3), 0.5);
    }
    ContourGeometry zero;
    zero.prepare(noise(5, 0), 4, 4);
    ContourGeometry one;
    one.prepare(noise(5, 1), 4, 4);
    EXPECT_EQ(zero.noiseOffsetX(), one.noiseOffsetX());
    EXPECT_EQ(zero.noiseOffsetY(), one.noiseOffsetY());
}

TEST(ContourGeometryNoise, NoiseDrawsRestartWithPrepare)
{
    ContourParameters contour = noise(4, 0);
    // Noise values never pass through the repetition step.
    contour.setRepeatStyle(2);
    ContourGeometry geometry;
    geometry.prepare(contour, 3, 3);
    const std::vector<double> first = cellValues(geometry, 3, 3);
    std::uint64_t state = 1;
    for (double value : first) {
        EXPECT_DOUBLE_EQ(value, nextMinimalStandard(state) / 2147483647.0);
        EXPECT_GT(value, 0.0);
        EXPECT_LT(value, 1.0);
    }
    geometry.prepare(contour, 3, 3);
    EXPECT_EQ(cellValues(geometry, 3, 3), first);
}

} // namespace contour_geometry_test
