#include "build/queue_event.h"

#include <QCoreApplication>

namespace TimelineBuilder {

QueueEvent::QueueEvent(bool busy) : QEvent(type()), m_busy(busy) {}

QEvent::Type QueueEvent::type()
{
    static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType(-1));
    return registered;
}

void QueueEvent::post(bool busy)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new QueueEvent(busy));
}

} // namespace TimelineBuilder
