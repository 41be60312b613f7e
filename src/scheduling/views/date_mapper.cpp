#include "scheduling/views/date_mapper.h"

namespace Scheduling {

DateMapper::~DateMapper() = default;

bool DateMapper::containsInstant(const QDateTime& instant) const
{
    const QDate date = instant.date();
    if (contains(date))
        return true;
    return instant.time() == QTime(0, 0) && contains(date.addDays(-1));
}

QDate DateMapper::nextShownDate(const QDate& date, const QDate& first, const QDate& last)
{
    if (!(date < last))
        return QDate();
    if (date < first)
        return first;
    return date.addDays(1);
}

std::optional<int> DateMapper::distanceFrom(const QDate& first, const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    return static_cast<int>(date.toJulianDay() - first.toJulianDay());
}

} // namespace Scheduling
