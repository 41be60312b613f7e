// The particle simulation against values worked out by hand from its rules: how many particles
// a loop emits and keeps alive, their ages, opacities, motion, sizes and tiles, and how a
// particle's colour is blended over the background.
#include "build/particle_simulation.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace particle_simulation_test {

using TimelineBuilder::ParticleSimulation;

// A texture of one pixel of the colour (0xAARRGGBB).
Image dotTexture(std::uint32_t argb = 0xFFFFFFFFu)
{
    Image image;
    image.create(1, 1, Image::FormatARGB32);
    image.fill(argb);
    return image;
}

// One particle alive at a time for a loop of 1000 ms: at time T its age is T / 1000.
ParticleSystem oneParticle()
{
    ParticleSystem p;
    p.count1 = 1000;
    p.count2 = 1000;
    p.count3 = 1;
    p.particleImage = dotTexture();
    p.range1 = {0.0f, 0.0f, 0.0f, 0.0f};
    p.values = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    return p;
}

TEST(ParticleSimulationTest, SeedsPerLoopAndParticlesAlive)
{
    struct Case
    {
        std::uint32_t maxParticles;
        std::uint32_t loop;
        std::uint32_t lifetime;
        std::size_t seeds;
        std::size_t alive;
    };
    const Case cases[] = {
        {20, 2000, 2000, 20, 20},
        {20, 1000, 2000, 10, 10},
        {20, 4000, 2000, 40, 20},
        {20, 2000, 0, 0, 0},
        {0, 2000, 2000, 0, 0},
        // Computed in 64 bits and held to the cap.
        {4000000000u, 2000000000u, 1, 65536, 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxParticles);
        SCOPED_TRACE(c.loop);
        ParticleSystem p;
        p.count1 = c.loop;
        p.count2 = c.lifetime;
        p.count3 = c.maxParticles;
        ParticleSimulation simulation(p, 10, 10);
        EXPECT_EQ(simulation.seedCount(), c.seeds);
        EXPECT_EQ(simulation.particles().size(), c.alive);
    }
}

TEST(ParticleSimulationTest, OneParticleIsEmittedPerStepOfTheLoop)
{
    ParticleSystem p;
    ParticleSimulation simulation(p, 10, 10);
    // 20 particles over 2000 ms: at 50 ms the youngest is half a step (0.025) old.
    simulation.advanceTo(50);
    ASSERT_EQ(simulation.particles().size(), 20u);
    EXPECT_NEAR(simulation.particles().front().age, 0.975, 1e-6);
    EXPECT_NEAR(simulation.particles().back().age, 0.025, 1e-6);
    simulation.advanceTo(2050);
    EXPECT_NEAR(simulation.particles().back().age, 0.025, 1e-6);
}

