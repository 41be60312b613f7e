#include "io_modules/io_m_description_event.h"

IoMDescriptionEvent::IoMDescriptionEvent(IoMObjectKey key, std::promise<QString> promise)
    : QEvent(type()), key(key), promise(std::move(promise))
{
}

IoMDescriptionEvent::~IoMDescriptionEvent() = default;

QEvent::Type IoMDescriptionEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
