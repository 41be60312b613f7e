// The event the engine posts to itself to start a walkthrough (from the intro offer at
// activation or from the help menu). Its type is registered once per process.
#pragma once

#include <QEvent>
#include <QUuid>

class StartWalkthroughEvent : public QEvent
{
public:
    explicit StartWalkthroughEvent(const QUuid& walkthroughId);
    ~StartWalkthroughEvent() override;

    static QEvent::Type eventType();

    const QUuid& walkthroughId() const { return m_walkthroughId; }

private:
    QUuid m_walkthroughId;
};
