#include "touch/qml_system_time_monitor.h"

#include "touch/models/system_time_monitor.h"

namespace Touch {
namespace V1 {

QmlSystemTimeMonitor::QmlSystemTimeMonitor(SystemTimeMonitor* monitor, QObject* parent)
    : QObject(parent)
{
    connect(monitor, &SystemTimeMonitor::systemTimeChanged, this,
            &QmlSystemTimeMonitor::systemTimeChanged);
}

} // namespace V1
} // namespace Touch
