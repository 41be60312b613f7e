// Removal of a scheduled event (typed array 52) together with its entry in the usage records of
// its owner, a tag (kind 47) or a scene (kind 48), which the schedule views and the tag and
// scene engines read. The event command, the scene deletion and the tag deletion commands call
// it inside their open edit transaction.
#pragma once

#include "scheduling/scheduling_event.h"

#include "archive/object_access.h"

#include <cstdint>

namespace PendaxOperations {

// Unregisters the event from its owner and removes it; answers the removed event for undo (null
// when no event has the id).
Archive::ConstObjectPtr<Tovik::SchedulingEvent> deleteScheduleEvent(std::uint32_t eventId);

} // namespace PendaxOperations
