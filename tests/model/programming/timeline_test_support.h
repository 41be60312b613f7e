// Helpers of the timeline tests: elements on group targets and timelines with a time index.
#pragma once

#include "model/programming/chase_params.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace TimelineTest {

inline TimelineEl presetOn(std::int32_t type, std::initializer_list<std::uint32_t> groups)
{
    TimelineEl el;
    el.setType(type);
    for (std::uint32_t group : groups)
        el.linkedRows.insert(FixOrGroupKey::group(group));
    return el;
}

inline std::uint64_t groupTarget(std::uint32_t group)
{
    return FixOrGroupKey::group(group).value();
}

// A key of any kind byte with a 16-bit id in bytes 1 and 2.
inline FixOrGroupKey keyOfKind(std::uint8_t kind, std::uint16_t id)
{
    return FixOrGroupKey::fromValue(std::uint64_t(kind) | (std::uint64_t(id >> 8) << 8) |
                                    (std::uint64_t(id & 0xFF) << 16));
}

inline std::uint32_t timeCode(std::int32_t t)
{
    return 0x20000000u | std::uint32_t(t);
}

// A timeline of the length whose (empty) index counts as built.
inline Timeline timelineOfLength(std::int32_t length)
{
    Timeline timeline;
    timeline.setLength(length);
    return timeline;
}

inline std::uint32_t add(Timeline& timeline, const TimelineEl& preset, std::int32_t start,
                         std::int32_t end, TimelineBuilder::Operations* ops = nullptr)
{
    TimelineBuilder::Operations scratch;
    TimelineEl el = preset;
    return timeline.addElement(el, start, end, 0, 0, Timeline::noElement, 0xFFFFFFFFu,
                               ops ? *ops : scratch);
}

} // namespace TimelineTest
