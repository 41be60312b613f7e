#include "touch/base/time_since_epoch.h"

namespace Touch {

TimeSinceEpoch TimeSinceEpoch::fromDateTime(const QDateTime& dateTime)
{
    return TimeSinceEpoch(dateTime.isValid() ? dateTime.toSecsSinceEpoch() : 0);
}

QDateTime TimeSinceEpoch::toDateTime() const
{
    return QDateTime::fromSecsSinceEpoch(m_seconds, Qt::UTC);
}

} // namespace Touch
