#include "scheduling/views/date_mapper.h"

#include <algorithm>
#include <limits>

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

// A mapper that shows no days yet has no index for any date; distances beyond int (dates
// millions of years apart) are held at its ends.
std::optional<int> DateMapper::distanceFrom(const QDate& first, const QDate& date)
{
    if (!date.isValid() || !first.isValid())
        return std::nullopt;
    const qint64 distance = date.toJulianDay() - first.toJulianDay();
    return static_cast<int>(std::clamp<qint64>(distance, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace Scheduling
