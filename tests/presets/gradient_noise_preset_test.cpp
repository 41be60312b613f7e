// The noise renderer against frames computed from the effect's formulas by
// tests/data/frame_array_renderers/make_expected.py (improved noise and simplex noise from the
// published algorithms, the improved noise compared there with Debian's python3-noise wherever
// their gradients agree), the reference point of the improved noise, its gradients for the hashes
// 12 to 15 worked by hand, and the renderer's properties: the seeded offsets, flat depth 0, cell
// units, a full phase shift, the seamless loop and the payloads that cannot be rendered.
#include "programming/presets/gradient_noise_preset.h"

#include "presets/renderer_cases.h"

#include "components/lx_engine/playback/gradient_noise.h"
#include "model/programming/perlin_noise_params.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace gradient_noise_preset_test {

using Renderer = GradientNoisePreset::Renderer;

PerlinNoiseParams noiseOf(std::uint8_t type, std::uint16_t depth, float rate, std::uint16_t seed)
{
    PerlinNoiseParams p;
    p.gradient.addPoint(0, RGBData::fromRgb(0, 0, 0));
    p.gradient.addPoint(65535, RGBData::fromRgb(255, 200, 100));
    p.period.periodMode = true;
    p.period.periodOrCount = 4000;
    p.xScale = 3.0f;
    p.yScale = 2.0f;
    p.rate = rate;
    p.depth = depth;
    p.value1 = type;
    p.seed = seed;
    return p;
}

bool near(const RGBData& a, const RGBData& b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

TEST(GradientNoiseRenderer, MatchesTheFramesOfTheFormulas)
{
    RendererCases::expectFamilyMatches("noise", [](const QJsonObject& c, const auto& check) {
        const PerlinNoiseParams payload = RendererCases::noisePayload(c);
        const Renderer renderer(payload, RendererCases::gridWidth(), RendererCases::gridHeight());
        check(renderer);
    });
}

TEST(GradientNoiseRenderer, ImprovedNoiseGivesTheReferencePoint)
{
    EXPECT_NEAR(perlinNoise3(3.14f, 42.0f, 7.0f), 0.13691995878400012, 1e-6);
    const QJsonObject reference =
        RendererCases::expected().value(QLatin1String("perlinReference")).toObject();
    EXPECT_NEAR(perlinNoise3(3.14f, 42.0f, 7.0f),
                reference.value(QLatin1String("value")).toDouble(), 1e-7);
}

// On a lattice line only the two corners of the line weigh (fade(0) = 0), each half at the
// middle. The reference gradients of the hashes 12 to 15 are x + y, z - y, y - x and -y - z
// (python3-noise takes x - z, -x - z, z - y and y + z instead).
TEST(GradientNoiseRenderer, ImprovedNoiseTakesTheReferenceGradientsForTheHighHashes)
{
    struct Case
    {
        float x, y, z;
        float value;
    };
    for (const Case& c : {
             // Corners (3, 0, 0) hash 94 (14: y - x = -0.5) and (4, 0, 0) hash 72 (8: y + z = 0).
             Case{3.5f, 0.0f, 0.0f, -0.25f},
             // Corners (34, 0, 0) hash 58 (10: y - z = 0) and (35, 0, 0) hash 45 (13: z - y = 0).
             Case{34.5f, 0.0f, 0.0f, 0.0f},
             // Corners (0, 1, 0) hash 108 (12: x + y = 0.5) and (0, 2, 0) hash 185 (9: z - y =
             // 0.5).
             Case{0.0f, 1.5f, 0.0f, 0.5f},
             // Corners (0, 24, 0) hash 95 (15: -y - z = -0.5) and (0, 25, 0) hash 217 (9: 0.5).
             Case{0.0f, 24.5f, 0.0f, 0.0f},
         })
        EXPECT_EQ(perlinNoise3(c.x, c.y, c.z), c.value) << c.x << ' ' << c.y;
}

// Seed 1: the states 48271 and 182605794 in buckets of 2147483646 / 512 = 4194303 give the
// offsets 0 and 43. Cell (1, 2) of a 4-wide grid with xScale 2 and cell rows sits at (0.5, 45);
// at phase 0.5 with rate 1 the loop blends the noise at z = 0.5 and z = -0.5 half and half.
TEST(GradientNoiseRenderer, TheOffsetsAreTwoBucketDraws)
{
    for (const std::uint16_t seed : {0, 1}) {
        PerlinNoiseParams payload = noiseOf(0, 1, 1.0f, seed);
        payload.xScale = 2.0f;
        payload.yScale = -1.0f;
        const Renderer renderer(payload, 4, 3);
        const float sum =
            0.5f * perlinNoise3(0.5f, 45.0f, 0.5f) + 0.5f * perlinNoise3(0.5f, 45.0f, -0.5f);
        const float v = (sum + 1.0f) * 0.5f;
        EXPECT_EQ(renderer.colourAt(1, 2, 0.5),
                  payload.gradient.colourAt(std::uint16_t(v * 65535.0f), false, nullptr));
    }
}

TEST(GradientNoiseRenderer, DepthZeroShowsTheMiddleOfTheGradient)
{
    const PerlinNoiseParams payload = noiseOf(0, 0, 1.5f, 4);
    const RGBData middle = payload.gradient.colourAt(32767, false, nullptr);
    const Renderer renderer(payload, 5, 4);
    for (const double phase : {0.0, 0.5})
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(renderer.colourAt(x, y, phase), middle);
}

TEST(GradientNoiseRenderer, AnUnknownNoiseTypeRendersFlat)
{
    const PerlinNoiseParams payload = noiseOf(2, 3, 1.5f, 4);
    const RGBData middle = payload.gradient.colourAt(32767, false, nullptr);
    const Renderer renderer(payload, 3, 3);
    EXPECT_EQ(renderer.colourAt(1, 2, 0.3), middle);
    EXPECT_EQ(renderer.colourAt(0, 0, 0.0), middle);
}

TEST(GradientNoiseRenderer, NegativeScalesCountCells)
{
    PerlinNoiseParams payload = noiseOf(0, 2, 1.5f, 8);
    payload.xScale = -1.0f;
    payload.yScale = -1.0f;
    const Renderer narrow(payload, 4, 3);
    const Renderer wide(payload, 40, 30);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(narrow.colourAt(x, y, 0.3), wide.colourAt(x, y, 0.3));
}

TEST(GradientNoiseRenderer, AFullPhaseShiftIsNoShift)
{
    for (const std::uint8_t type : {0, 1}) {
        PerlinNoiseParams payload = noiseOf(type, 3, 1.5f, 6);
        const Renderer unshifted(payload, 5, 4);
        payload.phaseShift = 360;
        const Renderer shifted(payload, 5, 4);
        for (const double phase : {0.0, 0.25, 0.6})
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x)
                    EXPECT_TRUE(
                        near(unshifted.colourAt(x, y, phase), shifted.colourAt(x, y, phase), 1))
                        << int(type) << " " << phase;
    }
}

