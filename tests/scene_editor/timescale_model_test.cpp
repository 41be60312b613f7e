// The visible range of the timeline views: the minimum span, the limits of the length and of
// zero, zooming around a centre, and the grid the editors snap to.
#include "widgets/scene/timeline/timescale_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Range = std::pair<std::int64_t, std::int64_t>;

// The ranges announced by scaleChanged.
struct Announcements
{
    explicit Announcements(TimescaleModel& model)
    {
        QObject::connect(&model, &TimescaleModel::scaleChanged,
                         [this](std::chrono::milliseconds start, std::chrono::milliseconds end) {
                             ranges.emplace_back(start.count(), end.count());
                         });
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
};

Range rangeOf(const TimescaleModel& model)
{
    return {model.visibleStart(), model.visibleEnd()};
}

TimescaleModel& withView(TimescaleModel& model, std::int64_t length, std::int64_t start,
                         std::int64_t end)
{
    model.setLength(length);
    model.setVisibleRange(start, end);
    return model;
}

TEST(TimescaleModelTest, ATimelineShorterThanTheMinimumSpanShowsTheSpan)
{
    TimescaleModel model;
    model.setLength(500);
    Announcements changes(model);
    model.setVisibleRange(0, 500);
    EXPECT_EQ(rangeOf(model), Range(0, 1000));
    EXPECT_EQ(changes.ranges, (std::vector<Range>{{0, 1000}}));
    model.setVisibleRange(0, 500);
    EXPECT_EQ(changes.ranges.size(), 1u);
}

struct ZoomCase
{
    std::int64_t centre;
    int power;
    Range from;
    Range to;
};

class TimescaleZoomTest : public ::testing::TestWithParam<ZoomCase>
{
};

TEST_P(TimescaleZoomTest, ZoomKeepsTheCentreWithinTheLimits)
{
    const ZoomCase& c = GetParam();
    TimescaleModel model;
    withView(model, 10000, c.from.first, c.from.second);
    ASSERT_EQ(rangeOf(model), c.from);
    model.zoom(c.centre, c.power);
    EXPECT_EQ(rangeOf(model), c.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimescaleZoomTest,
                         ::testing::Values(ZoomCase{2500, 1, {2000, 3000}, {1950, 3050}},
                                           ZoomCase{500, 1, {0, 1000}, {0, 1050}},
                                           ZoomCase{2500, -1, {2000, 3000}, {2000, 3000}},
                                           ZoomCase{5000, -1, {0, 10000}, {454, 9545}},
                                           ZoomCase{9900, 1, {9000, 10000}, {8910, 10000}}));

TEST(TimescaleModelTest, AShorterLengthPullsTheViewIn)
{
    TimescaleModel model;
    withView(model, 60000, 20000, 30000);
    Announcements changes(model);
    model.setLength(0);
    EXPECT_EQ(changes.ranges, (std::vector<Range>{{0, 0}}));
}

TEST(TimescaleModelTest, ScrollingKeepsTheSpanInsideTheTimeline)
{
    TimescaleModel model;
    withView(model, 10000, 2000, 4000);
    model.scrollTo(-500);
    EXPECT_EQ(rangeOf(model), Range(0, 2000));
    model.scrollTo(20000);
    EXPECT_EQ(rangeOf(model), Range(8000, 10000));
    EXPECT_TRUE(model.isVisible(10000));
    EXPECT_FALSE(model.isVisible(7999));
}

struct GridCase
{
    std::int64_t time;
    double pixelsPerMs;
    std::int64_t rounded;
};

class TimeGridTest : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(TimeGridTest, TimesRoundToTheGridOfTheScale)
{
    const GridCase& c = GetParam();
    EXPECT_EQ(roundToTimeGrid(c.time, c.pixelsPerMs), c.rounded);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeGridTest,
                         ::testing::Values(GridCase{1234, 0.01, 1000}, GridCase{1250, 0.01, 1500},
                                           GridCase{-1250, 0.01, -1500},
                                           GridCase{1499, 0.004, 1000}, GridCase{1500, 0.004, 2000},
                                           GridCase{12, 1.0, 10}, GridCase{13, 1.0, 15}));

} // namespace
