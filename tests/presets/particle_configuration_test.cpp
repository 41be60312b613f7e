// The orb particle configurations of the Starfield icon and the Fireflies build, against the
// values worked out by hand from the payload and the target's size.
#include "programming/presets/particle_configuration.h"
#include "programming/presets/particle_texture_cache.h"

#include "model/programming/fireflies_params.h"
#include "model/programming/starfield_params.h"

#include <gtest/gtest.h>

namespace particle_configuration_test {

using namespace PresetTemplates;

StarfieldParams starfield(std::uint16_t period, std::uint16_t stars)
{
    StarfieldParams payload;
    payload.background = RGBData::fromRgb(1, 2, 3);
    payload.star = RGBData::fromRgb(200, 150, 100);
    payload.time = period;
    payload.starCount = stars;
    payload.value1 = 777;
    payload.starLevel = 0.6f;
    return payload;
}

TEST(ParticleConfigurationTest, StarfieldIconSpeedAndCrossingTime)
{
    struct Case
    {
        std::uint16_t period;
        float speed;
        std::uint32_t crossing;
    };
    // trunc(sqrt(2 x 100^2)) = 141 units from the centre to a corner.
    const Case cases[] = {
        {1000, 200, 705},
        {3000, 66, 2136},
        // 200000 / 3 = 66666 keeps its low 16 bits: 1130.
        {3, 1130, 124},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        EXPECT_EQ(starfieldIconSpeed(c.period), c.speed);
        ParticleSystem system;
        makeStarfieldParticleSystem(QSize(16, 16), starfield(c.period, 200),
                                    starfieldIconSpeed(c.period), system);
        EXPECT_EQ(system.count1, c.crossing);
        EXPECT_EQ(system.count2, c.crossing);
        EXPECT_EQ(system.range1[0], c.speed);
    }
}

TEST(ParticleConfigurationTest, StarfieldTakesCountPeriodColoursAndLevel)
{
    ParticleSystem system;
    makeStarfieldParticleSystem(QSize(16, 8), starfield(3000, 200), 66, system);
    EXPECT_EQ(system.count3, 200u);
    EXPECT_EQ(system.mode, 3000);
    EXPECT_EQ(system.scale1, 100.0f);
    EXPECT_EQ(system.colour1, RGBData(1, 2, 3, 255, 128, RGBData::AllChannels));
    EXPECT_EQ(system.colour2, RGBData::fromRgb(200, 150, 100));
    EXPECT_EQ(system.colour3, RGBData::fromRgb(200, 150, 100));
    EXPECT_EQ(system.range1[1], 0.0f);
    EXPECT_EQ(system.range1[3], 360.0f);
    // A 16 x 8 target has the smallest size unit, 0.05.
    EXPECT_FLOAT_EQ(system.values[5], 0.01f);
    EXPECT_FLOAT_EQ(system.values[6], 0.04f);
    EXPECT_EQ(system.values[7], 0.0f);
    EXPECT_FALSE(system.flag);
    EXPECT_EQ(system.steps, 5);
    EXPECT_FLOAT_EQ(system.tailValues[0], 0.2f);
    EXPECT_EQ(system.tailValues[1], 0.0f);
    EXPECT_FLOAT_EQ(system.tailValues[2], 0.6f);
    EXPECT_EQ(system.particleImage.width(), 100);
    EXPECT_EQ(system.particleImage.format(), std::uint32_t(Image::FormatARGB32));
    StarfieldParams transparent = starfield(3000, 200);
    transparent.transparentBackground = 1;
    makeStarfieldParticleSystem(QSize(2000, 500), transparent, 66, system);
    EXPECT_EQ(system.colour1.level, 0);
    EXPECT_TRUE(system.colour1.mask & RGBData::LevelBit);
    // A 2000-cell side makes the unit 2.
    EXPECT_FLOAT_EQ(system.values[5], 0.4f);
    EXPECT_FLOAT_EQ(system.values[6], 1.6f);
}

TEST(ParticleConfigurationTest, FirefliesTakeTheLoopAndTheirPayload)
{
    FirefliesParams payload;
    payload.firstColour = RGBData::fromRgb(255, 0, 0);
    payload.secondColour = RGBData::fromRgb(255, 128, 0);
    payload.thirdColour = RGBData::fromRgb(0, 0, 0);
    payload.density = 40;
    payload.real1 = 0.8f;
    payload.real2 = 2.0f;
    payload.word = 5000;
    payload.value1 = 99;
    ParticleSystem system;
    makeFirefliesParticleSystem(QSize(50, 20), 3000, payload, system);
    EXPECT_EQ(system.count1, 3000u);
    // The particle lifetime is cut to the loop.
    EXPECT_EQ(system.count2, 3000u);
    EXPECT_EQ(system.count3, 40u);
    EXPECT_EQ(system.mode, 99);
    EXPECT_EQ(system.scale1, 100.0f);
    EXPECT_EQ(system.point1, QPointF(0, 0));
    EXPECT_EQ(system.point2, QPointF(200, 200));
    EXPECT_EQ(system.colour1, RGBData(0, 0, 0, 255, 128, RGBData::AllChannels));
    // Red particles turning orange.
    EXPECT_EQ(system.colour2, RGBData::fromRgb(255, 0, 0));
    EXPECT_EQ(system.colour3, RGBData::fromRgb(255, 128, 0));
    const std::array<float, 4> motion{100.0f, 100.0f, 0.0f, 360.0f};
    EXPECT_EQ(system.range1, motion);
    EXPECT_EQ(system.point3, QPointF(0, 0));
    EXPECT_EQ(system.values[0], 0.0f);
    EXPECT_EQ(system.values[1], -20.0f);
    EXPECT_EQ(system.values[2], -40.0f);
    EXPECT_EQ(system.values[3], 40.0f);
    EXPECT_EQ(system.values[4], 40.0f);
    EXPECT_FLOAT_EQ(system.values[5], 0.01f);
    EXPECT_FLOAT_EQ(system.values[6], 0.01f);
    EXPECT_FLOAT_EQ(system.values[7], 0.004f);
    EXPECT_FALSE(system.flag);
    EXPECT_EQ(system.steps, 6);
    EXPECT_FLOAT_EQ(system.tailValues[0], 0.4f);
    EXPECT_EQ(system.tailValues[1], 0.0f);
    EXPECT_FLOAT_EQ(system.tailValues[2], 0.8f);
    payload.word = 1200;
    payload.flag = 1;
    makeFirefliesParticleSystem(QSize(50, 20), 3000, payload, system);
    EXPECT_EQ(system.count2, 1200u);
    EXPECT_EQ(system.colour1.level, 0);
}

} // namespace particle_configuration_test
