#include "scheduling/event/event_instance.h"

#include <tuple>

namespace Scheduling {

EventInstance::EventInstance(const QDateTime& start, std::int64_t duration, std::int32_t eventId,
                             const QDate& seriesDate)
    : eventId(eventId), seriesDate(seriesDate.isValid() ? seriesDate : start.date()),
      start(start.date(), start.time(), Qt::UTC), duration(duration)
{
}

QDateTime EventInstance::getEndDateTime() const
{
    return start.addSecs(duration);
}

int EventInstance::getExtraDays() const
{
    const QDateTime end = getEndDateTime();
    const int days = int(start.daysTo(end));
    return end.time() == QTime(0, 0) ? days - 1 : days;
}

bool EventInstance::operator<(const EventInstance& other) const
{
    return std::tie(start, duration, eventId) <
           std::tie(other.start, other.duration, other.eventId);
}

bool EventInstance::operator==(const EventInstance& other) const
{
    return start == other.start && duration == other.duration && eventId == other.eventId &&
           seriesDate == other.seriesDate;
}

int minutesOfDay(const QTime& time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : -1;
}

} // namespace Scheduling
