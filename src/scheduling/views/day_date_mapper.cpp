#include "scheduling/views/day_date_mapper.h"

namespace Scheduling {

QDate DayDateMapper::nextDate(const QDate& date) const
{
    return nextShownDate(date, m_date, m_date);
}

bool DayDateMapper::contains(const QDate& date) const
{
    return date == m_date;
}

bool DayDateMapper::showDate(const QDate& date)
{
    if (date == m_date)
        return false;
    m_date = date.isValid() ? date : QDate();
    return true;
}

std::optional<int> DayDateMapper::indexOf(const QDate& date) const
{
    return distanceFrom(m_date, date);
}

} // namespace Scheduling
