// Weekday and month arithmetic shared by the calendar, scheduling and daylight-saving code.
//
// Weekday indexes run 0 Sunday to 6 Saturday, 7 meaning no weekday; Qt counts 1 Monday to
// 7 Sunday. Month indexes run 0 January to 11 December, 12 meaning no month.
#pragma once

#include <QDate>

// Weekdays
int weekdayIndex(const QDate& date);
int weekdayIndexFromQt(int qtDay);
int qtDayOfWeekFromIndex(int index);
int addDaysToWeekday(int index, int days);
// The first date on or after the given one that falls on the weekday.
QDate nextDateOnWeekday(int index, const QDate& date);
QDate nextDateOnQtWeekday(int qtDay, const QDate& date);
// 0-4 for the first to fifth week of the month; 5 (last) for the last seven days of the month
// unless noLast is set; -1 for an invalid date.
int weekOfMonthOrdinal(const QDate& date, bool noLast);

// Months
int daysInMonth(int index, bool leapYear);
bool isValidDayOfMonth(int day, int index, bool leapYear);
int monthIndex(const QDate& date);
int monthNumber(int index);
bool isValidMonthIndex(int index);
QDate firstOfMonth(int index, int year);
int addMonthsToIndex(int index, int months);
