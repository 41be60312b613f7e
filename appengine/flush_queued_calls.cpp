#include "appengine/flush_queued_calls.h"

#include <QCoreApplication>
#include <QEvent>

void flushQueuedCalls(QObject* object)
{
    QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
}
