// Grid steps for zooms, frame rates and tempos, the step caches, and the snapping of times, with
// the expected values worked out by hand from the step series, frame tables and note lengths.
#include "appengine/grid_step_cache.h"
#include "appengine/time_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TimeGridTest {

struct ScaleCase
{
    double scale;
    double step;
};

TEST(MillisecondGridTest, ShortestStepOfTheSeriesThatIsFourPixelsWide)
{
    const ScaleCase cases[] = {
        {0.1, 50},     {1, 5},          {10, 2.5},  {0.004, 1000},
        {0.002, 2500}, {0.0001, 50000}, {0.25, 25}, // 10 ms is only 2.5 px, 25 ms is 6.25 px
    };
    for (const ScaleCase& c : cases) {
        MillisecondGrid grid;
        EXPECT_DOUBLE_EQ(grid.step(c.scale), c.step) << c.scale;
    }
}

struct FrameCase
{
    std::uint8_t rate;
    double scale;
    double step;
};

TEST(FrameGridTest, WholeFrameStepsOfTheRateTableElseMilliseconds)
{
    const FrameCase cases[] = {
        {25, 0.1, 200.0},        // 5 frames
        {24, 0.1, 2000.0 / 24},  // 2 frames
        {30, 0.05, 5000.0 / 30}, // 5 frames
        {24, 0.5, 1000.0 / 24},  // 1 frame
        {25, 0.02, 250.0},       // 7 frames exceed the table
        {29, 0.5, 10.0},         // no table for 29
        {30, 0.005, 1000.0},     // 30 frames exceed the table
    };
    for (const FrameCase& c : cases) {
        FrameGrid grid;
        grid.setFramesPerSecond(c.rate);
        EXPECT_DOUBLE_EQ(grid.step(c.scale), c.step) << int(c.rate) << " @ " << c.scale;
    }
}

struct MusicalCase
{
    std::uint16_t tempo;
    TimeSignature signature;
    double scale;
    double step;
};

TEST(MusicalGridTest, EighthSubdivisionsOrBeatsBarsAndDoubledBars)
{
    const MusicalCase cases[] = {
        {120, {4, 4}, 0.1, 125},   {120, {4, 4}, 0.05, 250},    {120, {4, 4}, 0.03, 500},
        {120, {4, 4}, 0.01, 2000}, {120, {4, 4}, 0.001, 16000}, {120, {7, 8}, 0.03, 1750},
        {120, {6, 8}, 0.01, 1500}, {120, {3, 4}, 0.02, 500},    {90, {12, 8}, 0.005, 4000},
        {60, {4, 4}, 1, 125},      {1000, {4, 4}, 10, 15},      {2000, {4, 4}, 10, 15},
        {0, {4, 4}, 1, 0},
    };
    for (const MusicalCase& c : cases) {
        MusicalGrid grid;
        grid.setTempo(c.tempo);
        grid.setTimeSignature(c.signature);
        EXPECT_DOUBLE_EQ(grid.step(c.scale), c.step)
            << c.tempo << " " << int(c.signature.numerator) << "/" << int(c.signature.denominator)
            << " @ " << c.scale;
    }
}

