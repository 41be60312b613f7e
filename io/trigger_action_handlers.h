// The handlers of trigger actions that TriggerManager::doActions dispatches to: the timeline and
// scene actions and the general ones. Each takes the event being dispatched and the action's
// parameters; failures are log lines under the "Trigger" category, never errors.
#pragma once

#include <cstdint>

class Trigger;
class TriggerActionData;
class TriggerEvent;

namespace TriggerActions {

// Start, release, toggle, pause and resume of timelines and scenes, rate, position and Release
// All. False when the type is none of these.
bool runTimelineAction(const TriggerEvent& event, const TriggerActionData& data);
// Release All with its flags (bit 0 timelines, 1 scenes, 2 in the group, 3 not in the group,
// 4 in the group of the started object).
void releaseAll(std::uint64_t time, std::int32_t fade, std::uint8_t flags, std::int32_t group);

// The actions that are not about timelines, scenes or DALI. False when the type is not one of
// them. `trigger` is the running trigger.
bool runGeneralAction(const Trigger& trigger, const TriggerEvent& event,
                      const TriggerActionData& data, std::uint32_t actionId, bool startup);

// The name of a DALI action type in its log lines ("Set Level", ...); "" for other types.
const char* daliActionName(std::int32_t type);

} // namespace TriggerActions
