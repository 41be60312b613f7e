#include "components/lx_engine/playback/active_tags_change_event.h"

#include <utility>

namespace PlaybackAPI {

ActiveTagsChangeEvent::ActiveTagsChangeEvent(Tags active, Tags activated)
    : QEvent(eventType()), active(std::move(active)), activated(std::move(activated))
{
}

QEvent::Type ActiveTagsChangeEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace PlaybackAPI
