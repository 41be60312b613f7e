// The ripple renderer against frames computed from the effect's formulas by
// tests/data/frame_array_renderers/make_expected.py, its icon, and its properties worked by
// hand on a one-cell grid (every ripple at the cell): wrapped ages, the fade, a lifetime longer
// than the loop, the position seed and the payloads that draw the background alone.
#include "programming/presets/ripple_preset.h"

#include "presets/renderer_cases.h"

#include "model/programming/ripple_params.h"

#include <gtest/gtest.h>

#include <QImage>

#include <limits>

namespace ripple_preset_test {

using Renderer = RipplePreset::Renderer;

const RGBData black = RGBData::fromRgb(0, 0, 0);

// A loop of 4000 ms; one white solid ripple colour, filled discs.
RippleParams rippleOf(std::uint16_t count, std::int32_t lifetime, std::uint16_t fade)
{
    RippleParams p;
    p.period.periodMode = true;
    p.period.periodOrCount = 4000;
    p.colour = black;
    p.gradient.addPoint(0, RGBData::fromRgb(255, 255, 255));
    p.ripples = count;
    p.speed = 10.0f;
    p.width = 2;
    p.rippleType = 0;
    p.rippleLifetime = lifetime;
    p.rippleFade = fade;
    p.infinite = 1;
    p.positionSeed = 3;
    return p;
}

TEST(RippleRenderer, MatchesTheFramesOfTheFormulas)
{
    RendererCases::expectFamilyMatches("ripple", [](const QJsonObject& c, const auto& check) {
        const RippleParams payload = RendererCases::ripplePayload(c);
        const Renderer renderer(payload, RendererCases::gridWidth(), RendererCases::gridHeight(),
                                c.value(QLatin1String("duration")).toInt(), payload.colour);
        check(renderer);
    });
}

TEST(RippleRenderer, ARippleStartedLateInTheLoopIsDrawnAfterTheWrap)
{
    // Ten ripples living a quarter of the loop; at phase 0.1 ripple 9 (age 0.2, alpha
    // 255 - (52428 >> 8) = 51) lies under ripple 0 (age 0.1, alpha 255 - (26214 >> 8) = 153):
    // red = 51 * (102 * 255) / 65025 + 255 * 153 / 255 = 20 + 153.
    const RippleParams payload = rippleOf(10, 1000, 1);
    const Renderer renderer(payload, 1, 1, 10000, payload.colour);
    EXPECT_EQ(renderer.colourAt(0, 0, 0.1).red, 173);
    // At phase 0.05: ripple 9 (age 0.15, alpha 255 - (39321 >> 8) = 102) under ripple 0 (age
    // 0.05, alpha 255 - (13107 >> 8) = 204): 102 * (51 * 255) / 65025 + 204 = 20 + 204.
    EXPECT_EQ(renderer.colourAt(0, 0, 0.05).red, 224);
    // Ripple 1 is born at 0.1 with radius 0 and covers nothing yet.
}

TEST(RippleRenderer, TheFadeRunsFromOpaqueToClear)
{
    const RippleParams payload = rippleOf(1, 4000, 1);
    const Renderer renderer(payload, 1, 1, 10000, payload.colour);
    EXPECT_EQ(renderer.colourAt(0, 0, 0.001).red, 255);
    EXPECT_EQ(renderer.colourAt(0, 0, 0.5).red, 255 - (32767 >> 8));
    EXPECT_EQ(renderer.colourAt(0, 0, 0.999).red, 0);
    // Without the fade the ripple stays opaque to the end.
    const RippleParams steady = rippleOf(1, 4000, 0);
    const Renderer unfaded(steady, 1, 1, 10000, steady.colour);
    EXPECT_EQ(unfaded.colourAt(0, 0, 0.999).red, 255);
}

TEST(RippleRenderer, ALifetimeBeyondTheLoopLastsTheLoop)
{
    const RippleParams whole = rippleOf(3, 4000, 1);
    const RippleParams longer = rippleOf(3, 9000, 1);
    const Renderer a(whole, 5, 4, 10000, whole.colour);
    const Renderer b(longer, 5, 4, 10000, longer.colour);
    for (const double phase : {0.0, 0.2, 0.5, 0.9})
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(a.colourAt(x, y, phase), b.colourAt(x, y, phase));
}

TEST(RippleRenderer, PositionSeedZeroActsAsOne)
{
    RippleParams zero = rippleOf(4, 2000, 0);
    zero.infinite = 0;
    zero.speed = 3.0f;
    zero.positionSeed = 0;
    RippleParams one = zero;
    one.positionSeed = 1;
    RippleParams two = zero;
    two.positionSeed = 2;
    const Renderer a(zero, 6, 5, 10000, zero.colour);
    const Renderer b(one, 6, 5, 10000, one.colour);
    const Renderer c(two, 6, 5, 10000, two.colour);
    bool differs = false;
    for (const double phase : {0.1, 0.3, 0.6, 0.8})
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                EXPECT_EQ(a.colourAt(x, y, phase), b.colourAt(x, y, phase));
                differs = differs || a.colourAt(x, y, phase) != c.colourAt(x, y, phase);
            }
    EXPECT_TRUE(differs);
}

