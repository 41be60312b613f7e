#include "components/lx_engine/playback/schedule_suppressed_change_event.h"

namespace PlaybackAPI {

ScheduleSuppressedChangeEvent::ScheduleSuppressedChangeEvent(bool suppressed)
    : QEvent(eventType()), suppressed(suppressed)
{
}

QEvent::Type ScheduleSuppressedChangeEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace PlaybackAPI
