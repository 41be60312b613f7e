#include "io_modules/io_m_event.h"

IoMEvent::IoMEvent(std::int32_t kind, bool flag) : QEvent(type()), kind(kind), flag(flag) {}

IoMEvent::~IoMEvent() = default;

QEvent::Type IoMEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
