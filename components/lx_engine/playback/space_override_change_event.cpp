#include "components/lx_engine/playback/space_override_change_event.h"

#include <utility>

namespace PlaybackAPI {

SpaceOverrideChangeEvent::SpaceOverrideChangeEvent(Overrides overrides)
    : QEvent(eventType()), overrides(std::move(overrides))
{
}

QEvent::Type SpaceOverrideChangeEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace PlaybackAPI
