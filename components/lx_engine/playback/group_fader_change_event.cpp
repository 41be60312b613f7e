#include "components/lx_engine/playback/group_fader_change_event.h"

#include <utility>

namespace PlaybackAPI {

GroupFaderChangeEvent::GroupFaderChangeEvent(std::uint8_t kind, Bits changed)
    : QEvent(eventType()), changed(std::move(changed)), kind(kind)
{
}

QEvent::Type GroupFaderChangeEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace PlaybackAPI
