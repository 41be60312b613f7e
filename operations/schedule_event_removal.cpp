#include "operations/schedule_event_removal.h"

#include "appengine/usage_tracker.h"

namespace PendaxOperations {

namespace {
constexpr Archive::ArrayId scheduleEventArray = 52;
constexpr std::size_t eventTagSetBits = 800;
} // namespace

Archive::ConstObjectPtr<Tovik::SchedulingEvent> deleteScheduleEvent(std::uint32_t eventId)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::findCurrent(eventId);
    if (!event)
        return event;
    const std::uint32_t owner = event->targetId();
    if (event->targetType() == Tovik::SchedulingEvent::tagTarget) {
        bitvector tags(eventTagSetBits);
        if (owner < tags.size()) {
            tags.set(owner);
            UsageTracker::removeEventTagUsage(tags, eventId);
        }
    } else if (event->targetType() == Tovik::SchedulingEvent::sceneTarget) {
        UsageTracker::removeSceneEvent(eventId, owner);
    }
    Archive::removeObject(scheduleEventArray, event);
    return event;
}

} // namespace PendaxOperations
