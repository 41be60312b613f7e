// Removal of a scheduled event (typed array 52) together with its entry in the usage records of
// its owner, a tag (kind 47) or a scene (kind 48), which the schedule views and the tag and
// scene engines read, and the entry of an event made for an owner. The event command, the scene
// deletion, the tag deletion commands and the schedule operations call them inside their open
// edit transaction.
#pragma once

#include "scheduling/scheduling_event.h"

#include "archive/object_access.h"

#include <cstdint>

namespace PendaxOperations {

// Enters the event under its owner as the project's activation does; other owners are left
// alone.
void registerScheduleEvent(const Tovik::SchedulingEvent& event);

// Unregisters the event from its owner and removes it; answers the removed event for undo (null
// when no event has the id).
Archive::ConstObjectPtr<Tovik::SchedulingEvent> deleteScheduleEvent(std::uint32_t eventId);

} // namespace PendaxOperations
