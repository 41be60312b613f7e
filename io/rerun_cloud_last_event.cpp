#include "io/rerun_cloud_last_event.h"

RerunCloudLastEvent::RerunCloudLastEvent() : QEvent(eventType()) {}

QEvent::Type RerunCloudLastEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
