#include "zelkor_core/calendar.h"
#include "zelkor_core/calendar_texts.h"
#include "zelkor_core/date_time.h"
#include "zelkor_core/geo_coord.h"
#include "zelkor_core/year_month.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Runs a test in a given POSIX time zone and the C locale, and restores the previous ones.
class ZoneScope
{
public:
    explicit ZoneScope(const char* zone)
    {
        const char* previous = std::getenv("TZ");
        hadZone = previous != nullptr;
        if (hadZone)
            oldZone = previous;
        setenv("TZ", zone, 1);
        setenv("LANG", "C", 1);
        const char* time = std::setlocale(LC_TIME, nullptr);
        oldTimeLocale = time ? time : "C";
        std::setlocale(LC_TIME, "C");
        tzset();
    }
    ~ZoneScope()
    {
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        std::setlocale(LC_TIME, oldTimeLocale.c_str());
    }

private:
    bool hadZone = false;
    std::string oldZone;
    std::string oldTimeLocale;
};

constexpr const char* utc = "UTC0";
constexpr const char* berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* newYork = "EST5EDT,M3.2.0,M11.1.0";

DateTime fromUnix(std::time_t seconds)
{
    return DateTime::fromTimePoint(std::chrono::system_clock::from_time_t(seconds));
}

void expectFields(const DateTime& value, int second, int minute, int hour, int weekday, int day,
                  int month, int year)
{
    EXPECT_EQ(value.second, second);
    EXPECT_EQ(value.minute, minute);
    EXPECT_EQ(value.hour, hour);
    EXPECT_EQ(value.weekday, weekday);
    EXPECT_EQ(value.day, day);
    EXPECT_EQ(value.month, month);
    EXPECT_EQ(value.year, year);
}

void expectCleared(const DateTime& value)
{
    expectFields(value, 255, 255, 255, 7, 255, 255, 255);
    EXPECT_FALSE(value.isValid());
    EXPECT_FALSE(value.hasDate());
    EXPECT_FALSE(value.hasTime());
}

} // namespace

TEST(DateTimeTest, RangeEndsInUtc)
{
    ZoneScope zone(utc);
    EXPECT_EQ(DateTime::minTimeT(), 946684800);
    EXPECT_EQ(DateTime::maxTimeT(), 8962185599);
    EXPECT_EQ(DateTime::maxTimePoint(), std::chrono::system_clock::from_time_t(8962185599));
    expectFields(fromUnix(946684800), 0, 0, 0, 6, 0, 0, 0);
    expectFields(fromUnix(8962185599), 59, 59, 23, 6, 30, 11, 253);
    expectCleared(fromUnix(946684799));
    expectCleared(fromUnix(8962185600)); // 2254-01-01 00:00:00 UTC
}

TEST(DateTimeTest, MillisecondsKeepWholeSecondsAndTheRange)
{
    ZoneScope zone(utc);
    expectFields(DateTime::fromMilliseconds(946684800999), 0, 0, 0, 6, 0, 0, 0);
    expectCleared(DateTime::fromMilliseconds(946684799999));
    expectCleared(DateTime::fromMilliseconds(8962185600000));
    expectCleared(DateTime::fromMilliseconds(-1));
    EXPECT_EQ(fromUnix(1718000000).toMilliseconds(), 1718000000000);
    EXPECT_EQ(DateTime().toMilliseconds(), -1);
}

TEST(DateTimeTest, LocalFieldsOutsideTheYearRangeAreRefusedNotWrapped)
{
    {
        ZoneScope zone(newYork); // 2000-01-01 00:00 UTC is still 1999 there
        expectCleared(fromUnix(946684800));
        expectFields(fromUnix(946684800 + 5 * 3600), 0, 0, 0, 6, 0, 0, 0);
    }
    {
        ZoneScope zone(berlin); // the last UTC second is already 2254 there
        expectCleared(fromUnix(8962185599));
        expectCleared(DateTime::fromTimeT(-1000000000));
    }
}

TEST(DateTimeTest, FromTmChecksEveryField)
{
    std::tm fields{};
    fields.tm_sec = 9;
    fields.tm_min = 5;
    fields.tm_hour = 7;
    fields.tm_wday = 1;
    fields.tm_mday = 1;
    fields.tm_mon = 2;
    fields.tm_year = 121;
    expectFields(DateTime::fromTm(fields), 9, 5, 7, 1, 0, 2, 21);
    std::tm badYear = fields;
    badYear.tm_year = 354; // 2254
    expectCleared(DateTime::fromTm(badYear));
    std::tm badSecond = fields;
    badSecond.tm_sec = 60;
    expectCleared(DateTime::fromTm(badSecond));
}

