#include "components/lx_engine/playback/element_skew.h"

#include "model/programming/timeline_el.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct PixelCase
{
    const char* name;
    std::int32_t kind;
    std::int32_t angle;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t column;
    std::uint32_t row;
    double e;
};

TEST(ElementSkewTest, PositionsOverTheGrid)
{
    const double edge = 1.0 / std::sqrt(2.0);
    const PixelCase cases[] = {
        {"wipe 0 col 0", ElementSkew::Wipe, 0, 4, 1, 0, 0, 0.0},
        {"wipe 0 col 1", ElementSkew::Wipe, 0, 4, 1, 1, 0, 1.0 / 3},
        {"wipe 0 col 2", ElementSkew::Wipe, 0, 4, 1, 2, 0, 2.0 / 3},
        {"wipe 0 col 3", ElementSkew::Wipe, 0, 4, 1, 3, 0, 1.0},
        {"wipe 90 top", ElementSkew::Wipe, 90, 1, 3, 0, 0, 0.0},
        {"wipe 90 middle", ElementSkew::Wipe, 90, 1, 3, 0, 1, 0.5},
        {"wipe 90 bottom", ElementSkew::Wipe, 90, 1, 3, 0, 2, 1.0},
        {"iris centre", ElementSkew::IrisOpen, 0, 3, 3, 1, 1, 0.0},
        {"iris edge", ElementSkew::IrisOpen, 0, 3, 3, 1, 0, edge},
        {"iris side", ElementSkew::IrisOpen, 0, 3, 3, 2, 1, edge},
        {"iris corner", ElementSkew::IrisOpen, 0, 3, 3, 2, 2, 1.0},
        {"iris close corner", ElementSkew::IrisClose, 0, 3, 3, 0, 0, 0.0},
        {"radial top-right", ElementSkew::RadialWipeCw, 0, 2, 2, 1, 0, 0.125},
        {"radial top-left", ElementSkew::RadialWipeCw, 0, 2, 2, 0, 0, 315.0 / 360},
        {"radial ccw top-right", ElementSkew::RadialWipeCcw, 0, 2, 2, 1, 0, 0.875},
        {"radial below centre", ElementSkew::RadialWipeCw, 0, 3, 3, 1, 2, 180.0 / 360},
        {"radial above centre", ElementSkew::RadialWipeCw, 0, 3, 3, 1, 0, 0.0},
        {"curtain open centre", ElementSkew::CurtainOpen, 0, 3, 1, 1, 0, 0.0},
        {"curtain open side", ElementSkew::CurtainOpen, 0, 3, 1, 0, 0, 1.0},
        {"curtain close side", ElementSkew::CurtainClose, 0, 3, 1, 2, 0, 0.0},
        // Without extent along the skew the position is 0, not an undefined quotient.
        {"iris 1x1", ElementSkew::IrisOpen, 0, 1, 1, 0, 0, 0.0},
        {"iris close 1x1", ElementSkew::IrisClose, 0, 1, 1, 0, 0, 0.0},
        {"wipe zero reach", ElementSkew::Wipe, 0, 1, 4, 0, 2, 0.0},
        {"curtain zero reach", ElementSkew::CurtainClose, 0, 1, 4, 0, 2, 0.0},
        {"radial centre", ElementSkew::RadialWipeCw, 0, 3, 3, 1, 1, 0.0},
        {"radial ccw centre", ElementSkew::RadialWipeCcw, 0, 3, 3, 1, 1, 0.0},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ElementSkew skew;
        skew.fromShape(c.kind, c.angle, 0, c.width, c.height);
        EXPECT_NEAR(skew.position(c.column, c.row), c.e, 1e-9);
    }
}

TEST(ElementSkewTest, SpreadSplitsTheTotalTime)
{
    ElementSkew skew;
    skew.fromShape(ElementSkew::Wipe, 0, 25, 4, 1);
    std::vector<std::int32_t> delays;
    for (std::uint32_t column = 0; column < 4; ++column) {
        std::int32_t fade = 1000;
        std::int32_t delay = 0;
        skew.skewPixel(column, 0, fade, delay);
        EXPECT_EQ(fade, 250);
        delays.push_back(delay);
    }
    EXPECT_EQ(delays, (std::vector<std::int32_t>{0, 250, 500, 750}));

    // Undefined positions start at once with the spread's share.
    skew.fromShape(ElementSkew::IrisOpen, 0, 50, 1, 1);
    std::int32_t fade = 1000;
    std::int32_t delay = 0;
    skew.skewPixel(0, 0, fade, delay);
    EXPECT_EQ(fade, 500);
    EXPECT_EQ(delay, 0);
}

TEST(ElementSkewTest, KindsWithoutASkewLeaveTheTimes)
{
    for (std::int32_t kind : {0, 8, -1}) {
        SCOPED_TRACE(kind);
        ElementSkew skew;
        skew.fromShape(kind, 0, 50, 4, 4);
        EXPECT_EQ(skew.kind, 0);
        std::int32_t fade = 1000;
        std::int32_t delay = 3;
        skew.skewPixel(1, 1, fade, delay);
        EXPECT_EQ(fade, 1000);
        EXPECT_EQ(delay, 3);
    }
}

TEST(ElementSkewTest, TimelineElementsChooseTheirDimension)
{
    TimelineEl twoD;
    twoD.setType(ElementSkew::first2DPresetType);
    twoD.skewType = ElementSkew::Wipe;
    twoD.skewDirection = (25 << 16) | 90; // angle 90, spread 25
    ElementSkew skew;
    skew.fromTimelineElement(twoD, 0, 1, 3);
    EXPECT_EQ(skew.kind, ElementSkew::Wipe);
    EXPECT_EQ(skew.spread, 25);
    EXPECT_NEAR(skew.position(0, 2), 1.0, 1e-9);

    // One dimension forwards to the programming's skew timing, shuffled orders included.
    TimelineEl oneD;
    oneD.setType(1);
    oneD.skewType = SkewSpread;
    oneD.skewDirection = SkewShuffled;
    oneD.skewSteps = 4;
    oneD.skewGroupSize = 1;
    skew.fromTimelineElement(oneD, 41, 4, ElementSkew::oneDimension);
    EXPECT_EQ(skew.kind, std::int32_t(SkewSpread));
    SkewStepOrder expected;
    makeShuffledStepOrder(expected, 4, 42, 4, 1);
    EXPECT_EQ(skew.order, expected);
    for (std::uint32_t index = 0; index < 4; ++index) {
        std::uint32_t time = 1000;
        std::uint32_t wantDelay = 0;
        computeSkewTiming(SkewSpread, SkewShuffled, time, wantDelay, index, 4, expected, 4, 1);
        std::int32_t fade = 1000;
        std::int32_t delay = 0;
        skew.skewElement(index, fade, delay);
        EXPECT_EQ(fade, std::int32_t(time));
        EXPECT_EQ(delay, std::int32_t(wantDelay));
    }
}

} // namespace
