// One point of a timeline's time index: the elements that start and end there, and the flag,
// waypoint and loop-back time at that time. A point exists only while something is in it.
#pragma once

#include <cstdint>
#include <vector>

struct SequencePoint
{
    static constexpr std::uint32_t noMarker = 0xFFFFFFFFu;
    static constexpr std::int32_t noLoopBack = 0x7FFFFFFF;

    bool isEmpty() const
    {
        return starting.empty() && ending.empty() && flag == noMarker && waypoint == noMarker &&
               loopBack == noLoopBack;
    }

    std::vector<std::uint32_t> starting;
    std::vector<std::uint32_t> ending;
    std::uint32_t flag = noMarker;
    std::uint32_t waypoint = noMarker;
    std::int32_t loopBack = noLoopBack;
};
