// The minute clock for the theme's QML ("systemTimeMonitor"): one signal a minute.
#pragma once

#include <QDateTime>
#include <QObject>

namespace Touch {

class SystemTimeMonitor;

namespace V1 {

class QmlSystemTimeMonitor : public QObject
{
    Q_OBJECT

public:
    explicit QmlSystemTimeMonitor(SystemTimeMonitor* monitor, QObject* parent = nullptr);

signals:
    void systemTimeChanged(const QDateTime& time);
};

} // namespace V1
} // namespace Touch
