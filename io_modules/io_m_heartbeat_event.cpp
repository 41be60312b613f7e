#include "io_modules/io_m_heartbeat_event.h"

IoMHeartbeatEvent::IoMHeartbeatEvent(std::promise<void> promise)
    : QEvent(type()), promise(std::move(promise))
{
}

IoMHeartbeatEvent::~IoMHeartbeatEvent() = default;

QEvent::Type IoMHeartbeatEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
