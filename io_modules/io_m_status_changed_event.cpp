#include "io_modules/io_m_status_changed_event.h"

IoMStatusChangedEvent::IoMStatusChangedEvent(const StatusMap& changesSinceRefresh)
    : QEvent(type()), changes(changesSinceRefresh)
{
}

IoMStatusChangedEvent::~IoMStatusChangedEvent() = default;

QEvent::Type IoMStatusChangedEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
