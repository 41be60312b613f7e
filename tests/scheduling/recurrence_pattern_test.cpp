// Recurrence patterns: the type change rule, makers and validity, equality, and the stored
// record (code 652) of every type at the current version and before version 685.
#include "support/stream_bytes.h"

#include "scheduling/event/recurrence_pattern.h"

#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using Scheduling::RecurrencePattern;
using Scheduling::RecurrenceType;
using namespace StreamBytes;

TEST(RecurrencePatternTest, SettingTheTypeClearsDataOnlyOnAChange)
{
    RecurrencePattern pattern;
    EXPECT_EQ(pattern.type(), RecurrenceType::None);
    EXPECT_EQ(pattern.getInterval(), 1);
    EXPECT_TRUE(pattern.isValid());
    EXPECT_FALSE(pattern.isRecurring());

    pattern.makeYearlyOnDateOfMonths(0x0003, 12, 3);
    pattern.setType(RecurrenceType::YearlyOnDateOfMonths);
    EXPECT_EQ(pattern.getDateOfMonths(), 0x0003u | 12u << 16);
    EXPECT_EQ(pattern.getInterval(), 3);

    pattern.setType(RecurrenceType::Weekly);
    EXPECT_EQ(pattern.getInterval(), 1);
    EXPECT_EQ(pattern.getWeeklyDays(), 0);
    EXPECT_EQ(pattern.getDateOfMonths(), 0u);
    EXPECT_FALSE(pattern.isValid()); // a weekly pattern needs days
}

TEST(RecurrencePatternTest, MakersGettersAndValidity)
{
    RecurrencePattern monthly;
    monthly.makeMonthlyOnDate(31);
    EXPECT_EQ(monthly.getDayOfMonth(), 31);
    EXPECT_TRUE(monthly.isValid());
    monthly.makeMonthlyOnDate(32);
    EXPECT_EQ(monthly.getDayOfMonth(), 0);
    EXPECT_FALSE(monthly.isValid());

    RecurrencePattern byWeek;
    byWeek.makeMonthlyOnWeekDay(16, 0x10); // last Friday
    EXPECT_EQ(byWeek.getMonthlyWeekDays(), 0x1010);
    EXPECT_EQ(byWeek.getDayFlags(), 0x10);
    EXPECT_EQ(byWeek.getWeekFlags(), 16);
    EXPECT_EQ(byWeek.getWeeklyDays(), 0); // another type

    RecurrencePattern yearly;
    yearly.makeYearlyOnWeekDaysOfMonths(0x0801, 0x01, 0x02, 2);
    EXPECT_EQ(yearly.getWeekDaysOfMonths(), 0x0801u | 0x01u << 16 | 0x02u << 24);
    EXPECT_TRUE(yearly.isValid());

    RecurrencePattern daily;
    daily.makeDaily(0);
    EXPECT_FALSE(daily.isValid());
    daily.makeDaily(4);
    EXPECT_TRUE(daily.isValid());
    EXPECT_EQ(daily.getInterval(), 4);

    RecurrencePattern weekly;
    weekly.makeWeekly(0x05);
    weekly.setWeeklyDays(0x06);
    EXPECT_EQ(weekly.getWeeklyDays(), 0x06);
    EXPECT_EQ(weekly.getDayFlags(), 0x06);
}

TEST(RecurrencePatternTest, EqualityComparesTypeIntervalAndData)
{
    RecurrencePattern a;
    a.makeWeekly(0x03);
    RecurrencePattern b;
    b.makeWeekly(0x03);
    EXPECT_EQ(a, b);
    b.makeWeekly(0x07);
    EXPECT_NE(a, b);
    RecurrencePattern c;
    c.makeDaily(1);
    RecurrencePattern d;
    d.makeDaily(2);
    EXPECT_NE(c, d);
}

