// Which consecutive days a schedule view or calendar shows, and the day index of a date (the
// first shown day has index 0). Each view owns one mapper; header builders read it to label
// columns and rows. Plain polymorphic objects without signals.
#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

namespace Scheduling {

class DateMapper
{
public:
    virtual ~DateMapper();

    virtual QDate firstDate() const = 0;
    virtual QDate lastDate() const = 0;
    // The shown day after date: the first date for a date before it (a null date included), a
    // null date at or after the last date.
    virtual QDate nextDate(const QDate& date) const = 0;
    virtual int dayCount() const = 0;
    virtual bool contains(const QDate& date) const = 0;
    // Moves the range so that date is shown; true when the range changed.
    virtual bool showDate(const QDate& date) = 0;
    // Whether date lies in the mapper's period (the month of a month mapper).
    virtual bool isInPeriod(const QDate& date) const = 0;
    // Makes the period the one holding date; true when the range changed.
    virtual bool showPeriodOf(const QDate& date) = 0;
    // The signed distance in days from the first shown day, shown or not; empty for an invalid
    // date and while no day is shown.
    virtual std::optional<int> indexOf(const QDate& date) const = 0;

    // Whether the instant falls on a shown day; 00:00:00.000 ends the previous day.
    bool containsInstant(const QDateTime& instant) const;

protected:
    // nextDate of the three real mappers over their first and last date.
    static QDate nextShownDate(const QDate& date, const QDate& first, const QDate& last);
    // indexOf of the real mappers from their first date.
    static std::optional<int> distanceFrom(const QDate& first, const QDate& date);
};

} // namespace Scheduling
