#include "scheduling/event/recurrence_flags.h"

#include <QCoreApplication>

namespace Scheduling {

namespace {

// Index of the highest set bit (log2 of a single bit); -1 for 0.
int highestBit(std::uint32_t bits)
{
    int index = -1;
    while (bits != 0) {
        bits >>= 1;
        ++index;
    }
    return index;
}

int lowestBit(std::uint32_t bits)
{
    if (bits == 0)
        return -1;
    int index = 0;
    while ((bits & 1u) == 0) {
        bits >>= 1;
        ++index;
    }
    return index;
}

constexpr std::uint8_t allDayBits = 0x7F;
constexpr std::uint8_t allWeekBits = 0x1F;

} // namespace

std::uint8_t dayFlagOfDate(const QDate& date)
{
    return date.isValid() ? std::uint8_t(1u << (date.dayOfWeek() - 1)) : 0;
}

std::uint8_t weekFlagsOfDate(const QDate& date)
{
    if (!date.isValid())
        return 0;
    auto flags = std::uint8_t(1u << ((date.day() - 1) / 7));
    if (date.daysInMonth() - date.day() < 7)
        flags |= WeekFlags::Last;
    return flags;
}

std::uint16_t monthFlagOfDate(const QDate& date)
{
    return date.isValid() ? std::uint16_t(1u << (date.month() - 1)) : 0;
}

int dayNumberOfFlag(std::uint32_t bit)
{
    return bit == 0 ? 0 : highestBit(bit) + 1;
}

int monthNumberOfFlag(std::uint32_t bit)
{
    return bit == 0 ? 0 : highestBit(bit) + 1;
}

int bitIndexOfFlag(std::uint32_t bit)
{
    return highestBit(bit);
}

std::uint8_t dayFlagOfWeekdayIndex(int index)
{
    if (index == 0)
        return DayFlags::Sunday;
    if (index >= 1 && index <= 6)
        return std::uint8_t(1u << (index - 1));
    if (index == 7)
        return DayFlags::EveryDay;
    return 0;
}

int weekdayIndexOfDayFlag(std::uint8_t bit)
{
    return bit == 0 ? 7 : (highestBit(bit) + 1) % 7;
}

std::vector<std::uint8_t> weekdayIndexesOfDayFlags(std::uint8_t days)
{
    std::vector<std::uint8_t> indexes;
    for (int bit = 0; bit < 7; ++bit) {
        if (days & (1u << bit))
            indexes.push_back(std::uint8_t((bit + 1) % 7));
    }
    return indexes;
}

std::optional<int> daysFromDayToDay(std::uint8_t from, std::uint8_t to)
{
    if ((from & allDayBits) == 0 || (to & allDayBits) == 0)
        return std::nullopt;
    const int days = (lowestBit(to & allDayBits) - lowestBit(from & allDayBits) + 7) % 7;
    return days == 0 ? 7 : days;
}

std::optional<int> dayOfMonthOf(std::uint8_t weeks, std::uint8_t days, int year, int month)
{
    if ((weeks & allWeekBits) == 0 || (days & allDayBits) == 0 || !QDate::isValid(year, month, 1))
        return std::nullopt;
    const QDate first(year, month, 1);
    const int weekday = lowestBit(days & allDayBits) + 1;
    const int firstDay = 1 + (weekday - first.dayOfWeek() + 7) % 7;
    const int week = lowestBit(weeks & allWeekBits);
    if (week < 4)
        return firstDay + 7 * week;
    const int fifth = firstDay + 28;
    return fifth <= first.daysInMonth() ? fifth : firstDay + 21;
}

bool isWeekDayInFlags(const QDate& date, std::uint8_t days)
{
    return (dayFlagOfDate(date) & days) != 0;
}

bool matchesWeekDayOfMonth(const QDate& date, std::uint8_t days, std::uint8_t weeks)
{
    return isWeekDayInFlags(date, days) && (weekFlagsOfDate(date) & weeks) != 0;
}

bool isDayOfMonth(const QDate& date, int day)
{
    return date.isValid() && date.day() == day;
}

bool isSameMonthAndDay(const QDate& a, const QDate& b)
{
    return a.isValid() && b.isValid() && a.month() == b.month() && a.day() == b.day();
}

bool isIntervalMultiple(const QDate& date, const QDate& start, int interval)
{
    return interval != 0 && start.daysTo(date) % interval == 0;
}

QString weekFlagName(std::uint8_t bit)
{
    switch (bit) {
    case WeekFlags::First:
        return QCoreApplication::translate("Scheduling", "First");
    case WeekFlags::Second:
        return QCoreApplication::translate("Scheduling", "Second");
    case WeekFlags::Third:
        return QCoreApplication::translate("Scheduling", "Third");
    case WeekFlags::Fourth:
        return QCoreApplication::translate("Scheduling", "Fourth");
    case WeekFlags::Last:
        return QCoreApplication::translate("Scheduling", "Last");
    default:
        return {};
    }
}

QString dayFlagName(std::uint8_t bit)
{
    return bit == 0 ? QString() : QLocale::system().dayName(dayNumberOfFlag(bit));
}

QString monthFlagName(std::uint16_t bit, QLocale::FormatType format)
{
    return bit == 0 ? QString() : QLocale::system().monthName(monthNumberOfFlag(bit), format);
}

} // namespace Scheduling