namespace {

RecurrencePattern recurrenceCasePattern(int which)
{
    RecurrencePattern p;
    switch (which) {
    case 0:
        break;
    case 1:
        p.makeDaily(3);
        break;
    case 2:
        p.makeWeekly(0x41);
        break;
    case 3:
        p.makeMonthlyOnWeekDay(0x11, 0x10);
        break;
    case 4:
        p.makeMonthlyOnDate(15);
        break;
    case 5:
        p.makeYearly();
        break;
    case 6:
        p.makeYearlyOnDateOfMonths(0x0880, 29, 2);
        break;
    default:
        p.makeYearlyOnWeekDaysOfMonths(0x0FFF, 0x7F, 0x1F, 5);
        break;
    }
    return p;
}

} // namespace

TEST(RecurrencePatternTest, CurrentRecordOfEveryTypeByteForByte)
{
    const QByteArray bodies[] = {
        Bytes().u8(0).u16(1).bytes(),
        Bytes().u8(1).u16(3).bytes(),
        Bytes().u8(2).u16(1).u8(0x41).bytes(),
        Bytes().u8(3).u16(1).u8(0x10).u8(0x11).bytes(),
        Bytes().u8(4).u16(1).u8(15).bytes(),
        Bytes().u8(5).u16(1).bytes(),
        Bytes().u8(6).u16(2).u16(0x0880).u8(29).bytes(),
        Bytes().u8(7).u16(5).u16(0x0FFF).u8(0x7F).u8(0x1F).bytes(),
    };
    for (int which = 0; which < 8; ++which) {
        SCOPED_TRACE(which);
        const RecurrencePattern pattern = recurrenceCasePattern(which);
        const QByteArray expected = Bytes().u16(652).bytes() + bodies[which];
        EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, pattern); }), expected);
        RecurrencePattern copy;
        copy.makeDaily(9);
        EXPECT_TRUE(readBinary(expected, currentVersion,
                               [&](InStream& in) { Archive::readValue(in, copy); }));
        EXPECT_EQ(copy, pattern);
    }
}

TEST(RecurrencePatternTest, RecordsBeforeVersion685HaveNoInterval)
{
    struct OldCase
    {
        QByteArray body;
        quint16 version;
        RecurrenceType type;
        std::uint16_t interval;
        std::uint32_t data;
    };
    const OldCase cases[] = {
        // Only a daily pattern carries an interval, 0 reading as 1.
        {Bytes().u8(1).u16(4).bytes(), 684, RecurrenceType::Daily, 4, 0},
        {Bytes().u8(1).u16(0).bytes(), 600, RecurrenceType::Daily, 1, 0},
        {Bytes().u8(2).u8(0x05).bytes(), 600, RecurrenceType::Weekly, 1, 0x05},
        {Bytes().u8(4).u8(40).bytes(), 600, RecurrenceType::MonthlyOnDate, 1, 0},
        {Bytes().u8(6).u16(0x0004).u8(3).bytes(), 684, RecurrenceType::YearlyOnDateOfMonths, 1,
         0x0004u | 3u << 16},
        // From 685 a stored interval of 0 stays.
        {Bytes().u8(1).u16(0).bytes(), 685, RecurrenceType::Daily, 0, 0},
    };
    for (const OldCase& c : cases) {
        SCOPED_TRACE(c.version);
        RecurrencePattern pattern;
        ASSERT_TRUE(readBinary(c.body, c.version, [&](InStream& in) { pattern.read(in); }));
        EXPECT_EQ(pattern.type(), c.type);
        EXPECT_EQ(pattern.getInterval(), c.interval);
        const std::uint32_t data = c.type == RecurrenceType::Weekly ? pattern.getWeeklyDays()
                                   : c.type == RecurrenceType::YearlyOnDateOfMonths
                                       ? pattern.getDateOfMonths()
                                       : pattern.getDayOfMonth();
        EXPECT_EQ(data, c.data);
    }
}

TEST(RecurrencePatternTest, ShortRecordIsRefusedAndFactoryMakesTheDefault)
{
    RecurrencePattern pattern;
    const QByteArray shortBody = Bytes().u8(7).u16(1).u16(3).bytes();
    EXPECT_THROW(readBinary(shortBody, currentVersion, [&](InStream& in) { pattern.read(in); }),
                 std::runtime_error);

    std::unique_ptr<RecurrencePattern> made(
        static_cast<RecurrencePattern*>(Archive::Registry::create(652)));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, RecurrencePattern());
}
