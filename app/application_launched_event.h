// Posted by the application object to itself, with high priority, when it is constructed: the
// launch runs on its arrival, in the event loop's first turn and before a project named on the
// command line opens.
#pragma once

#include <QEvent>

class ApplicationLaunchedEvent : public QEvent
{
public:
    ApplicationLaunchedEvent();
    ~ApplicationLaunchedEvent() override;

    // The event type, registered on first use.
    static QEvent::Type eventType();
};
