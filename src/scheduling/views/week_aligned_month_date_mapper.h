// The weeks that hold one month, aligned to the default locale's first day of the week: 4 to 6
// whole weeks, or always six with the six-weeks flag (the calendar's days page).
#pragma once

#include "scheduling/views/date_mapper.h"

namespace Scheduling {

class WeekAlignedMonthDateMapper : public DateMapper
{
public:
    QDate firstDate() const override { return m_first; }
    QDate lastDate() const override { return m_last; }
    QDate nextDate(const QDate& date) const override;
    int dayCount() const override;
    bool contains(const QDate& date) const override;
    bool showDate(const QDate& date) override;
    bool isInPeriod(const QDate& date) const override;
    bool showPeriodOf(const QDate& date) override;
    std::optional<int> indexOf(const QDate& date) const override;

    // On a change, recomputes the range of the stored month.
    void setSixWeeks(bool sixWeeks);
    bool sixWeeks() const { return m_sixWeeks; }
    int month() const { return m_month; }
    int year() const { return m_year; }

private:
    void recompute(const QDate& date);

    QDate m_first;
    QDate m_last;
    int m_month = -1;
    int m_year = -1;
    bool m_sixWeeks = false;
};

} // namespace Scheduling
