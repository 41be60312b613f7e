// The request of a trigger action to run a task of the remote site, by the task's id. Posted to
// the application object; a remote-site client may receive it there.
#pragma once

#include <QEvent>
#include <QUuid>

class RunCloudTaskEvent : public QEvent
{
public:
    explicit RunCloudTaskEvent(const QUuid& taskId);

    // Registered on first use.
    static QEvent::Type eventType();

    const QUuid& taskId() const { return m_taskId; }

private:
    QUuid m_taskId;
};
