#include "io/run_cloud_task_event.h"

RunCloudTaskEvent::RunCloudTaskEvent(const QUuid& taskId) : QEvent(eventType()), m_taskId(taskId) {}

QEvent::Type RunCloudTaskEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
