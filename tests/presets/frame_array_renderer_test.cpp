// The frame-array renderers' shared rules: the frame count of one loop at 30 frames per second
// (worked by hand from the period pair), the icon painting order and its unpainted pixels, and
// the real draws of the seeded generator.
#include "programming/presets/frame_array_renderer.h"
#include "programming/presets/minimal_standard_engine.h"

#include <gtest/gtest.h>

#include <QColor>

#include <cstdint>
#include <vector>

namespace frame_array_renderer_test {

struct FrameCountCase
{
    bool isPeriod;
    std::uint32_t periodOrCount;
    std::int32_t durationMs;
    std::uint32_t frames;
};

class LoopFrameCount : public ::testing::TestWithParam<FrameCountCase>
{
};

TEST_P(LoopFrameCount, FollowsThePeriodPair)
{
    const FrameCountCase& c = GetParam();
    EXPECT_EQ(PresetTemplates::loopFrameCount(c.isPeriod, c.periodOrCount, c.durationMs), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopFrameCount,
    ::testing::Values(
        // 6000 hundredths x 30 / 100.
        FrameCountCase{true, 60000, 1000, 1800},
        // 1000 hundredths / 4 = 250 -> 75 frames.
        FrameCountCase{false, 4, 10000, 75},
        // 1000 / 3 = 333 -> 99 frames.
        FrameCountCase{false, 3, 10000, 99},
        // 3 hundredths: 0 frames; 4 hundredths: 1 frame.
        FrameCountCase{true, 30, 10000, 0}, FrameCountCase{true, 39, 10000, 0},
        FrameCountCase{true, 40, 10000, 1},
        // The duration does not matter for a period.
        FrameCountCase{true, 2000, 0, 60},
        // A count of 0 counts as 1: 1000 hundredths -> 300 frames.
        FrameCountCase{false, 0, 10000, 300},
        // A count beyond the duration and a negative duration give no frames.
        FrameCountCase{false, 2000, 10000, 0}, FrameCountCase{false, 1, -5000, 0},
        // The largest period: 429496729 hundredths -> 128849018 frames, no overflow.
        FrameCountCase{true, 0xFFFFFFFFu, 0, 128849018}));

// Encodes the pixel in the colour; cells of odd x + y are incomplete (no alpha marked).
class CoordinateRenderer final : public FrameArrayRenderer
{
public:
    std::uint32_t frameCount(std::int32_t) const override { return 1; }
    RGBData colourAt(std::int32_t x, std::int32_t y, double phase) const override
    {
        phases.push_back(phase);
        const std::uint8_t mask = (x + y) % 2 == 0 ? RGBData::AllChannels : 0x07;
        return RGBData(std::uint8_t(10 * x), std::uint8_t(20 * y), 7, 255, 128, mask);
    }
    mutable std::vector<double> phases;
};

TEST(RenderIconImage, PaintsCompleteColoursAndLeavesTheOthersBlack)
{
    CoordinateRenderer renderer;
    const QImage image = renderIconImage(5, 3, renderer);
    ASSERT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const QColor want = (x + y) % 2 == 0 ? QColor(10 * x, 20 * y, 7) : QColor(Qt::black);
            EXPECT_EQ(image.pixelColor(x, y), want) << x << ", " << y;
        }
    }
    ASSERT_EQ(renderer.phases.size(), 15u);
    for (const double phase : renderer.phases)
        EXPECT_EQ(phase, 0.0);
}

TEST(RenderIconImage, TheVariantPaintsAtItsPhase)
{
    CoordinateRenderer renderer;
    renderIconImage(2, 2, renderer, 0.375);
    ASSERT_EQ(renderer.phases.size(), 4u);
    for (const double phase : renderer.phases)
        EXPECT_EQ(phase, 0.375);
}

TEST(RenderIconImage, AnEmptySizeGivesAnEmptyImage)
{
    CoordinateRenderer renderer;
    EXPECT_TRUE(renderIconImage(0, 4, renderer).isNull());
    EXPECT_TRUE(renderIconImage(-3, 4, renderer).isNull());
    EXPECT_TRUE(renderer.phases.empty());
}

TEST(MinimalStandardEngineReal, ScalesTheStateOntoTheRange)
{
    PresetTemplates::MinimalStandardEngine engine(1);
    // States 48271 and 48271^2 mod (2^31 - 1) = 182605794.
    EXPECT_DOUBLE_EQ(engine.uniformReal(0.0, 1.0), 48270.0 / 2147483646.0);
    EXPECT_DOUBLE_EQ(engine.uniformReal(2.0, 4.0), 182605793.0 / 2147483646.0 * 2.0 + 2.0);
}

TEST(MinimalStandardEngineReal, AnEmptyOrEndlessRangeTakesNoStep)
{
    PresetTemplates::MinimalStandardEngine engine(1);
    EXPECT_EQ(engine.uniformReal(3.0, 3.0), 3.0);
    EXPECT_EQ(engine.uniformReal(5.0, 1.0), 5.0);
    EXPECT_EQ(engine.uniformReal(0.0, HUGE_VAL), 0.0);
    EXPECT_EQ(engine(), 48271u);
}

} // namespace frame_array_renderer_test
