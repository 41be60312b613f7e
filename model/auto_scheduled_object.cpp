#include "model/auto_scheduled_object.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

constexpr quint16 firstVersionWithScheduledEvent = 363;

} // namespace

void AutoScheduledObject::readScheduledEvent(InStream& in)
{
    if (in.version < firstVersionWithScheduledEvent)
        return;
    quint32 eventId = noEvent;
    in >> eventId;
    Archive::StreamDetail::checkElement(in);
    m_scheduledEventId = eventId;
}

void AutoScheduledObject::writeScheduledEvent(OutStream& out) const
{
    out << static_cast<quint32>(m_scheduledEventId);
}