TEST(DateTimeTest, ConversionsFollowTheLocalZone)
{
    ZoneScope zone(berlin);
    const DateTime summer(0, 0, 12, 4, 0, 6, 21); // 2021-07-01 12:00 CEST
    EXPECT_EQ(summer.toTimeT(), 1625133600);
    EXPECT_EQ(summer.toQDateTime(), QDateTime(QDate(2021, 7, 1), QTime(12, 0), Qt::LocalTime));
    expectFields(DateTime::fromTimeT(1625133600), 0, 0, 12, 4, 0, 6, 21);
    EXPECT_EQ(DateTime().toTimeT(), -1);
    EXPECT_TRUE(DateTime().toQDateTime().isNull());
}

// Wall times that a clock change skips or repeats give one instant whatever was converted
// before (mktime alone answers from its previous guess): a skipped time keeps the offset from
// before the change, a repeated one is its first pass. Expected values from Python's zoneinfo
// (fold 0) for America/New_York.
TEST(DateTimeTest, ClockChangeWallTimesDoNotDependOnThePreviousCall)
{
    ZoneScope zone(newYork);
    const DateTime skipped(0, 30, 2, 0, 9, 2, 24);   // 2024-03-10 02:30
    const DateTime repeated(0, 30, 1, 0, 2, 10, 24); // 2024-11-03 01:30
    const DateTime summer(0, 0, 12, 1, 0, 6, 24);    // 2024-07-01 12:00
    const DateTime winter(0, 0, 12, 1, 0, 0, 24);    // 2024-01-01 12:00
    for (const DateTime* previous : {&summer, &winter, &summer}) {
        EXPECT_EQ(previous->toTimeT(), previous == &summer ? 1719849600 : 1704128400);
        EXPECT_EQ(skipped.toTimeT(), 1710055800);
        EXPECT_EQ(previous->toTimeT(), previous == &summer ? 1719849600 : 1704128400);
        EXPECT_EQ(repeated.toTimeT(), 1730611800);
    }
}

TEST(DateTimeTest, AddMinutesCrossesDaylightSavingAndRefusesTheRangeEnd)
{
    ZoneScope zone(berlin);
    DateTime value(0, 30, 1, 0, 27, 2, 21); // 2021-03-28 01:30 CET
    EXPECT_EQ(value.addMinutes(60), 0);
    expectFields(value, 0, 30, 3, 0, 27, 2, 21);
    EXPECT_EQ(value.addMinutes(-24 * 60), 6);
    expectFields(value, 0, 30, 2, 6, 26, 2, 21);

    DateTime last(0, 0, 0, 6, 30, 11, 253); // 2253-12-31 00:00 CET
    EXPECT_EQ(last.addMinutes(24 * 60), 7);
    expectCleared(last);
}

TEST(DateTimeTest, SecondsBetweenIsLimitedTo32Bits)
{
    ZoneScope zone(utc);
    const DateTime a(0, 0, 0, 6, 0, 0, 0);
    const DateTime b(30, 1, 0, 6, 0, 0, 0);
    EXPECT_EQ(DateTime::secondsBetween(a, b), 90);
    EXPECT_EQ(DateTime::secondsBetween(b, a), -90);
    const DateTime far(0, 0, 0, 6, 30, 11, 253);
    EXPECT_EQ(DateTime::secondsBetween(a, far), 2147483647);
    EXPECT_EQ(DateTime::secondsBetween(far, a), -2147483647 - 1);
}

TEST(DateTimeTest, ComparisonsIgnoreTheWeekday)
{
    const DateTime a(1, 2, 3, 0, 4, 5, 6);
    const DateTime sameButWeekday(1, 2, 3, 5, 4, 5, 6);
    EXPECT_TRUE(a == sameButWeekday);
    EXPECT_FALSE(a < sameButWeekday);
    EXPECT_TRUE(a <= sameButWeekday);
    // The year counts before every other field.
    const DateTime nextYear(0, 0, 0, 0, 0, 0, 7);
    EXPECT_TRUE(a < nextYear);
    EXPECT_TRUE(nextYear > a);
    EXPECT_TRUE(nextYear >= a);
    EXPECT_TRUE(a != nextYear);
    const DateTime laterSecond(2, 2, 3, 0, 4, 5, 6);
    EXPECT_TRUE(a < laterSecond);
    EXPECT_TRUE(a.sameDate(laterSecond));
    EXPECT_FALSE(a.sameDate(nextYear));
}

