#include "model/complex_auto_scheduled_object.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <algorithm>

bool ComplexAutoScheduledObject::hasScheduledEvent(std::uint32_t eventId) const
{
    return std::find(m_scheduledEventIds.begin(), m_scheduledEventIds.end(), eventId) !=
           m_scheduledEventIds.end();
}

void ComplexAutoScheduledObject::removeScheduledEvent(std::uint32_t eventId)
{
    m_scheduledEventIds.erase(
        std::remove(m_scheduledEventIds.begin(), m_scheduledEventIds.end(), eventId),
        m_scheduledEventIds.end());
}

void ComplexAutoScheduledObject::readScheduledEvents(InStream& in)
{
    std::vector<std::uint32_t> eventIds;
    Archive::readValue(in, eventIds);
    m_scheduledEventIds = std::move(eventIds);
}

void ComplexAutoScheduledObject::writeScheduledEvents(OutStream& out) const
{
    Archive::writeValue(out, m_scheduledEventIds);
}
