// The visible range of one timeline in the timeline view; both ends 2147483647 when unset.
#pragma once

#include <cstdint>
#include <limits>

class InStream;
class OutStream;

class TimelineTransformData
{
public:
    static constexpr int staticTypeCode() { return 192; }
    static constexpr std::int32_t unset = std::numeric_limits<std::int32_t>::max();

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TimelineTransformData& other) const
    {
        return viewStart == other.viewStart && viewEnd == other.viewEnd;
    }
    bool operator!=(const TimelineTransformData& other) const { return !(*this == other); }

    std::int32_t viewStart = unset;
    std::int32_t viewEnd = unset;
};
