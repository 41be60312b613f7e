// Where a set-timeline-position action moves its timeline: a time in hundredths of a second
// (kind 0), a relative position in 16.16 fixed point (kind 1) or a flag id (kind 2), each either
// fixed or taken from a captured variable of the firing event. A position from a variable keeps
// a placeholder value by kind (0x7FFFFFFF for a time, 0xFFFF for a relative position).
#pragma once

#include <cstdint>

class TriggerTimelinePosition
{
public:
    static constexpr std::uint8_t timeKind = 0;
    static constexpr std::uint8_t relativeKind = 1;
    static constexpr std::uint8_t flagKind = 2;
    static constexpr std::int16_t noVariable = -1;
    static constexpr std::int32_t timePlaceholder = 0x7FFFFFFF;
    static constexpr std::int32_t relativePlaceholder = 0xFFFF;

    static TriggerTimelinePosition time(std::int32_t hundredths);
    static TriggerTimelinePosition timeFromVariable(std::int16_t variable);
    static TriggerTimelinePosition relative(std::int32_t fraction);
    static TriggerTimelinePosition relativeFromVariable(std::int16_t variable);
    static TriggerTimelinePosition flag(std::int32_t flagId);

    bool hasVariable() const { return positionVariable != noVariable; }
    // The fixed time of a time position, else the time placeholder.
    std::int32_t fixedTime() const;
    // The fixed fraction of a relative position, else the relative placeholder.
    std::int32_t fixedRelative() const;

    // Equal kinds, and either equal variables or, both fixed, equal values.
    bool operator==(const TriggerTimelinePosition& other) const;
    bool operator!=(const TriggerTimelinePosition& other) const { return !(*this == other); }

    std::uint8_t positionKind = timeKind;
    std::int16_t positionVariable = noVariable;
    std::int32_t positionValue = 0;
};
