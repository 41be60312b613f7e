// Recurrence rules: the editing rules of patterns and ends, the date-flag helpers and names,
// which dates a pattern matches and the stepping to the n-th occurrence (hand-worked dates and a
// day-by-day walk over the matching rule), and the legacy pattern record.
#include "support/stream_bytes.h"

#include "scheduling/event/recurrence_flags.h"
#include "scheduling/event/recurrence_rule.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Scheduling;
using namespace StreamBytes;

namespace RecurrenceTests {

namespace {

constexpr std::uint8_t Mon = DayFlags::Monday;
constexpr std::uint8_t Wed = DayFlags::Wednesday;
constexpr std::uint8_t Fri = DayFlags::Friday;
constexpr std::uint8_t Sun = DayFlags::Sunday;

QDate day(int year, int month, int dayOfMonth)
{
    return QDate(year, month, dayOfMonth);
}

RecurrencePattern daily(std::uint16_t interval)
{
    RecurrencePattern pattern;
    pattern.makeDaily(interval);
    return pattern;
}

// Weekly and monthly-on-date setters keep the interval of the daily pattern before them.
RecurrencePattern weekly(std::uint8_t days, std::uint16_t interval = 1)
{
    RecurrencePattern pattern = daily(interval);
    pattern.setWeeklyDays(days);
    return pattern;
}

RecurrencePattern monthlyOnDate(std::uint8_t dayOfMonth, std::uint16_t interval = 1)
{
    RecurrencePattern pattern;
    pattern.makeDaily(interval);
    pattern.setDayOfMonth(dayOfMonth);
    return pattern;
}

RecurrencePattern monthlyOnWeekDay(std::uint8_t weeks, std::uint8_t days)
{
    RecurrencePattern pattern;
    pattern.makeMonthlyOnWeekDay(weeks, days);
    return pattern;
}

RecurrencePattern yearly()
{
    RecurrencePattern pattern;
    pattern.makeYearly();
    return pattern;
}

// The n-th date after (or before) date that occursOn accepts, by walking day by day.
QDate walkToOccurrence(const RecurrencePattern& pattern, const QDate& start, const QDate& date,
                       int n)
{
    const int direction = n > 0 ? 1 : -1;
    int remaining = std::abs(n);
    for (QDate d = date.addDays(direction); d.year() > 1900 && d.year() < 2200;
         d = d.addDays(direction)) {
        if (pattern.occursOn(d, start) && --remaining == 0)
            return d;
    }
    return {};
}

} // namespace

TEST(RecurrenceEditTest, SettersKeepOrResetTheInterval)
{
    RecurrencePattern pattern = daily(3);
    pattern.setWeeklyDays(Mon | Fri); // the interval stays
    EXPECT_EQ(pattern.type(), RecurrenceType::Weekly);
    EXPECT_EQ(pattern.getInterval(), 3);
    pattern.setWeeklyDay(Wed, true);
    pattern.setWeeklyDay(Mon, false);
    EXPECT_EQ(pattern.getWeeklyDays(), Wed | Fri);
    EXPECT_EQ(pattern.getInterval(), 3);

    pattern.setMonthlyDay(Fri, true); // another type: a fresh MonthlyOnWeekDay
    EXPECT_EQ(pattern.type(), RecurrenceType::MonthlyOnWeekDay);
    EXPECT_EQ(pattern.getInterval(), 1);
    pattern.setMonthlyWeek(WeekFlags::Last, true);
    pattern.setMonthlyWeek(WeekFlags::First, true);
    pattern.setMonthlyWeek(WeekFlags::First, false);
    EXPECT_EQ(pattern.getMonthlyWeekDays(), Fri | WeekFlags::Last << 8);
    pattern.setDayFlags(Sun);
    EXPECT_EQ(pattern.getMonthlyWeekDays(), Sun | WeekFlags::Last << 8);

    RecurrencePattern byDate = daily(4);
    byDate.setDayOfMonth(40);
    EXPECT_EQ(byDate.getDayOfMonth(), 0);
    EXPECT_EQ(byDate.getInterval(), 4);
    byDate.setDayFlags(Mon); // not a day-flag type: unchanged
    EXPECT_EQ(byDate.getDayFlags(), 0);
    byDate.setWeekFlags(WeekFlags::Second);
    EXPECT_EQ(byDate.type(), RecurrenceType::MonthlyOnWeekDay);
    EXPECT_EQ(byDate.getMonthlyWeekDays(), WeekFlags::Second << 8);

    RecurrencePattern ofMonths = daily(5);
    ofMonths.setDateOfMonths(0x0041, 4);
    EXPECT_EQ(ofMonths.getInterval(), 1);
    EXPECT_EQ(ofMonths.getDateOfMonths(), 0x0041u | 4u << 16);
    ofMonths.setWeekDaysOfMonths(0x0800, std::uint16_t(Sun | WeekFlags::First << 8));
    EXPECT_EQ(ofMonths.getWeekDaysOfMonths(), 0x0800u | 64u << 16 | 1u << 24);
    EXPECT_TRUE(ofMonths.isValid());

    RecurrencePattern legacy;
    legacy.setLegacyType(3);
    EXPECT_EQ(legacy.type(), RecurrenceType::MonthlyOnDate);
    legacy.setLegacyType(9);
    EXPECT_EQ(legacy.type(), RecurrenceType::None);
}

TEST(RecurrenceEditTest, DependenceOnTheStartDate)
{
    EXPECT_FALSE(RecurrencePattern().dependsOnStartDate());
    EXPECT_TRUE(daily(1).dependsOnStartDate());
    EXPECT_TRUE(yearly().dependsOnStartDate());
    EXPECT_FALSE(weekly(Mon).dependsOnStartDate());
    EXPECT_TRUE(weekly(Mon, 2).dependsOnStartDate());
    EXPECT_FALSE(monthlyOnDate(5).dependsOnStartDate());
    EXPECT_TRUE(monthlyOnDate(5, 2).dependsOnStartDate());
}

TEST(RecurrenceEditTest, EndsResetTheirValueOnATypeChange)
{
    RecurrenceEnd end;
    EXPECT_EQ(end.getType(), RecurrenceEndType::Forever);
    EXPECT_EQ(end.getCount(), -1);
    EXPECT_TRUE(end.isValid());
    end.setCount(3);
    EXPECT_TRUE(end.isValid());
    end.setType(RecurrenceEndType::Count); // unchanged
    EXPECT_EQ(end.getCount(), 3);
    end.setType(RecurrenceEndType::Date);
    EXPECT_FALSE(end.getEndDate().isValid());
    EXPECT_FALSE(end.isValid());
    end.setEndDate(day(2024, 6, 10));
    EXPECT_TRUE(end.isValid());
    EXPECT_EQ(end.getCount(), -1);
    end.setType(RecurrenceEndType::Count);
    EXPECT_EQ(end.getCount(), -1);
    EXPECT_FALSE(end.isValid());
    end.setCount(0);
    EXPECT_FALSE(end.isValid());

    RecurrenceEnd a;
    RecurrenceEnd b;
    a.setCount(5);
    b.setCount(5);
    EXPECT_EQ(a, b);
    b.setForever();
    EXPECT_NE(a, b);
    a.setForever();
    EXPECT_EQ(a, b);

    RecurrenceRule rule{weekly(Mon), a};
    EXPECT_EQ(rule, (RecurrenceRule{weekly(Mon), b}));
    EXPECT_NE(rule, (RecurrenceRule{weekly(Wed), b}));
}

TEST(RecurrenceFlagsTest, DateFlagsAndWeekdayIndexes)
{
    // 24 September 2024, a Tuesday in a 30-day month: Fourth and Last.
    EXPECT_EQ(dayFlagOfDate(day(2024, 9, 24)), DayFlags::Tuesday);
    EXPECT_EQ(weekFlagsOfDate(day(2024, 9, 24)), WeekFlags::Fourth | WeekFlags::Last);
    EXPECT_EQ(weekFlagsOfDate(day(2024, 9, 23)), WeekFlags::Fourth);
    EXPECT_EQ(weekFlagsOfDate(day(2024, 9, 30)), WeekFlags::Last);
    EXPECT_EQ(weekFlagsOfDate(day(2024, 2, 8)), WeekFlags::Second);
    EXPECT_EQ(monthFlagOfDate(day(2024, 12, 1)), 0x0800);
    EXPECT_EQ(dayFlagOfDate(QDate()), 0);
    EXPECT_EQ(weekFlagsOfDate(QDate()), 0);

    EXPECT_EQ(dayNumberOfFlag(Sun), 7);
    EXPECT_EQ(dayNumberOfFlag(0), 0);
    EXPECT_EQ(monthNumberOfFlag(0x0800), 12);
    EXPECT_EQ(bitIndexOfFlag(Fri), 4);

    const std::uint8_t fromIndex[] = {Sun,
                                      Mon,
                                      DayFlags::Tuesday,
                                      Wed,
                                      DayFlags::Thursday,
                                      Fri,
                                      DayFlags::Saturday,
                                      DayFlags::EveryDay,
                                      0};
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(dayFlagOfWeekdayIndex(index), fromIndex[index]) << index;
    EXPECT_EQ(weekdayIndexOfDayFlag(Sun), 0);
    EXPECT_EQ(weekdayIndexOfDayFlag(Mon), 1);
    EXPECT_EQ(weekdayIndexOfDayFlag(0), 7);
    EXPECT_EQ(weekdayIndexesOfDayFlags(Mon | Fri | Sun), (std::vector<std::uint8_t>{1, 5, 0}));

    EXPECT_EQ(daysFromDayToDay(Mon, Wed), 2);
    EXPECT_EQ(daysFromDayToDay(Fri, Mon), 3);
    EXPECT_EQ(daysFromDayToDay(Wed | Fri, Wed), 7);
    EXPECT_FALSE(daysFromDayToDay(0, Wed).has_value());

    // Fridays of February 2024: 2, 9, 16, 23; of May 2024: 3 .. 31.
    EXPECT_EQ(dayOfMonthOf(WeekFlags::Second, Fri, 2024, 2), 9);
    EXPECT_EQ(dayOfMonthOf(WeekFlags::Last, Fri, 2024, 2), 23);
    EXPECT_EQ(dayOfMonthOf(WeekFlags::Last, Fri, 2024, 5), 31);
    EXPECT_EQ(dayOfMonthOf(WeekFlags::First | WeekFlags::Last, Mon | Fri, 2024, 5), 6);
    EXPECT_FALSE(dayOfMonthOf(WeekFlags::First, Fri, 2024, 13).has_value());
    EXPECT_FALSE(dayOfMonthOf(0, Fri, 2024, 5).has_value());

    EXPECT_TRUE(matchesWeekDayOfMonth(day(2024, 5, 31), Fri, WeekFlags::Last));
    EXPECT_FALSE(matchesWeekDayOfMonth(day(2024, 5, 24), Fri, WeekFlags::Last));
    EXPECT_TRUE(isIntervalMultiple(day(2024, 5, 28), day(2024, 6, 3), 3));
    EXPECT_FALSE(isIntervalMultiple(day(2024, 5, 28), day(2024, 6, 3), 0));
}

TEST(RecurrenceFlagsTest, Names)
{
    const char* types[] = {"Once",
                           "Daily",
                           "Weekly",
                           "Monthly (by day)",
                           "Monthly (by date)",
                           "Yearly",
                           "Yearly (by date)",
                           "Yearly (by day)"};
    for (int type = 0; type < 8; ++type)
        EXPECT_EQ(recurrenceTypeName(RecurrenceType(type)), types[type]);
    EXPECT_EQ(recurrenceTypeName(RecurrenceType(8)), "");
    EXPECT_EQ(recurrenceEndTypeName(RecurrenceEndType::Count), "Number of times");
    EXPECT_EQ(recurrenceEndTypeName(RecurrenceEndType(3)), "");
    EXPECT_EQ(weekFlagName(WeekFlags::Last), "Last");
    EXPECT_EQ(weekFlagName(3), "");
    EXPECT_EQ(weekFlagName(0), "");
    EXPECT_EQ(dayFlagName(Wed), QLocale::system().dayName(3));
    EXPECT_EQ(dayFlagName(0), "");
    EXPECT_EQ(monthFlagName(0x0004, QLocale::ShortFormat),
              QLocale::system().monthName(3, QLocale::ShortFormat));
}

TEST(RecurrenceMatchTest, DatesAgainstHandWorkedRules)
{
    RecurrencePattern ofMonths;
    ofMonths.makeYearlyOnDateOfMonths(0x0041, 4, 2); // 4 January and 4 July, every second year
    RecurrencePattern ofWeekDays;
    ofWeekDays.makeYearlyOnWeekDaysOfMonths(0x0800, Sun, WeekFlags::First, 1);
    RecurrencePattern yearlyZero; // a stored yearly pattern with interval 0
    EXPECT_TRUE(readBinary(Bytes().u8(5).u16(0).bytes(), currentVersion,
                           [&](InStream& in) { yearlyZero.read(in); }));
    EXPECT_FALSE(yearlyZero.isValid());
    struct Case
    {
        RecurrencePattern pattern;
        QDate start;
        QDate date;
        bool expected;
    };
    const QDate wednesday = day(2024, 6, 5);
    const Case cases[] = {
        // Every second week on Monday and Wednesday, counted from a Wednesday.
        {weekly(Mon | Wed, 2), wednesday, day(2024, 6, 10), true},
        {weekly(Mon | Wed, 2), wednesday, day(2024, 6, 17), false},
        {weekly(Mon | Wed, 2), wednesday, day(2024, 6, 12), false},
        {weekly(Mon | Wed, 2), wednesday, day(2024, 6, 19), true},
        {weekly(Mon | Wed, 2), wednesday, day(2024, 5, 27), true}, // before the start
        // Every fifth month by month of the year: January, June, November.
        {monthlyOnDate(15, 5), day(2024, 1, 15), day(2024, 6, 15), true},
        {monthlyOnDate(15, 5), day(2024, 1, 15), day(2024, 11, 15), true},
        {monthlyOnDate(15, 5), day(2024, 1, 15), day(2025, 1, 15), true},
        {monthlyOnDate(15, 5), day(2024, 1, 15), day(2025, 6, 15), true},
        {monthlyOnDate(15, 5), day(2024, 1, 15), day(2025, 4, 15), false},
        {monthlyOnDate(15, 5), day(2024, 1, 15), day(2024, 6, 16), false},
        {monthlyOnDate(31), day(2024, 1, 31), day(2024, 4, 30), false},
        {monthlyOnDate(31), day(2024, 1, 31), day(2024, 5, 31), true},
        {monthlyOnDate(32), day(2024, 1, 31), day(2024, 5, 31), false}, // stored as 0: invalid
        {monthlyOnWeekDay(WeekFlags::Last, Fri), day(2024, 1, 1), day(2024, 5, 31), true},
        {monthlyOnWeekDay(WeekFlags::Last, Fri), day(2024, 1, 1), day(2024, 5, 24), false},
        {yearly(), day(2024, 2, 29), day(2028, 2, 29), true},
        {yearly(), day(2024, 2, 29), day(2025, 2, 28), false},
        {yearly(), day(2024, 2, 29), day(2025, 3, 1), false},
        {daily(3), day(2024, 6, 3), day(2024, 6, 9), true},
        {daily(3), day(2024, 6, 3), day(2024, 6, 8), false},
        {daily(3), day(2024, 6, 3), day(2024, 5, 31), true},
        {daily(3), QDate(), day(2024, 6, 9), false},
        {ofMonths, day(2024, 1, 4), day(2026, 7, 4), true},
        {ofMonths, day(2024, 1, 4), day(2025, 7, 4), false},
        {ofMonths, day(2024, 1, 4), day(2026, 7, 5), false},
        {ofWeekDays, day(2024, 1, 1), day(2024, 12, 1), true},
        {ofWeekDays, day(2024, 1, 1), day(2024, 12, 8), false},
        {yearlyZero, day(2024, 3, 1), day(2030, 3, 1), true}, // matched although invalid
        {weekly(0), day(2024, 6, 3), day(2024, 6, 3), false}, // no days: invalid
        {RecurrencePattern(), day(2024, 6, 3), day(2024, 6, 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pattern.occursOn(c.date, c.start), c.expected)
            << recurrenceTypeName(c.pattern.type()).toStdString() << " "
            << c.date.toString(Qt::ISODate).toStdString();
    }

    // Fourth and Last Friday in a month with four Fridays: one date, the 23rd.
    const RecurrencePattern fourthOrLast =
        monthlyOnWeekDay(WeekFlags::Fourth | WeekFlags::Last, Fri);
    QList<QDate> matches;
    for (QDate d = day(2024, 2, 1); d.month() == 2; d = d.addDays(1)) {
        if (fourthOrLast.occursOn(d, day(2024, 1, 1)))
            matches.append(d);
    }
    EXPECT_EQ(matches, QList<QDate>{day(2024, 2, 23)});
}

TEST(RecurrenceStepTest, HandWorkedOccurrences)
{
    RecurrencePattern leapMonths;
    leapMonths.makeYearlyOnDateOfMonths(0x0002, 29, 3);
    RecurrencePattern oddYears = leapMonths;
    oddYears.makeYearlyOnDateOfMonths(0x0002, 29, 2);
    RecurrencePattern lastSundays;
    lastSundays.makeYearlyOnWeekDaysOfMonths(0x0104, Sun, WeekFlags::Last, 1);
    struct Case
    {
        RecurrencePattern pattern;
        QDate start;
        QDate date;
        int n;
        QDate expected;
    };
    const QDate monday = day(2024, 6, 3);
    const QDate wednesday = day(2024, 6, 5);
    const Case cases[] = {
        {daily(3), monday, monday, 4, day(2024, 6, 15)},
        {daily(3), monday, day(2024, 6, 5), 1, day(2024, 6, 6)},  // snaps to the grid
        {daily(3), monday, day(2024, 6, 5), -1, day(2024, 6, 3)}, // the grid point behind
        {daily(3), monday, day(2024, 6, 6), -2, day(2024, 5, 31)},
        {daily(3), QDate(), day(2024, 6, 5), 2, day(2024, 6, 11)},
        {daily(3), monday, day(2024, 6, 6), 0, day(2024, 6, 6)},
        {daily(3), monday, day(2024, 6, 7), 0, QDate()},
        {weekly(Mon | Wed), monday, monday, 3, day(2024, 6, 12)},
        {weekly(Mon | Wed), monday, monday, -1, day(2024, 5, 29)},
        {weekly(Mon), monday, monday, 520, day(2034, 5, 22)},
        {weekly(Mon | Wed, 2), wednesday, wednesday, 1, day(2024, 6, 10)},
        {weekly(Mon | Wed, 2), wednesday, wednesday, 2, day(2024, 6, 19)},
        {weekly(Mon | Wed, 2), wednesday, wednesday, 3, day(2024, 6, 24)},
        {weekly(Mon | Wed, 2), wednesday, day(2024, 6, 19), -1, day(2024, 6, 10)},
        {weekly(Mon | Wed, 2), wednesday, day(2024, 6, 19), -2, wednesday},
        {weekly(Mon | Wed, 2), QDate(), wednesday, 1, QDate()}, // no grid without a start
        {weekly(Mon | Wed), QDate(), wednesday, 1, day(2024, 6, 10)},
        {monthlyOnDate(31), day(2024, 1, 31), day(2024, 1, 31), 1, day(2024, 3, 31)},
        {monthlyOnDate(31), day(2024, 1, 31), day(2024, 1, 31), 2, day(2024, 5, 31)},
        {monthlyOnDate(15, 5), day(2024, 1, 15), day(2024, 11, 15), 1, day(2025, 1, 15)},
        {monthlyOnWeekDay(WeekFlags::Last, Fri), monday, monday, 1, day(2024, 6, 28)},
        {yearly(), day(2024, 2, 29), day(2024, 2, 29), 1, day(2028, 2, 29)},
        {yearly(), day(2024, 2, 29), day(2096, 2, 29), 1, day(2104, 2, 29)},
        {yearly(), day(2024, 2, 29), day(2024, 3, 1), -1, day(2024, 2, 29)},
        {yearly(), day(2023, 12, 20), day(2024, 1, 5), 2, day(2025, 12, 20)},
        {leapMonths, day(2025, 1, 10), day(2025, 1, 10), 1, day(2028, 2, 29)},
        {oddYears, day(2025, 1, 10), day(2025, 1, 10), 1, QDate()}, // never a leap year
        {leapMonths, day(2025, 1, 10), day(2025, 1, 10), 2, QDate()},
        {lastSundays, day(2024, 1, 1), day(2024, 3, 31), 1, day(2024, 9, 29)},
        {RecurrencePattern(), monday, monday, 7, monday},
        {daily(0), monday, monday, 1, QDate()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pattern.nthOccurrence(c.date, c.start, c.n), c.expected)
            << recurrenceTypeName(c.pattern.type()).toStdString() << " from "
            << c.date.toString(Qt::ISODate).toStdString() << " n " << c.n;
    }
}

// Stepping counts exactly the dates the matching rule accepts, in both directions.
TEST(RecurrenceStepTest, SteppingAgreesWithTheMatchingRule)
{
    const QDate start = day(2024, 6, 5);
    const RecurrencePattern patterns[] = {
        weekly(Mon | Wed | Fri, 3),
        weekly(Sun, 4),
        monthlyOnWeekDay(WeekFlags::Second | WeekFlags::Last, Mon | Sun),
        monthlyOnDate(30, 5),
        monthlyOnDate(29, 1),
        yearly(),
    };
    for (const RecurrencePattern& pattern : patterns) {
        for (const int n : {1, 2, 5, 37, -1, -4, -20}) {
            for (const QDate& from : {start, day(2024, 8, 17), day(2023, 12, 31)}) {
                EXPECT_EQ(pattern.nthOccurrence(from, start, n),
                          walkToOccurrence(pattern, start, from, n))
                    << recurrenceTypeName(pattern.type()).toStdString() << " from "
                    << from.toString(Qt::ISODate).toStdString() << " n " << n;
            }
        }
    }
}

TEST(RecurrenceRecordTest, LegacyRecordOfEveryType)
{
    RecurrencePattern yearlyOnDate;
    yearlyOnDate.makeYearlyOnDateOfMonths(1, 1, 1);
    const struct
    {
        RecurrencePattern pattern;
        QByteArray bytes;
    } cases[] = {
        {daily(3), Bytes().u8(0).u16(3).bytes()},
        {weekly(Mon | Fri), Bytes().u8(1).u8(Mon | Fri).bytes()},
        {monthlyOnWeekDay(WeekFlags::Last, Fri), Bytes().u8(2).u8(Fri).u8(16).bytes()},
        {monthlyOnDate(12), Bytes().u8(3).u8(12).bytes()},
        {yearly(), Bytes().u8(4).bytes()},
        {RecurrencePattern(), Bytes().u8(5).bytes()},
    };
    for (const auto& c : cases) {
        const QByteArray written = writeBytes([&](OutStream& out) { c.pattern.writeLegacy(out); });
        EXPECT_EQ(written.toHex(), c.bytes.toHex());
        RecurrencePattern read = daily(7);
        EXPECT_TRUE(readBinary(written, 500, [&](InStream& in) { read.readLegacy(in); }));
        EXPECT_EQ(read, c.pattern);
    }
    EXPECT_EQ(writeBytes([&](OutStream& out) { yearlyOnDate.writeLegacy(out); }),
              Bytes().u8(5).bytes());

    RecurrencePattern zeroInterval;
    EXPECT_TRUE(readBinary(Bytes().u8(0).u16(0).bytes(), 500,
                           [&](InStream& in) { zeroInterval.readLegacy(in); }));
    EXPECT_EQ(zeroInterval, daily(1));
    RecurrencePattern bigDay;
    EXPECT_TRUE(readBinary(Bytes().u8(3).u8(40).bytes(), 500,
                           [&](InStream& in) { bigDay.readLegacy(in); }));
    EXPECT_EQ(bigDay.getDayOfMonth(), 0);
}

} // namespace RecurrenceTests
