// The gradient mesh renderer against frames computed from the effect's formulas by
// tests/data/frame_array_renderers/make_expected.py, and its properties: a single point shows
// one gradient, the loop closes on itself, depth 0 blends plainly, jittered stops keep to their
// slots, and the seed fixes every draw.
#include "programming/presets/gradient_mesh_preset.h"

#include "presets/renderer_cases.h"

#include "model/programming/gradient_mesh_params.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>

namespace gradient_mesh_preset_test {

using Renderer = GradientMeshPreset::Renderer;

const RGBData red = RGBData::fromRgb(255, 0, 0);
const RGBData blue = RGBData::fromRgb(0, 0, 255);

GradientMeshParams meshOf(std::vector<RGBData> colours, std::uint16_t columns, std::uint16_t rows,
                          std::uint16_t stopCount, std::uint32_t depth, std::uint16_t seed)
{
    GradientMeshParams p;
    p.colours = std::move(colours);
    p.period.periodMode = true;
    p.period.periodOrCount = 2000;
    p.meshWidth = columns;
    p.meshHeight = rows;
    p.value1 = stopCount;
    p.word1 = 65536;
    p.word2 = depth;
    p.value3 = seed;
    return p;
}

TEST(GradientMeshRenderer, MatchesTheFramesOfTheFormulas)
{
    RendererCases::expectFamilyMatches("mesh", [](const QJsonObject& c, const auto& check) {
        const GradientMeshParams payload = RendererCases::meshPayload(c);
        const Renderer renderer(payload, RendererCases::gridWidth(), RendererCases::gridHeight());
        check(renderer);
    });
}

TEST(GradientMeshRenderer, OnePointShowsOneGradientEverywhere)
{
    const GradientMeshParams payload =
        meshOf({red, blue, RGBData::fromRgb(0, 255, 0)}, 1, 1, 3, 0, 9);
    const Renderer renderer(payload, 7, 5);
    for (const double phase : {0.0, 0.2, 0.55, 0.9}) {
        const RGBData first = renderer.colourAt(0, 0, phase);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(renderer.colourAt(x, y, phase), first) << phase;
    }
}

TEST(GradientMeshRenderer, ZeroColumnsAndRowsCountAsOne)
{
    const GradientMeshParams one = meshOf({red, blue}, 1, 1, 2, 30000, 4);
    const GradientMeshParams zero = meshOf({red, blue}, 0, 0, 2, 30000, 4);
    const Renderer a(one, 4, 3);
    const Renderer b(zero, 4, 3);
    for (const double phase : {0.0, 0.4, 0.8})
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(a.colourAt(x, y, phase), b.colourAt(x, y, phase));
}

TEST(GradientMeshRenderer, TheLoopClosesOnItself)
{
    GradientMeshParams payload = meshOf({red, blue, RGBData::fromRgb(20, 220, 90)}, 3, 2, 4, 0, 21);
    for (const bool pulse : {false, true}) {
        payload.flag2 = pulse;
        payload.value2 = 3;
        payload.word2 = pulse ? 40000 : 0;
        const Renderer renderer(payload, 6, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const RGBData start = renderer.colourAt(x, y, 0.0);
                const RGBData end = renderer.colourAt(x, y, 1.0 - 1e-9);
                EXPECT_LE(std::abs(start.red - end.red), 1) << x << ", " << y;
                EXPECT_LE(std::abs(start.green - end.green), 1);
                EXPECT_LE(std::abs(start.blue - end.blue), 1);
            }
        }
    }
}

TEST(GradientMeshRenderer, DepthZeroIgnoresThePulse)
{
    GradientMeshParams steady = meshOf({red, blue, RGBData::fromRgb(200, 200, 0)}, 3, 3, 2, 0, 5);
    GradientMeshParams pulsing = steady;
    pulsing.flag2 = 1;
    pulsing.value2 = 2;
    const Renderer a(steady, 5, 5);
    const Renderer b(pulsing, 5, 5);
    for (const double phase : {0.0, 0.1, 0.35, 0.7})
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(a.colourAt(x, y, phase), b.colourAt(x, y, phase));
}

