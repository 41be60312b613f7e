// The event a command posts to the application object after it first created objects: the
// typed array and the ids of the new objects. The application hands it to the main window,
// which tells the browser and the context panel. Its type is registered once per process.
#pragma once

#include "zelkor_core/app/archive_object_event.h"

class ObjectCreatedEvent : public ArchiveObjectEvent
{
public:
    ObjectCreatedEvent(int arrayId, bitvector ids);
    ~ObjectCreatedEvent() override;

    static QEvent::Type eventType();
};
