// ScheduleSuppressedChangeEvent: posted by the schedule engine to the application object each
// time the schedule is switched off or on again.
#pragma once

#include <QEvent>

namespace PlaybackAPI {

class ScheduleSuppressedChangeEvent : public QEvent
{
public:
    explicit ScheduleSuppressedChangeEvent(bool suppressed);

    static QEvent::Type eventType();

    bool suppressed = false;
};

} // namespace PlaybackAPI