TEST(RippleRenderer, NoRipplesOrNoLoopDrawTheBackground)
{
    const RGBData background = RGBData::fromRgb(12, 34, 56);
    RippleParams none = rippleOf(0, 2000, 0);
    RippleParams noLoop = rippleOf(5, 2000, 0);
    noLoop.period.periodMode = false;
    noLoop.period.periodOrCount = 20000;
    RippleParams zeroCount = rippleOf(5, 2000, 0);
    zeroCount.period.periodMode = false;
    zeroCount.period.periodOrCount = 0;
    const Renderer a(none, 4, 3, 10000, background);
    const Renderer b(noLoop, 4, 3, 10000, background);
    for (const double phase : {0.0, 0.3, 0.7})
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(a.colourAt(x, y, phase), background);
                EXPECT_EQ(b.colourAt(x, y, phase), background);
            }
    // A count of 0 counts as one loop over the element: ripples are drawn.
    const Renderer c(zeroCount, 1, 1, 10000, background);
    EXPECT_NE(c.colourAt(0, 0, 0.05), background);
}

TEST(RippleRenderer, PayloadsThatDrawNothingLeaveTheBackground)
{
    const RGBData background = RGBData::fromRgb(90, 80, 70);
    RippleParams unknownType = rippleOf(3, 4000, 0);
    unknownType.rippleType = 9;
    RippleParams noSpeed = rippleOf(3, 4000, 1);
    noSpeed.speed = std::numeric_limits<float>::quiet_NaN();
    RippleParams noWidth = rippleOf(3, 4000, 0);
    noWidth.width = 0;
    noWidth.rippleType = 1;
    RippleParams noRing = noWidth;
    noRing.infinite = 0;
    RippleParams noLife = rippleOf(3, 0, 1);
    for (const RippleParams* payload : {&unknownType, &noSpeed, &noWidth, &noRing, &noLife}) {
        const Renderer renderer(*payload, 4, 3, 10000, background);
        for (const double phase : {0.05, 0.4, 0.8})
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(renderer.colourAt(x, y, phase), background);
    }
}

TEST(RippleIcon, ShowsTheFirstRipplesGrownOverTenSeconds)
{
    const QJsonArray icons = RendererCases::cases().value(QLatin1String("rippleIcons")).toArray();
    ASSERT_FALSE(icons.isEmpty());
    const QJsonObject wanted =
        RendererCases::expected().value(QLatin1String("rippleIcons")).toObject();
    for (const QJsonValue& value : icons) {
        const QString name = value.toObject().value(QLatin1String("case")).toString();
        const QJsonArray size = value.toObject().value(QLatin1String("size")).toArray();
        QJsonObject source;
        for (const QJsonValue& c : RendererCases::cases().value(QLatin1String("ripple")).toArray())
            if (c.toObject().value(QLatin1String("name")).toString() == name)
                source = c.toObject();
        const RippleParams payload = RendererCases::ripplePayload(source);
        const int width = size[0].toInt();
        const int height = size[1].toInt();
        const QImage image = RipplePreset::iconPixmap(payload, width, height).toImage();
        ASSERT_EQ(image.size(), QSize(width, height));
        const QJsonArray cells = wanted.value(name).toArray()[0].toArray();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const RGBData c = RendererCases::colourOf(cells[y * width + x].toArray());
                EXPECT_EQ(image.pixelColor(x, y).rgb(), QColor(c.red, c.green, c.blue).rgb())
                    << name.toStdString() << " " << x << ", " << y;
            }
    }
}

} // namespace ripple_preset_test
