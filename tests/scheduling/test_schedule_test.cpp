// Test schedules: an invalid time kept as midnight, the Yearly conversion of records up to
// version 684, the stored form (the time, then the tagged pattern) and its round trip.
#include "support/stream_bytes.h"

#include "scheduling/test_schedule.h"

#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <QTime>

#include <gtest/gtest.h>

#include <memory>

using Scheduling::RecurrencePattern;
using Scheduling::RecurrenceType;
using namespace StreamBytes;

TEST(TestScheduleTest, InvalidTimesAreKeptAsMidnight)
{
    EXPECT_EQ(TestSchedule().time(), QTime(0, 0));
    TestSchedule schedule{QTime(), RecurrencePattern()};
    EXPECT_EQ(schedule.time(), QTime(0, 0));
    schedule.setTime(QTime(25, 0));
    EXPECT_EQ(schedule.time(), QTime(0, 0));
    schedule.setTime(QTime(3, 30));
    EXPECT_EQ(schedule.time(), QTime(3, 30));

    // A stored invalid time (all bits set) reads as midnight.
    const QByteArray bytes = Bytes().u32(0xFFFFFFFFu).u16(652).u8(0).u16(1).bytes();
    TestSchedule read(QTime(8, 0), RecurrencePattern());
    ASSERT_TRUE(readBinary(bytes, currentVersion, [&](InStream& in) { read.read(in); }));
    EXPECT_TRUE(read.time().isValid());
    EXPECT_EQ(read.time(), QTime(0, 0));
}

TEST(TestScheduleTest, YearlyBecomesYearlyOnDateOfMonthsUpToVersion684)
{
    const QTime at(22, 15, 5);
    // Before 685 the Yearly pattern stores no interval; from 685 it does.
    const QByteArray old = Bytes().value(at).u16(652).u8(5).bytes();
    const QByteArray current = Bytes().value(at).u16(652).u8(5).u16(1).bytes();
    struct Case
    {
        const QByteArray& bytes;
        quint16 version;
        RecurrenceType type;
    };
    const Case cases[] = {{old, 600, RecurrenceType::YearlyOnDateOfMonths},
                          {old, 684, RecurrenceType::YearlyOnDateOfMonths},
                          {current, 700, RecurrenceType::Yearly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TestSchedule schedule;
        ASSERT_TRUE(readBinary(c.bytes, c.version, [&](InStream& in) { schedule.read(in); }));
        EXPECT_EQ(schedule.time(), at);
        EXPECT_EQ(schedule.pattern().type(), c.type);
        EXPECT_EQ(schedule.pattern().getInterval(), 1);
    }
}

TEST(TestScheduleTest, StoredFormAndRoundTrip)
{
    RecurrencePattern weekly;
    weekly.makeWeekly(0x1F);
    const TestSchedule schedule(QTime(6, 45, 30, 250), weekly);
    const QByteArray expected =
        Bytes().u16(653).value(QTime(6, 45, 30, 250)).u16(652).u8(2).u16(1).u8(0x1F).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, schedule); }), expected);
    TestSchedule copy;
    ASSERT_TRUE(
        readBinary(expected, currentVersion, [&](InStream& in) { Archive::readValue(in, copy); }));
    EXPECT_EQ(copy, schedule);
    EXPECT_NE(copy, TestSchedule());

    std::unique_ptr<TestSchedule> made(static_cast<TestSchedule*>(Archive::Registry::create(653)));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, TestSchedule());
}

TEST(TestScheduleTest, MissingPatternTagIsRefused)
{
    const QByteArray bytes = Bytes().value(QTime(1, 0)).u16(364).u8(0).bytes();
    TestSchedule schedule;
    EXPECT_THROW(readBinary(bytes, currentVersion, [&](InStream& in) { schedule.read(in); }),
                 std::runtime_error);
}