TEST(DateTimeTest, Texts)
{
    ZoneScope zone(utc);
    const DateTime value(9, 5, 7, 1, 0, 2, 21);
    EXPECT_EQ(value.timeString(true), "07:05:09");
    EXPECT_EQ(value.timeString(false), "07:05");
    EXPECT_EQ(value.dateString(), "01 Mar 2021");
    DateTime noSecond = value;
    noSecond.second = 255;
    EXPECT_EQ(noSecond.timeString(false), "");
    EXPECT_EQ(DateTime().timeString(true), "");
    EXPECT_EQ(DateTime().dateString(), "");
}

TEST(DateTimeTest, ClearAndValidity)
{
    DateTime value(1, 2, 3, 4, 5, 6, 7);
    EXPECT_TRUE(value.isValid());
    value.weekday = 7;
    EXPECT_FALSE(value.isValid());
    EXPECT_TRUE(value.hasDate());
    EXPECT_TRUE(value.hasTime());
    value.clear();
    expectCleared(value);
}

TEST(CalendarTest, WeekdayHelpers)
{
    const QDate sunday(2021, 3, 28);
    EXPECT_EQ(weekdayIndex(sunday), 0);
    EXPECT_EQ(weekdayIndex(QDate(2021, 3, 27)), 6);
    EXPECT_EQ(weekdayIndex(QDate()), 7);
    const struct
    {
        int in, fromQt, toQt;
    } cases[] = {{0, 0, 7}, {1, 1, 1}, {6, 6, 6}, {7, 0, 7}, {8, 7, 7}, {-1, 7, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(weekdayIndexFromQt(c.in), c.fromQt) << c.in;
        EXPECT_EQ(qtDayOfWeekFromIndex(c.in), c.toQt) << c.in;
    }
    EXPECT_EQ(addDaysToWeekday(1, -3), 5);
    EXPECT_EQ(addDaysToWeekday(7, 2), 7);
    EXPECT_EQ(addDaysToWeekday(6, 1), 0);
    EXPECT_EQ(addDaysToWeekday(0, -15), 6);
}

TEST(CalendarTest, NextDateOnWeekday)
{
    const QDate wednesday(2021, 3, 3);
    EXPECT_EQ(nextDateOnWeekday(3, wednesday), wednesday);
    EXPECT_EQ(nextDateOnWeekday(0, wednesday), QDate(2021, 3, 7));
    EXPECT_EQ(nextDateOnWeekday(2, wednesday), QDate(2021, 3, 9));
    EXPECT_EQ(nextDateOnWeekday(7, wednesday), wednesday);
    EXPECT_EQ(nextDateOnQtWeekday(7, wednesday), QDate(2021, 3, 7));
    EXPECT_EQ(nextDateOnQtWeekday(0, wednesday), QDate(2021, 3, 7));
    EXPECT_EQ(nextDateOnQtWeekday(1, wednesday), QDate(2021, 3, 8));
    EXPECT_EQ(nextDateOnQtWeekday(8, wednesday), wednesday);
}

TEST(CalendarTest, WeekOfMonthOrdinal)
{
    EXPECT_EQ(weekOfMonthOrdinal(QDate(2021, 3, 1), false), 0);
    EXPECT_EQ(weekOfMonthOrdinal(QDate(2021, 3, 15), false), 2);
    EXPECT_EQ(weekOfMonthOrdinal(QDate(2021, 3, 25), false), 5);
    EXPECT_EQ(weekOfMonthOrdinal(QDate(2021, 3, 25), true), 3);
    EXPECT_EQ(weekOfMonthOrdinal(QDate(2021, 3, 24), false), 3);
    EXPECT_EQ(weekOfMonthOrdinal(QDate(2021, 3, 31), true), 4);
}

TEST(CalendarTest, MonthHelpers)
{
    const int expectedDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int index = 0; index < 12; ++index)
        EXPECT_EQ(daysInMonth(index, false), expectedDays[index]) << index;
    EXPECT_EQ(daysInMonth(1, true), 29);
    EXPECT_EQ(daysInMonth(12, false), -1);
    EXPECT_FALSE(isValidDayOfMonth(31, 3, false));
    EXPECT_TRUE(isValidDayOfMonth(30, 3, false));
    EXPECT_FALSE(isValidDayOfMonth(0, 0, false));
    EXPECT_FALSE(isValidDayOfMonth(1, 12, false));
    EXPECT_EQ(monthIndex(QDate(2021, 12, 5)), 11);
    EXPECT_EQ(monthIndex(QDate()), 12);
    EXPECT_EQ(monthNumber(0), 1);
    EXPECT_EQ(monthNumber(12), 0);
    EXPECT_TRUE(isValidMonthIndex(11));
    EXPECT_FALSE(isValidMonthIndex(12));
    EXPECT_EQ(firstOfMonth(1, 2024), QDate(2024, 2, 1));
    EXPECT_FALSE(firstOfMonth(12, 2024).isValid());
    EXPECT_EQ(addMonthsToIndex(11, 1), 0);
    EXPECT_EQ(addMonthsToIndex(0, -13), 11);
    EXPECT_EQ(addMonthsToIndex(12, 1), 12);
}

