// Posted to the engine to start a walkthrough on the next turn of the event loop (the
// introductory tour offered at activation); the engine's event handler starts it.
#pragma once

#include <QEvent>
#include <QUuid>

class StartWalkthroughEvent : public QEvent
{
public:
    explicit StartWalkthroughEvent(const QUuid& id) : QEvent(type()), walkthroughId(id) {}

    // Registered on first use.
    static QEvent::Type type()
    {
        static const QEvent::Type registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }

    QUuid walkthroughId;
};
