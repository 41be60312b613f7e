#include "components/lx_engine/playback/space_states_change_event.h"

#include <utility>

namespace PlaybackAPI {

SpaceStatesChangeEvent::SpaceStatesChangeEvent(std::set<std::uint32_t> spaces,
                                               std::vector<SceneStateChange> scenes)
    : QEvent(eventType()), changedSpaces(std::move(spaces)), sceneChanges(std::move(scenes))
{
}

QEvent::Type SpaceStatesChangeEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace PlaybackAPI
