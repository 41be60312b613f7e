// The request of a trigger action to run the remote site's last event again. Posted to the
// application object; a remote-site client may receive it there.
#pragma once

#include <QEvent>

class RerunCloudLastEvent : public QEvent
{
public:
    RerunCloudLastEvent();

    // Registered on first use.
    static QEvent::Type eventType();
};
