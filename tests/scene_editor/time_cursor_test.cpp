// The time cursor's ordering of entries by type with its change signals, and the mapping of
// timeline milliseconds onto widget pixels.
#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/time_position_mapper.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using TimeType = TimeCursor::TimeType;

// Every signal in arrival order: "type" or "time" with the value carried (-1 for empty).
struct Signals
{
    explicit Signals(TimeCursor& cursor)
    {
        QObject::connect(&cursor, &TimeCursorAccess::timeTypeChanged,
                         [this](std::optional<int> t) { log.emplace_back('k', t ? *t : -1); });
        QObject::connect(
            &cursor, &TimeCursorAccess::timeChanged,
            [this](std::optional<std::int64_t> t) { log.emplace_back('t', t ? *t : -1); });
    }
    std::vector<std::pair<char, std::int64_t>> log;
};

using Log = std::vector<std::pair<char, std::int64_t>>;

TEST(TimeCursorTest, APointerTimeHidesTheMarkerAndClearingItShowsTheMarkerAgain)
{
    TimeCursor cursor;
    cursor.setTime(700, TimeType::Marker);
    Signals seen(cursor);

    cursor.setTime(300, TimeType::Pointer);
    EXPECT_EQ(seen.log, (Log{{'k', 0}, {'t', 300}}));
    EXPECT_EQ(cursor.time(), 300);
    EXPECT_EQ(cursor.timeType(), TimeType::Pointer);

    seen.log.clear();
    cursor.clearTime(TimeType::Pointer);
    EXPECT_EQ(seen.log, (Log{{'k', 2}, {'t', 700}}));
}

TEST(TimeCursorTest, EntriesBehindTheFirstChangeSilently)
{
    TimeCursor cursor;
    cursor.setTime(100, TimeType::Pointer);
    Signals seen(cursor);

    cursor.setTime(500, TimeType::Marker);
    cursor.setTime(600, TimeType::Marker);
    cursor.setTime(200, TimeType::Playback);
    cursor.clearTime(TimeType::Marker);
    cursor.clearTime(TimeType::Playback);
    EXPECT_TRUE(seen.log.empty());

    // The first entry's new time is announced once; the same time again is not.
    cursor.setTime(150, TimeType::Pointer);
    cursor.setTime(150, TimeType::Pointer);
    EXPECT_EQ(seen.log, (Log{{'t', 150}}));
}

TEST(TimeCursorTest, ClearingEverythingAnnouncesEmptyValuesOnce)
{
    TimeCursor cursor;
    Signals seen(cursor);
    cursor.clear();
    cursor.clearTime(TimeType::Pointer);
    EXPECT_TRUE(seen.log.empty());

    cursor.setTime(10, TimeType::Playback);
    cursor.setTime(20, TimeType::Marker);
    seen.log.clear();
    cursor.clear();
    EXPECT_EQ(seen.log, (Log{{'k', -1}, {'t', -1}}));
    EXPECT_FALSE(cursor.time());
    EXPECT_FALSE(cursor.timeType());
}

TEST(TimeCursorTest, TheSimulationKindsAreTheCursorTypes)
{
    TimeCursor cursor;
    TimeCursorAccess& access = cursor;
    access.setTime(TimeCursorAccess::Playback, 42);
    EXPECT_EQ(cursor.timeType(), TimeType::Playback);
    EXPECT_EQ(access.currentKind(), 1);
    EXPECT_EQ(access.currentTime(), 42);
}

TEST(TimePositionMapperTest, TimesRoundHalfUpOntoPixels)
{
    TimePositionMapper mapper;
    mapper.setTimeRange(0, 1000);
    mapper.setPosRange(0, 100);
    struct Case
    {
        std::int64_t time;
        int pos;
    };
    for (const Case& c : {Case{4, 0}, Case{5, 1}, Case{1000, 100}, Case{0, 0}, Case{-5, 0}})
        EXPECT_EQ(mapper.timeToPos(c.time), c.pos) << c.time;
    EXPECT_EQ(mapper.posToTime(1), 10);
    EXPECT_DOUBLE_EQ(mapper.pixelsPerMs(), 0.1);
}

TEST(TimePositionMapperTest, EmptyRangesGiveTheirStart)
{
    TimePositionMapper mapper;
    mapper.setTimeRange(200, 1200);
    mapper.setPosRange(50, 50);
    EXPECT_EQ(mapper.posToTime(80), 200);
    EXPECT_EQ(mapper.timeToPos(700), 50 + 0);

    mapper.setTimeRange(300, 300);
    mapper.setPosRange(0, 100);
    EXPECT_EQ(mapper.timeToPos(900), 0);
    EXPECT_DOUBLE_EQ(mapper.pixelsPerMs(), 0.0);
}

TEST(TimePositionMapperTest, RangesReportChangesAndClampInclusively)
{
    TimePositionMapper mapper;
    EXPECT_TRUE(mapper.setTimeRange(0, 500));
    EXPECT_FALSE(mapper.setTimeRange(0, 500));
    EXPECT_TRUE(mapper.setPosRange(0, 10));
    EXPECT_FALSE(mapper.setPosRange(0, 10));
    EXPECT_TRUE(mapper.containsTime(500));
    EXPECT_FALSE(mapper.containsTime(501));
    EXPECT_TRUE(mapper.containsPos(0));
    EXPECT_EQ(mapper.clampTime(-3), 0);
    EXPECT_EQ(mapper.clampPos(12), 10);
}

} // namespace
