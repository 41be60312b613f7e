// Day, week-of-month and month flag sets of recurrence patterns, the helpers that test dates
// against them, and their display names (context "Scheduling").
//
// Day flags: bit 0 Monday .. bit 6 Sunday. Week flags: the week of the month, days 1-7 First
// .. 22-28 Fourth, 29-31 Last, and Last as well for every date in the month's last seven days.
// Month flags: bit 0 January .. bit 11 December. Tags and touch pages number weekdays as a
// weekday index, 0 Sunday .. 6 Saturday, 7 meaning every day where a conversion accepts it.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Scheduling {

struct DayFlags
{
    static constexpr std::uint8_t Monday = 1;
    static constexpr std::uint8_t Tuesday = 2;
    static constexpr std::uint8_t Wednesday = 4;
    static constexpr std::uint8_t Thursday = 8;
    static constexpr std::uint8_t Friday = 16;
    static constexpr std::uint8_t Saturday = 32;
    static constexpr std::uint8_t Sunday = 64;
    static constexpr std::uint8_t EveryDay = 127;
};

struct WeekFlags
{
    static constexpr std::uint8_t First = 1;
    static constexpr std::uint8_t Second = 2;
    static constexpr std::uint8_t Third = 4;
    static constexpr std::uint8_t Fourth = 8;
    static constexpr std::uint8_t Last = 16;
};

// 0 for an invalid date.
std::uint8_t dayFlagOfDate(const QDate& date);
std::uint8_t weekFlagsOfDate(const QDate& date);
std::uint16_t monthFlagOfDate(const QDate& date);

// log2(bit) + 1 (1 Monday .. 7 Sunday, 1 January ..); 0 for 0.
int dayNumberOfFlag(std::uint32_t bit);
int monthNumberOfFlag(std::uint32_t bit);
// log2(bit); -1 for 0.
int bitIndexOfFlag(std::uint32_t bit);

// 0 Sunday -> bit 6, 1..6 -> bits 0..5, 7 -> every day, anything else 0.
std::uint8_t dayFlagOfWeekdayIndex(int index);
// The weekday index of the lowest set bit; 7 for 0.
int weekdayIndexOfDayFlag(std::uint8_t bit);
// One weekday index per set bit, from bit 0 (Monday) upwards.
std::vector<std::uint8_t> weekdayIndexesOfDayFlags(std::uint8_t days);

// Days forward from the weekday of from's lowest bit to that of to's lowest bit, 1..7 (7 for the
// same day); none when either set is empty.
std::optional<int> daysFromDayToDay(std::uint8_t from, std::uint8_t to);
// The day of month of the weekday (lowest bit of days) in the week (lowest bit of weeks): First
// .. Fourth the 1st .. 4th such weekday, Last the 5th when there is one, else the 4th.
std::optional<int> dayOfMonthOf(std::uint8_t weeks, std::uint8_t days, int year, int month);

bool isWeekDayInFlags(const QDate& date, std::uint8_t days);
bool matchesWeekDayOfMonth(const QDate& date, std::uint8_t days, std::uint8_t weeks);
bool isDayOfMonth(const QDate& date, int day);
bool isSameMonthAndDay(const QDate& a, const QDate& b);
// start.daysTo(date) is a multiple of interval (false for interval 0).
bool isIntervalMultiple(const QDate& date, const QDate& start, int interval);

// One bit each; empty for 0 (and, for week flags, for several bits).
QString weekFlagName(std::uint8_t bit);
QString dayFlagName(std::uint8_t bit);
QString monthFlagName(std::uint16_t bit, QLocale::FormatType format);

} // namespace Scheduling
