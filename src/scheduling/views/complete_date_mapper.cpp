#include "scheduling/views/complete_date_mapper.h"

namespace Scheduling {

bool CompleteDateMapper::isInPeriod(const QDate& date) const
{
    return contains(date);
}

bool CompleteDateMapper::showPeriodOf(const QDate& date)
{
    return showDate(date);
}

} // namespace Scheduling