TEST(CalendarTest, YearMonth)
{
    const YearMonth january(0, 2024);
    EXPECT_EQ(january.plusMonths(-12), YearMonth(0, 2023));
    EXPECT_EQ(january.plusMonths(-13), YearMonth(11, 2022));
    EXPECT_EQ(january.plusMonths(25), YearMonth(1, 2026));
    EXPECT_EQ(january.plusMonths(-1), YearMonth(11, 2023));
    EXPECT_EQ(january.firstDay(), QDate(2024, 1, 1));
    EXPECT_TRUE(january.isValid());
    EXPECT_FALSE(YearMonth(12, 2024).isValid());
    EXPECT_FALSE(YearMonth(3, 0).isValid());
}

TEST(CalendarTest, NameTables)
{
    EXPECT_EQ(dayName(0), "Sunday");
    EXPECT_EQ(dayName(6), "Saturday");
    EXPECT_EQ(dayName(7), "");
    EXPECT_EQ(dayName(-1), "");
    EXPECT_EQ(shortDayName(3), "Wed");
    EXPECT_EQ(ordinalName(5), "Last");
    EXPECT_EQ(ordinalName(6), "Every");
    EXPECT_EQ(monthName(11), "December");
    EXPECT_EQ(monthName(12), "");
    EXPECT_EQ(recurrenceKindName(4), "Monthly on day of week");
    EXPECT_EQ(recurrenceKindName(7), "Hourly");
    EXPECT_EQ(recurrenceKindName(8), "");
}

TEST(CalendarTest, DaylightSavingRuleTexts)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(daylightSavingRuleText(3, 0, 0, 2, 60), "Last Sunday of March at 01:00 UTC");
    EXPECT_EQ(daylightSavingRuleText(10, 6, 8, 1, 150),
              "First Saturday on or after October 8 at 02:30 Local Standard Time");
    EXPECT_EQ(daylightSavingRuleText(11, 1, 0, 0, 0), "Last Monday of November at 00:00");
    EXPECT_EQ(daylightSavingRuleText(0, 1, 1, 1, 60), "");
    QLocale::setDefault(previous);
}

TEST(CalendarTest, GeoCoordTexts)
{
    EXPECT_EQ(formatGeoCoord(GeoCoord(0, 51, 30, 26), 1),
              QStringLiteral("51\u00B0 30\u2032 26\u2033 N"));
    EXPECT_EQ(formatGeoCoord(GeoCoord(1, 33, 52, 4), 1),
              QStringLiteral("33\u00B0 52\u2032 4\u2033 S"));
    EXPECT_EQ(formatGeoCoord(GeoCoord(1, 0, 7, 39), 2),
              QStringLiteral("0\u00B0 7\u2032 39\u2033 W"));
    EXPECT_EQ(formatGeoCoord(GeoCoord(), 2), QStringLiteral("0\u00B0 0\u2032 0\u2033 E"));
    EXPECT_EQ(formatGeoCoord(GeoCoord(1, 1, 2, 3), 0), QStringLiteral("1\u00B0 2\u2032 3\u2033 W"));
}
