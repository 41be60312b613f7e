#include "app/application_launched_event.h"

ApplicationLaunchedEvent::ApplicationLaunchedEvent() : QEvent(eventType()) {}

ApplicationLaunchedEvent::~ApplicationLaunchedEvent() = default;

QEvent::Type ApplicationLaunchedEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}