TEST(GradientMeshRenderer, FullJitterKeepsAStopWithinItsAllowance)
{
    // One point, one stop: its gradient is base, stop, base. The stop sits where the colour is
    // exactly the other palette colour; 0.45 / 2 of the axis around the middle is allowed.
    int seen = 0;
    for (std::uint16_t seed = 1; seed <= 60; ++seed) {
        const GradientMeshParams payload = meshOf({red, blue}, 1, 1, 1, 0, seed);
        const Renderer renderer(payload, 1, 1);
        const RGBData base = renderer.colourAt(0, 0, 0.0);
        const RGBData other = base == red ? blue : red;
        for (int position = 0; position < 65535; ++position) {
            if (renderer.colourAt(0, 0, (position + 0.5) / 65535.0) != other)
                continue;
            ++seen;
            EXPECT_LE(std::abs(position / 65535.0 - 0.5), 0.45 / 2 + 1.0 / 65535) << seed;
            break;
        }
    }
    EXPECT_GT(seen, 10);
}

TEST(GradientMeshRenderer, TheSeedFixesEveryDraw)
{
    const std::vector<RGBData> palette = {red, blue, RGBData::fromRgb(0, 255, 0)};
    const GradientMeshParams payload = meshOf(palette, 3, 3, 2, 30000, 77);
    const Renderer a(payload, 5, 4);
    const Renderer b(payload, 5, 4);
    const GradientMeshParams reseeded = meshOf(palette, 3, 3, 2, 30000, 78);
    const Renderer c(reseeded, 5, 4);
    bool differs = false;
    for (const double phase : {0.0, 0.3, 0.6})
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(a.colourAt(x, y, phase), b.colourAt(x, y, phase));
                differs = differs || a.colourAt(x, y, phase) != c.colourAt(x, y, phase);
            }
    EXPECT_TRUE(differs);
}

TEST(GradientMeshRenderer, SeedZeroActsAsOne)
{
    const GradientMeshParams zero = meshOf({red, blue}, 2, 2, 1, 20000, 0);
    const GradientMeshParams one = meshOf({red, blue}, 2, 2, 1, 20000, 1);
    const Renderer a(zero, 4, 4);
    const Renderer b(one, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(a.colourAt(x, y, 0.4), b.colourAt(x, y, 0.4));
}

TEST(GradientMeshRenderer, AMeshBeyondItsBudgetRendersBlackWithoutBuildingIt)
{
    const GradientMeshParams payload = meshOf({red, blue}, 65535, 65535, 65535, 30000, 3);
    const Renderer renderer(payload, 50, 50);
    EXPECT_EQ(renderer.colourAt(10, 10, 0.5), RGBData::fromRgb(0, 0, 0));
}

TEST(GradientMeshRenderer, CellsOutsideTheGridStayOnTheMesh)
{
    const GradientMeshParams payload = meshOf({red, blue}, 4, 4, 1, 30000, 3);
    const Renderer renderer(payload, 3, 3);
    EXPECT_TRUE(renderer.colourAt(10, -4, 0.5).isComplete());
    const Renderer empty(payload, 0, 0);
    EXPECT_TRUE(empty.colourAt(0, 0, 0.5).isComplete());
}

TEST(GradientMeshIcon, ShowsPhaseZero)
{
    const GradientMeshParams payload =
        meshOf({red, blue, RGBData::fromRgb(0, 200, 0)}, 2, 2, 2, 30000, 12);
    const QImage image = GradientMeshPreset::iconPixmap(payload, 8, 6).toImage();
    ASSERT_EQ(image.size(), QSize(8, 6));
    const Renderer renderer(payload, 8, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const RGBData c = renderer.colourAt(x, y, 0.0);
            EXPECT_EQ(image.pixelColor(x, y).rgb(), QColor(c.red, c.green, c.blue).rgb());
        }
    }
}

} // namespace gradient_mesh_preset_test
