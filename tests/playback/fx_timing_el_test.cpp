#include "components/lx_engine/playback/fx_timing_el.h"

#include "model/programming/lkel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int full = 0x10000;

// A look element with an effect of the given period, active length and shots.
Lkel effectElement(std::int32_t period, std::int32_t active, std::uint8_t shots, std::uint8_t flags,
                   LkelType type = LKEL_LEVEL)
{
    Lkel e;
    e.setType(type);
    e.setFxTiming(period, 0, active);
    e.setFxNshots(shots);
    e.setFxFlags(flags);
    return e;
}

class FxTimingTest : public ::testing::Test
{
protected:
    // The positions at the given elapsed times, in order.
    std::vector<int> positions(const std::vector<std::int32_t>& times)
    {
        std::vector<int> out;
        for (std::int32_t t : times) {
            timer.elapsed = t;
            out.push_back(timing.fxPosition());
        }
        return out;
    }

    FxTimer timer;
    FxTimingEl<FxTimer> timing{&timer};
};

TEST_F(FxTimingTest, PeriodZeroBecomesOneAndLengthZeroRunsTheWholePeriod)
{
    timing.setFxTiming(effectElement(0, 0, 0, 0), 0, 0);
    EXPECT_EQ(timing.getFxPeriod(), 1);
    EXPECT_EQ(timing.activeFraction, full);
    timing.setFxTiming(effectElement(400, 0, 0, 0), 400, 0);
    EXPECT_EQ(timing.activeFraction, full);
    EXPECT_EQ(timing.getFxActive(), 400);
}

TEST_F(FxTimingTest, OffsetIsThePhaseLessTheLooksOffset)
{
    Lkel e;
    e.setFxTiming(400, 100, 400);
    timing.setFxTiming(e, 400, 150);
    EXPECT_EQ(timing.getFxOffset(), 350); // (100 + 400 - 150) mod 400
    timing.setFxTiming(e, 400, 1300);
    EXPECT_EQ(timing.getFxOffset(), 0); // (100 + 400 - 100) mod 400
}

TEST_F(FxTimingTest, PlainAndReversedCycles)
{
    timing.setFxTiming(effectElement(400, 400, 0, 0), 400, 0);
    EXPECT_EQ(positions({0, 100, 200, 399, 400, 500}),
              (std::vector<int>{0, 0x4000, 0x8000, 0xFF5C, 0, 0x4000}));
    timing.setFxTiming(effectElement(400, 400, 0, 0x02), 400, 0);
    EXPECT_EQ(positions({0, 100, 200}), (std::vector<int>{full, 0xC000, 0x8000}));
}

TEST_F(FxTimingTest, ThreeShotsRunThreeCyclesThenStayAtTheEnd)
{
    timing.setFxTiming(effectElement(100, 100, 3, 0), 100, 0);
    EXPECT_EQ(timing.getFxNshots(), 3);
    EXPECT_EQ(positions({0, 50, 100, 150, 200, 250, 300, 350, 400}),
              (std::vector<int>{0, 0x8000, 0, 0x8000, 0, 0x8000, full, full, full}));
    EXPECT_EQ(timing.getFxNshots(), 0);

    // A new element starts its cycle detection afresh.
    timing.lastHalf = 0;
    timing.setFxTiming(effectElement(100, 100, 1, 0x02), 100, 0);
    EXPECT_EQ(positions({0, 50, 100, 150}), (std::vector<int>{full, 0x8000, 0, 0}));
}

TEST_F(FxTimingTest, BounceAlternatesAndReverseFlagStartsBackwards)
{
    timing.setFxTiming(effectElement(100, 100, 0, 0x04), 100, 0);
    EXPECT_EQ(positions({0, 25, 100, 125, 200, 225}),
              (std::vector<int>{0, 0x4000, full, 0xC000, 0, 0x4000}));
    timing.lastHalf = 0; // a new element
    timing.setFxTiming(effectElement(100, 100, 0, 0x06), 100, 0);
    EXPECT_EQ(timing.direction, 1);
    EXPECT_EQ(positions({0, 25, 100, 125}), (std::vector<int>{full, 0xC000, 0, 0x4000}));
}

TEST_F(FxTimingTest, QuarterActivePartRunsFourTimesAsFastThenHolds)
{
    timing.setFxTiming(effectElement(400, 100, 0, 0), 400, 0);
    EXPECT_EQ(timing.activeFraction, 0x4000);
    EXPECT_EQ(positions({0, 50, 99, 100, 300, 400}),
              (std::vector<int>{0, 0x8000, 0xFD70, full, full, 0}));

    // Flag bit 3: holds at 0 for the first three quarters and runs during the last.
    timing.setFxTiming(effectElement(400, 100, 0, 0x08), 400, 0);
    EXPECT_EQ(positions({0, 200, 300, 350, 399}), (std::vector<int>{0, 0, 0, 0x8000, 0xFD70}));
}

