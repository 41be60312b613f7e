#include "io_modules/io_m_broadcast_event.h"

IoMBroadcastEvent::IoMBroadcastEvent(std::vector<ScriptApi::Variant> variables)
    : QEvent(type()), variables(std::move(variables))
{
}

IoMBroadcastEvent::~IoMBroadcastEvent() = default;

QEvent::Type IoMBroadcastEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