TEST(MusicalGridTest, StepMultiplierCandidatesPerSignature)
{
    // With a unit of 1 px the first candidate reaching the width is the answer.
    struct Case
    {
        TimeSignature signature;
        std::uint32_t minWidth;
        std::uint64_t multiplier;
    };
    const Case cases[] = {
        {{4, 4}, 2, 2},   {{4, 4}, 3, 8},    {{4, 4}, 9, 16},  {{4, 4}, 17, 32}, {{3, 4}, 3, 6},
        {{3, 4}, 7, 12},  {{5, 4}, 3, 10},   {{5, 4}, 11, 20}, {{6, 8}, 2, 3},   {{6, 8}, 4, 6},
        {{12, 8}, 4, 12}, {{12, 8}, 13, 24}, {{7, 8}, 2, 7},   {{7, 8}, 8, 14},  {{4, 4}, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepMultiplier(timeSignatureInfo(c.signature), c.minWidth, 1.0), c.multiplier)
            << int(c.signature.numerator) << "/" << int(c.signature.denominator) << " "
            << c.minWidth;
}

TEST(TimeGridCacheTest, SameScaleIsAnsweredFromTheCache)
{
    MillisecondGrid grid;
    EXPECT_DOUBLE_EQ(grid.step(1), 5);
    // A planted value shows that the second call does not compute.
    grid.cachedStep = 123.0;
    EXPECT_DOUBLE_EQ(grid.step(1), 123.0);
    EXPECT_DOUBLE_EQ(grid.step(10), 2.5);
    EXPECT_DOUBLE_EQ(grid.scale, 10);
}

TEST(TimeGridCacheTest, SettersEmptyTheCacheEvenForAnEqualValue)
{
    FrameGrid frames;
    frames.setFramesPerSecond(25);
    EXPECT_DOUBLE_EQ(frames.step(0.1), 200);
    frames.cachedStep = 1.0;
    frames.setFramesPerSecond(25);
    EXPECT_FALSE(frames.cachedStep.has_value());
    EXPECT_DOUBLE_EQ(frames.step(0.1), 200);

    MusicalGrid music;
    EXPECT_DOUBLE_EQ(music.step(0.1), 125);
    music.cachedStep = 1.0;
    music.setTempo(music.tempo);
    EXPECT_DOUBLE_EQ(music.step(0.1), 125);
    music.cachedStep = 1.0;
    music.setTimeSignature(music.timeSignature);
    EXPECT_DOUBLE_EQ(music.step(0.1), 125);
    EXPECT_DOUBLE_EQ(music.scale, 0.1);
}

TEST(TimeGridCacheTest, SettingTheRateLeavesTheFallbackCache)
{
    FrameGrid grid;
    grid.setFramesPerSecond(29);
    EXPECT_DOUBLE_EQ(grid.step(0.5), 10);
    ASSERT_TRUE(grid.fallback.cachedStep.has_value());
    grid.setFramesPerSecond(29);
    EXPECT_TRUE(grid.fallback.cachedStep.has_value());
}

TEST(TimeGridTest, ScalesOutsideTheDomainGiveNoStepAndLeaveTimesAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double scale : {0.0, -1.0, nan}) {
        TimeGrid ms{MillisecondGrid()};
        EXPECT_EQ(ms.step(scale), 0.0) << scale;
        EXPECT_EQ(ms.snap(1234, scale), 1234) << scale;
        FrameGrid frames;
        frames.setFramesPerSecond(25);
        TimeGrid frameGrid{frames};
        EXPECT_EQ(frameGrid.step(scale), 0.0) << scale;
        TimeGrid music{MusicalGrid()};
        EXPECT_EQ(music.snap(1234, scale), 1234) << scale;
    }
    // A scale that is not a number never matches the cache, but still gives no step.
    MillisecondGrid grid;
    EXPECT_EQ(grid.step(nan), 0.0);
    EXPECT_EQ(grid.step(nan), 0.0);
}

TEST(TimeGridTest, SnapToStepRoundsHalvesAwayFromZero)
{
    struct Case
    {
        std::int64_t time;
        double step;
        std::int64_t snapped;
    };
    const Case cases[] = {
        {125, 50, 150},
        {-90, 62.5, -62},
        {1234, 2.5, 1235},
        {-125, 50, -150},
        {0, 41.5, 0},
        {1234, 0, 1234},
        {1234, std::numeric_limits<double>::infinity(), 1234},
        {std::numeric_limits<std::int64_t>::max(), 1e-300,
         std::numeric_limits<std::int64_t>::max()},
        {std::numeric_limits<std::int64_t>::max(), 1e300, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapToStep(c.time, c.step), c.snapped) << c.time << " / " << c.step;
}

TEST(TimeGridTest, FrameAndMusicalResolution)
{
    struct FrameSnap
    {
        std::uint8_t rate;
        std::int64_t time;
        std::int64_t snapped;
    };
    const FrameSnap frames[] = {
        {24, 1021, 1041}, {24, 1000, 1000}, {25, 1030, 1040}, {25, -50, 0},
        {30, 16, 0},      {30, 17, 33},     {0, 1234, 1234},
    };
    for (const FrameSnap& c : frames) {
        FrameGrid grid;
        grid.setFramesPerSecond(c.rate);
        EXPECT_EQ(grid.snap(c.time), c.snapped) << int(c.rate) << " " << c.time;
        EXPECT_EQ(TimeGrid{grid}.snapToResolution(c.time), c.snapped);
    }
    MusicalGrid music;
    music.setTempo(120);
    EXPECT_EQ(music.snap(100), 125);
    EXPECT_EQ(music.snap(90), 62);
    music.setTempo(0);
    EXPECT_EQ(music.snap(90), 90);
    EXPECT_EQ(TimeGrid{music}.snapToResolution(77), 77);
    EXPECT_EQ(TimeGrid{}.snapToResolution(77), 77);
    EXPECT_EQ(TimeGrid{MillisecondGrid()}.snapToResolution(77), 77);
}

TEST(TimeGridTest, DispatchesOnTheKindHeld)
{
    TimeGrid none;
    EXPECT_EQ(none.step(1), 0.0);
    EXPECT_EQ(none.snap(1234, 1), 1234);
    TimeGrid ms{MillisecondGrid()};
    EXPECT_EQ(ms.snap(1234, 1), 1235);
    MusicalGrid silent;
    silent.setTempo(0);
    TimeGrid music{silent};
    EXPECT_EQ(music.snap(1234, 1), 1234);
}

} // namespace TimeGridTest
