#include "zelkor_core/calendar.h"

namespace {

constexpr int noWeekday = 7;
constexpr int noMonth = 12;
constexpr unsigned longMonths = 0xAD5;  // January, March, May, July, August, October, December
constexpr unsigned shortMonths = 0x528; // April, June, September, November

int positiveModulo(long long value, int modulus)
{
    return static_cast<int>((value % modulus + modulus) % modulus);
}

} // namespace

int weekdayIndex(const QDate& date)
{
    return date.isValid() ? date.dayOfWeek() % 7 : noWeekday;
}

int weekdayIndexFromQt(int qtDay)
{
    if (qtDay == 7)
        return 0;
    return qtDay >= 0 && qtDay <= 6 ? qtDay : noWeekday;
}

int qtDayOfWeekFromIndex(int index)
{
    return index >= 1 && index <= 6 ? index : 7;
}

int addDaysToWeekday(int index, int days)
{
    if (index < 0 || index > 6)
        return noWeekday;
    return positiveModulo(static_cast<long long>(index) + days, 7);
}

QDate nextDateOnWeekday(int index, const QDate& date)
{
    if (index < 0 || index > 6 || !date.isValid())
        return date;
    return date.addDays(positiveModulo(index - date.dayOfWeek() + 7, 7));
}

QDate nextDateOnQtWeekday(int qtDay, const QDate& date)
{
    if (qtDay < 0 || qtDay > 7)
        return date;
    return nextDateOnWeekday(weekdayIndexFromQt(qtDay), date);
}

int weekOfMonthOrdinal(const QDate& date, bool noLast)
{
    if (!date.isValid())
        return -1;
    if (!noLast && date.daysInMonth() - date.day() < 7)
        return 5;
    return (date.day() - 1) / 7;
}

int daysInMonth(int index, bool leapYear)
{
    if (!isValidMonthIndex(index))
        return -1;
    const unsigned bit = 1u << index;
    if (longMonths & bit)
        return 31;
    if (shortMonths & bit)
        return 30;
    return leapYear ? 29 : 28;
}

bool isValidDayOfMonth(int day, int index, bool leapYear)
{
    return isValidMonthIndex(index) && day >= 1 && day <= daysInMonth(index, leapYear);
}

int monthIndex(const QDate& date)
{
    return date.isValid() ? date.month() - 1 : noMonth;
}

int monthNumber(int index)
{
    return isValidMonthIndex(index) ? index + 1 : 0;
}

bool isValidMonthIndex(int index)
{
    return index >= 0 && index < noMonth;
}

QDate firstOfMonth(int index, int year)
{
    return isValidMonthIndex(index) ? QDate(year, index + 1, 1) : QDate();
}

int addMonthsToIndex(int index, int months)
{
    if (!isValidMonthIndex(index))
        return noMonth;
    return positiveModulo(static_cast<long long>(index) + months, 12);
}