TEST_F(FxTimingTest, TextElementsCountPassesInDirection)
{
    timing.setFxTiming(effectElement(100, 100, 0, 0x02, LKEL_TEXT), 100, 0);
    EXPECT_EQ(timing.direction, 0);
    EXPECT_EQ(positions({0, 50, 100, 150, 200}),
              (std::vector<int>{full, 0x8000, full, 0x8000, full}));
    EXPECT_EQ(timing.direction, 2);
}

TEST_F(FxTimingTest, VideoTimingBounceIgnoresReverse)
{
    for (bool reverse : {false, true}) {
        FxTimer videoTimer;
        FxTimingEl<FxTimer> video{&videoTimer};
        video.setVideoFxTiming(100, reverse, true);
        std::vector<int> seen;
        for (std::int32_t t : {0, 25, 100, 125}) {
            videoTimer.elapsed = t;
            seen.push_back(video.fxPosition());
        }
        EXPECT_EQ(seen, (std::vector<int>{0, 0x4000, full, 0xC000})) << reverse;
    }
    timing.setVideoFxTiming(0, true, false);
    EXPECT_EQ(timing.getFxPeriod(), 1);
    timing.setVideoFxTiming(100, true, false);
    EXPECT_EQ(positions({25}), (std::vector<int>{0xC000}));
}

TEST_F(FxTimingTest, AnOverlongPeriodOfACorruptRecordStaysUsable)
{
    Lkel e = effectElement(0, 0, 0, 0);
    e.setFxPeriodMantissa(4095);
    e.setTimeScale(7);
    timing.setFxTiming(e, std::int32_t(e.getFxPeriod()), -7);
    EXPECT_GE(timing.getFxPeriod(), 1);
    for (std::int32_t t : {0, 1000, -1000, 0x7FFFFFFF}) {
        timer.elapsed = t;
        const int position = timing.fxPosition();
        EXPECT_GE(position, 0);
        EXPECT_LE(position, full);
    }
}

// Looks give many elements the same effect in a row, and the timing of one is kept for the
// next with the same inputs: an element that differs in any input gets its own timing.
TEST_F(FxTimingTest, EachElementGetsTheTimingOfItsOwnInputs)
{
    const Lkel base = effectElement(400, 100, 0, 0);
    struct Case
    {
        const char* name;
        Lkel element;
        int periodForActive;
        int fxOffset;
    };
    std::vector<Case> cases;
    const auto variant = [&](const char* name, auto change, int periodForActive = 400,
                             int fxOffset = 0) {
        Lkel e = base;
        change(e);
        cases.push_back({name, e, periodForActive, fxOffset});
    };
    variant("style", [](Lkel& e) { e.setFxStyle(3); });
    variant("shots", [](Lkel& e) { e.setFxNshots(2); });
    variant("reverse", [](Lkel& e) { e.setFxFlags(0x02); });
    variant("times", [](Lkel& e) { e.setFxTiming(800, 50, 200); });
    variant("kind", [](Lkel& e) { e.setType(LKEL_TEXT); });
    variant(
        "active base", [](Lkel&) {}, 200);
    variant(
        "look offset", [](Lkel&) {}, 400, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timing.setFxTiming(base, 400, 0);
        ASSERT_EQ(timing.activeFraction, 0x4000);
        timing.setFxTiming(c.element, c.periodForActive, c.fxOffset);
        const std::int32_t period = std::int32_t(c.element.getFxPeriod());
        EXPECT_EQ(timing.getFxPeriod(), period);
        EXPECT_EQ(timing.getFxOffset(),
                  (std::int32_t(c.element.getFxOffset()) + period - c.fxOffset % period) % period);
        EXPECT_EQ(timing.activeFraction,
                  std::int32_t((std::int64_t(c.element.getFxActive()) << 16) / c.periodForActive));
        EXPECT_EQ(timing.getFxNshots(), c.element.getFxNshots());
        EXPECT_EQ(timing.getFxStyle(), c.element.getFxStyle());
    }
    // The reversed element runs backwards, the element before it forwards.
    timing.setFxTiming(base, 400, 0);
    const int forwards = positions({10}).front();
    timing.setFxTiming(cases[2].element, 400, 0);
    EXPECT_EQ(positions({10}).front(), full - forwards);
}

TEST(FxTimingWithoutTimer, NoTimerGivesPositionZero)
{
    FxTimingEl<VideoTimer> timing{nullptr};
    timing.setVideoFxTiming(100, false, false);
    EXPECT_EQ(timing.fxPosition(), 0);
}

} // namespace
