// The schedule engine's per-slot state: for each tag set and each space a stack of the
// scheduled events running now (the last entry wins) and what the schedule last put in force.
#pragma once

#include <cstdint>
#include <vector>

struct ScheduleSlotEntry
{
    std::int32_t eventId = -1;
    std::int32_t targetId = -1;
    // The tag engine has been told about this entry.
    bool applied = false;
};

struct ScheduleTagSetSlot
{
    // The set's default tag, -1 for none.
    std::int32_t defaultTag = -1;
    // The tag the schedule last activated, -1 for none, unknownTag when the set follows the
    // calendar and nothing is known of what is in force (after a reset).
    std::int32_t currentTag = -1;
    static constexpr std::int32_t unknownTag = -2;
    std::vector<ScheduleSlotEntry> entries;
};

struct ScheduleSpaceSlot
{
    // The scene the schedule last started, -1 for none.
    std::int32_t currentScene = -1;
    std::vector<ScheduleSlotEntry> entries;
};