TEST(ParticleSimulationTest, OpacityFollowsTheModeOverTheParticlesLife)
{
    struct Case
    {
        std::uint16_t mode;
        float minimum;
        double atNinetenths;
        double atOneTenth;
    };
    // Fade fraction 0.2, full opacity 0.75.
    const Case cases[] = {
        {0, 0, 0.75, 0.75},
        {1, 0, 0.375, 0.75},
        {2, 0, 0.75, 0.375},
        {3, 0, 0.375, 0.375},
        {4, 0, 0.1875, 0.75},
        {5, 0, 0.75, 0.1875},
        {6, 0, 0.1875, 0.1875},
        {4, 0.15f, 0.3, 0.75},
        {9, 0, 0.75, 0.75},
        // Period trunc(65536 x 0.2) = 13107: 58982 mod 13107 = 6554; 6553 mod 13107 = 6553.
        {7, 0, 0.75 * (0.5 - 0.5 * std::cos(2 * M_PI * 6554 / 13107.0)),
         0.75 * (0.5 - 0.5 * std::cos(2 * M_PI * 6553 / 13107.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ParticleSystem p;
        p.count1 = 1000;
        p.count2 = 1000;
        p.count3 = 10;
        p.steps = c.mode;
        p.tailValues = {0.2f, c.minimum, 0.75f};
        ParticleSimulation simulation(p, 10, 10);
        // At time 0 the ten particles are 0.9, 0.8, ... 0.0 old.
        ASSERT_EQ(simulation.particles().size(), 10u);
        EXPECT_NEAR(simulation.particles()[0].age, 0.9, 1e-6);
        EXPECT_NEAR(simulation.particles()[0].opacity, c.atNinetenths, 1e-4);
        EXPECT_NEAR(simulation.particles()[8].age, 0.1, 1e-6);
        EXPECT_NEAR(simulation.particles()[8].opacity, c.atOneTenth, 1e-4);
    }
}

TEST(ParticleSimulationTest, ParticlesMoveInStepsOfThirtyThreeMilliseconds)
{
    struct Case
    {
        const char* name;
        float speed;
        float direction;
        QPointF acceleration;
        double x;
        double y;
    };
    // Half a second of life is 15 steps; the particle space's 100 units span half the target.
    const Case cases[] = {
        {"east at 100 units per second", 100, 0, {0, 0}, 149.5, 100},
        {"south", 100, 90, {0, 0}, 100, 149.5},
        // v after step k is 0.33 k: p = 0.033 x 0.33 x (1 + ... + 15) = 1.3068.
        {"falling from rest", 0, 0, {0, 10}, 100, 101.3068},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem p = oneParticle();
        p.range1 = {c.speed, 0.0f, c.direction, 0.0f};
        p.point3 = c.acceleration;
        ParticleSimulation simulation(p, 200, 200);
        simulation.advanceTo(500);
        ASSERT_EQ(simulation.particles().size(), 1u);
        EXPECT_NEAR(simulation.particles()[0].x, c.x, 1e-6);
        EXPECT_NEAR(simulation.particles()[0].y, c.y, 1e-6);
    }
}

TEST(ParticleSimulationTest, AParticleYoungerThanOneStepHasNotMoved)
{
    ParticleSystem p;
    p.count1 = 1000;
    p.count2 = 1000;
    p.count3 = 50;
    p.range1 = {1000.0f, 0.0f, 0.0f, 360.0f};
    ParticleSimulation simulation(p, 200, 200);
    ASSERT_EQ(simulation.particles().size(), 50u);
    const ParticleSimulation::Particle& young = simulation.particles()[48];
    EXPECT_NEAR(young.age, 0.02, 1e-6);
    EXPECT_DOUBLE_EQ(young.x, 100);
    EXPECT_DOUBLE_EQ(young.y, 100);
    const ParticleSimulation::Particle& old = simulation.particles()[0];
    EXPECT_GT(std::hypot(old.x - 100, old.y - 100), 10);
}

TEST(ParticleSimulationTest, SizeGrowsFromStartToEndInTextureWidths)
{
    ParticleSystem p = oneParticle();
    Image wide;
    wide.create(10, 10, Image::FormatARGB32);
    p.particleImage = wide;
    p.values[5] = 0.5f;
    p.values[6] = 1.5f;
    ParticleSimulation simulation(p, 20, 20);
    simulation.advanceTo(500);
    EXPECT_FLOAT_EQ(simulation.particles()[0].size, 10.0f);
    simulation.advanceTo(250);
    EXPECT_FLOAT_EQ(simulation.particles()[0].size, 7.5f);
    p.values[5] = 0.0f;
    p.values[6] = 0.0f;
    ParticleSimulation tiny(p, 20, 20);
    EXPECT_FLOAT_EQ(tiny.particles()[0].size, 1.0f);
}

TEST(ParticleSimulationTest, TheTileMaskCoversTheTilesTheParticleOverlaps)
{
    ParticleSystem p = oneParticle();
    ParticleSimulation still(p, 200, 200);
    // At the centre (100, 100) of 50-wide tiles: rows and columns 1 and 2.
    EXPECT_EQ(still.particles()[0].tileMask, 0x0660);
    p.range1 = {100.0f, 0.0f, 0.0f, 0.0f};
    ParticleSimulation moved(p, 200, 200);
    moved.advanceTo(500);
    // At (149.5, 100): columns 2 and 3.
    EXPECT_EQ(moved.particles()[0].tileMask, 0x0CC0);
}

TEST(ParticleSimulationTest, AParticlesColourIsBlendedOverTheBackground)
{
    struct Case
    {
        const char* name;
        bool weightedSum;
        float opacity;
        std::uint8_t backgroundAlpha;
        int red;
        int green;
        int alpha;
    };
    // A red particle over green 200: the result premultiplied by its alpha.
    const Case cases[] = {
        {"opaque over", false, 1.0f, 255, 255, 0, 255},
        {"half over", false, 0.5f, 200, 126, 78, 227},
        {"half weighted sum", true, 0.5f, 200, 126, 156, 227},
        {"over nothing", false, 0.5f, 0, 127, 0, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem p = oneParticle();
        p.values[5] = 3.0f;
        p.values[6] = 3.0f;
        p.colour1 = RGBData(0, 200, 0, c.backgroundAlpha, 128, RGBData::AllChannels);
        p.colour2 = RGBData::fromRgb(255, 0, 0);
        p.colour3 = RGBData::fromRgb(255, 0, 0);
        p.flag = c.weightedSum;
        p.steps = 0;
        p.tailValues = {0.2f, 0.0f, c.opacity};
        ParticleSimulation simulation(p, 8, 8);
        const RGBData at = simulation.colourAt(4, 4);
        EXPECT_EQ(at.red, c.red);
        EXPECT_EQ(at.green, c.green);
        EXPECT_EQ(at.blue, 0);
        EXPECT_EQ(at.level, c.alpha);
        const RGBData away = simulation.colourAt(0, 0);
        EXPECT_EQ(away.green, 200 * c.backgroundAlpha / 255);
        EXPECT_EQ(away.red, 0);
    }
}

TEST(ParticleSimulationTest, ASpriteOfThreePixelsCoversThreeCellsOfItsRow)
{
    ParticleSystem p = oneParticle();
    p.values[5] = 3.0f;
    p.values[6] = 3.0f;
    p.colour1 = RGBData(0, 0, 0, 255, 128, RGBData::AllChannels);
    ParticleSimulation simulation(p, 8, 8);
    std::vector<int> lit;
    for (int x = 0; x < 8; ++x)
        if (simulation.colourAt(x, 4).red != 0)
            lit.push_back(x);
    EXPECT_EQ(lit, (std::vector<int>{2, 3, 4}));
}

// A sprite samples the texture as the toolkit scales it to the sprite's size without smoothing.
TEST(ParticleSimulationTest, TheSpriteIsTheTextureScaledWithoutSmoothing)
{
    // Red is the texel's column, green its row.
    constexpr int side = 100;
    Image gradient;
    ASSERT_TRUE(gradient.create(side, side, Image::FormatARGB32));
    QImage reference(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb texel = qRgba(x, y, 0, 255);
            reference.setPixel(x, y, texel);
            std::memcpy(gradient.planeData(0) + y * gradient.stride(0) + 4 * x, &texel, 4);
        }
    for (const int n : {1, 2, 3, 5, 8}) {
        SCOPED_TRACE(n);
        ParticleSystem p = oneParticle();
        p.particleImage = gradient;
        p.values[5] = float(n) / side;
        p.values[6] = float(n) / side;
        p.colour1 = RGBData(0, 0, 0, 255, 128, RGBData::AllChannels);
        p.steps = 0;
        p.tailValues = {0.2f, 0.0f, 1.0f};
        // The sprite's top left corner at (10 - n / 2, 10 - n / 2) of a 20 x 20 target.
        ParticleSimulation simulation(p, 20, 20);
        ASSERT_FLOAT_EQ(simulation.particles()[0].size, float(n));
        const QImage scaled = reference.scaled(n, n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        for (int w = 0; w < n; ++w)
            for (int u = 0; u < n; ++u) {
                // The cell whose offset from the corner rounds (halves up) to (u, w).
                const int x = int(std::floor(10.0 - n / 2.0)) + u;
                const int y = int(std::floor(10.0 - n / 2.0)) + w;
                const RGBData at = simulation.colourAt(x, y);
                ASSERT_EQ(at.red, qRed(scaled.pixel(u, w))) << u << "," << w;
                ASSERT_EQ(at.green, qGreen(scaled.pixel(u, w))) << u << "," << w;
            }
    }
}

TEST(ParticleSimulationTest, TintsRunFromStartToEndColourWithAge)
{
    ParticleSystem p = oneParticle();
    p.colour1 = RGBData(0, 0, 0, 255, 128, RGBData::AllChannels);
    p.steps = 0;
    p.tailValues = {0.2f, 0.0f, 1.0f};
    p.particleImage = dotTexture(0xFF0A141E);
    // A one-pixel sprite at the centre (4, 4) covers cell (3, 3). Without a complete tint the
    // sprite keeps its own colour.
    ParticleSimulation own(p, 8, 8);
    EXPECT_EQ(own.colourAt(3, 3), RGBData(10, 20, 30, 255, 128, RGBData::AllChannels));
    p.colour2 = RGBData::fromRgb(255, 0, 0);
    p.colour3 = RGBData::fromRgb(0, 0, 255);
    ParticleSimulation tinted(p, 8, 8);
    tinted.advanceTo(500);
    EXPECT_EQ(tinted.colourAt(3, 3), RGBData(127, 0, 127, 255, 128, RGBData::AllChannels));
    tinted.advanceTo(0);
    EXPECT_EQ(tinted.colourAt(3, 3), RGBData(255, 0, 0, 255, 128, RGBData::AllChannels));
}

TEST(ParticleSimulationTest, BadParametersGiveTheBackgroundWithoutFault)
{
    struct Case
    {
        const char* name;
        float scale;
        float opacity;
        std::uint32_t loop;
    };
    const Case cases[] = {
        {"no particle space", 0.0f, 1.0f, 1000},
        {"opacity that is no number", 100.0f, std::nanf(""), 1000},
        {"loop beyond 32 bits signed", 100.0f, 1.0f, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem p = oneParticle();
        p.values[5] = 3.0f;
        p.values[6] = 3.0f;
        p.scale1 = c.scale;
        p.steps = 0;
        p.tailValues = {0.2f, 0.0f, c.opacity};
        p.count1 = c.loop;
        p.colour1 = RGBData(9, 9, 9, 255, 128, RGBData::AllChannels);
        ParticleSimulation simulation(p, 8, 8);
        simulation.advanceTo(123);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(simulation.colourAt(x, y).red, 9) << x << "," << y;
    }
}

} // namespace particle_simulation_test
