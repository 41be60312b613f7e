#include "scheduling/views/week_aligned_month_date_mapper.h"

#include <QLocale>

namespace Scheduling {

QDate WeekAlignedMonthDateMapper::nextDate(const QDate& date) const
{
    return nextShownDate(date, m_first, m_last);
}

int WeekAlignedMonthDateMapper::dayCount() const
{
    if (!m_first.isValid())
        return 0;
    return static_cast<int>(m_last.toJulianDay() - m_first.toJulianDay() + 1);
}

bool WeekAlignedMonthDateMapper::contains(const QDate& date) const
{
    return date.isValid() && m_first.isValid() && !(date < m_first) && !(m_last < date);
}

bool WeekAlignedMonthDateMapper::showDate(const QDate& date)
{
    if (!date.isValid() || contains(date))
        return false;
    recompute(date);
    return true;
}

bool WeekAlignedMonthDateMapper::isInPeriod(const QDate& date) const
{
    return date.isValid() && date.month() == m_month && date.year() == m_year;
}

bool WeekAlignedMonthDateMapper::showPeriodOf(const QDate& date)
{
    if (!date.isValid() || isInPeriod(date))
        return false;
    recompute(date);
    return true;
}

std::optional<int> WeekAlignedMonthDateMapper::indexOf(const QDate& date) const
{
    return distanceFrom(m_first, date);
}

void WeekAlignedMonthDateMapper::setSixWeeks(bool sixWeeks)
{
    if (sixWeeks == m_sixWeeks)
        return;
    m_sixWeeks = sixWeeks;
    const QDate firstOfMonth(m_year, m_month, 1);
    if (firstOfMonth.isValid())
        recompute(firstOfMonth);
}

void WeekAlignedMonthDateMapper::recompute(const QDate& date)
{
    m_month = date.month();
    m_year = date.year();
    const QDate firstOfMonth(m_year, m_month, 1);
    const int weekStart = static_cast<int>(QLocale().firstDayOfWeek());
    const int lead = (firstOfMonth.dayOfWeek() - weekStart + 7) % 7;
    m_first = firstOfMonth.addDays(-lead);
    if (m_sixWeeks) {
        m_last = m_first.addDays(41);
        return;
    }
    const int days = firstOfMonth.daysInMonth();
    const QDate lastOfMonth = firstOfMonth.addDays(days - 1);
    const int rest = (lead + days) % 7;
    m_last = rest == 0 ? lastOfMonth : lastOfMonth.addDays(7 - rest);
}

} // namespace Scheduling
