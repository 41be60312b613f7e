// ScheduleAction: the start or the end of one schedule instance on the loaded day, as the
// schedule engine replays them against its clock.
#pragma once

#include <QDateTime>

#include <cstdint>
#include <tuple>

struct ScheduleAction
{
    QDateTime time;
    // The scheduled event; 1001 + tag-set id for a default-tag instance.
    std::int32_t eventId = -1;
    // The tag-set id of a tag target, the space id of a scene target.
    std::int32_t slot = -1;
    // The target's typed array: 47 tag, 48 scene.
    std::int32_t targetKind = 0;
    std::int32_t targetId = -1;
    bool isStart = false;

    // Replay order: earlier first; at one time tags before scenes, then by target, ends before
    // starts.
    bool operator<(const ScheduleAction& other) const
    {
        return std::make_tuple(time, targetKind, targetId, isStart) <
               std::make_tuple(other.time, other.targetKind, other.targetId, other.isStart);
    }
};
