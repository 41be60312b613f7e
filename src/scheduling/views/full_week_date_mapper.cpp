#include "scheduling/views/full_week_date_mapper.h"

#include <QLocale>

namespace Scheduling {

QDate FullWeekDateMapper::lastDate() const
{
    return m_first.addDays(6);
}

QDate FullWeekDateMapper::nextDate(const QDate& date) const
{
    return nextShownDate(date, m_first, lastDate());
}

bool FullWeekDateMapper::contains(const QDate& date) const
{
    if (!date.isValid() || !m_first.isValid())
        return false;
    const qint64 distance = m_first.daysTo(date);
    return distance >= 0 && distance <= 6;
}

bool FullWeekDateMapper::showDate(const QDate& date)
{
    const QDate first = startOfLocaleWeek(date);
    if (first == m_first)
        return false;
    m_first = first;
    return true;
}

std::optional<int> FullWeekDateMapper::indexOf(const QDate& date) const
{
    return distanceFrom(m_first, date);
}

QDate FullWeekDateMapper::startOfLocaleWeek(const QDate& date)
{
    if (!date.isValid())
        return QDate();
    int offset = static_cast<int>(QLocale().firstDayOfWeek()) - date.dayOfWeek();
    if (offset > 0)
        offset -= 7;
    return date.addDays(offset);
}

} // namespace Scheduling
