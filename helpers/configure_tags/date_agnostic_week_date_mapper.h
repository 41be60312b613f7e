// The one week without dates that the opening-times week view shows: seven columns in the
// default locale's weekday order, starting from the first date on or after 1 January of year 1
// that falls on the locale's first day of the week. Every date maps to the column of its
// weekday, so every date counts as shown and the view never moves.
#pragma once

#include "scheduling/views/complete_date_mapper.h"

class DateAgnosticWeekDateMapper : public Scheduling::CompleteDateMapper
{
public:
    QDate firstDate() const override;
    QDate lastDate() const override;
    // The shown day after date's weekday, wrapping from the last column to the first.
    QDate nextDate(const QDate& date) const override;
    int dayCount() const override { return 7; }
    bool contains(const QDate& date) const override;
    bool showDate(const QDate& date) override;
    // The column of date's weekday; empty for an invalid date.
    std::optional<int> indexOf(const QDate& date) const override;
};