TEST(GradientNoiseRenderer, TheLoopIsSeamless)
{
    for (const std::uint8_t type : {0, 1}) {
        PerlinNoiseParams payload = noiseOf(type, 3, 2.0f, 13);
        payload.phaseShift = 100;
        const Renderer renderer(payload, 5, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_TRUE(
                    near(renderer.colourAt(x, y, 0.0), renderer.colourAt(x, y, 1.0 - 1e-7), 1))
                    << int(type);
    }
}

TEST(GradientNoiseRenderer, TheSeedFixesTheOffsets)
{
    const PerlinNoiseParams payload = noiseOf(1, 2, 1.0f, 500);
    const Renderer a(payload, 4, 4);
    const Renderer b(payload, 4, 4);
    const PerlinNoiseParams zero = noiseOf(1, 2, 1.0f, 0);
    const PerlinNoiseParams one = noiseOf(1, 2, 1.0f, 1);
    const Renderer c(zero, 4, 4);
    const Renderer d(one, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(a.colourAt(x, y, 0.2), b.colourAt(x, y, 0.2));
            EXPECT_EQ(c.colourAt(x, y, 0.2), d.colourAt(x, y, 0.2));
        }
}

TEST(GradientNoiseRenderer, PayloadsOutOfRangeStillGiveGradientColours)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        float xScale;
        float rate;
        std::uint16_t depth;
    };
    for (const Case& c :
         {Case{nan, 1.0f, 3}, Case{2.0f, nan, 3}, Case{1e30f, 1.0f, 3}, Case{infinity, 1.0f, 2},
          Case{2.0f, infinity, 2}, Case{3.0f, 1e30f, 65535}}) {
        for (const std::uint8_t type : {0, 1}) {
            PerlinNoiseParams payload = noiseOf(type, c.depth, c.rate, 2);
            payload.xScale = c.xScale;
            const Renderer renderer(payload, 4, 3);
            for (const double phase : {0.0, 0.5}) {
                const RGBData colour = renderer.colourAt(3, 2, phase);
                EXPECT_TRUE(colour.isComplete());
            }
        }
    }
}

TEST(GradientNoiseIcon, ShowsPhaseZero)
{
    const PerlinNoiseParams payload = noiseOf(0, 2, 1.5f, 30);
    const QImage image = GradientNoisePreset::iconPixmap(payload, 6, 5).toImage();
    ASSERT_EQ(image.size(), QSize(6, 5));
    const Renderer renderer(payload, 6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const RGBData c = renderer.colourAt(x, y, 0.0);
            EXPECT_EQ(image.pixelColor(x, y).rgb(), QColor(c.red, c.green, c.blue).rgb());
        }
}

} // namespace gradient_noise_preset_test
