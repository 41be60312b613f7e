#include "commands/object_created_event.h"

#include <utility>

ObjectCreatedEvent::ObjectCreatedEvent(int arrayId, bitvector ids)
    : ArchiveObjectEvent(eventType(), arrayId, std::move(ids))
{
}

ObjectCreatedEvent::~ObjectCreatedEvent() = default;

QEvent::Type ObjectCreatedEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}
