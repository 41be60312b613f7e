#include "io_modules/io_m_refresh_event.h"

IoMRefreshEvent::IoMRefreshEvent(std::int64_t engineTime, std::promise<void> promise)
    : QEvent(type()), engineTime(engineTime), promise(std::move(promise))
{
}

IoMRefreshEvent::~IoMRefreshEvent() = default;

QEvent::Type IoMRefreshEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
