#include "operations/schedule_event_removal.h"

#include "appengine/usage_tracker.h"

namespace PendaxOperations {

namespace {
constexpr Archive::ArrayId scheduleEventArray = 52;
constexpr std::size_t eventTagSetBits = 800;

// Enters the event under its owner's entry, or takes it out.
void markOwnerUsage(const Tovik::SchedulingEvent& event, bool add)
{
    const std::uint32_t owner = event.targetId();
    if (event.targetType() == Tovik::SchedulingEvent::tagTarget) {
        bitvector tags(eventTagSetBits);
        if (owner < tags.size()) {
            tags.set(owner);
            if (add)
                UsageTracker::addEventTagUsage(tags, event.id);
            else
                UsageTracker::removeEventTagUsage(tags, event.id);
        }
    } else if (event.targetType() == Tovik::SchedulingEvent::sceneTarget) {
        if (add)
            UsageTracker::addSceneEvent(event.id, owner);
        else
            UsageTracker::removeSceneEvent(event.id, owner);
    }
}
} // namespace

void registerScheduleEvent(const Tovik::SchedulingEvent& event)
{
    markOwnerUsage(event, true);
}

Archive::ConstObjectPtr<Tovik::SchedulingEvent> deleteScheduleEvent(std::uint32_t eventId)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::findCurrent(eventId);
    if (!event)
        return event;
    markOwnerUsage(*event, false);
    Archive::removeObject(scheduleEventArray, event);
    return event;
}

} // namespace PendaxOperations
