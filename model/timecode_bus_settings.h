// One timecode bus of the project: whether a remote device has claimed it, how many frames it
// keeps counting on its own after the signal stops, and how many consistent frames must arrive
// before it accepts a jump. Persisted as a block of code 117 inside `TimecodeBuses`.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

struct TimecodeBusSettings
{
    static constexpr int staticTypeCode() { return 117; }

    bool isUsed = false;
    std::uint16_t freewheelFrames = 0;
    std::uint16_t jumpFrames = 0;

    // The fields without the block tags: bool, u16, u16.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TimecodeBusSettings& other) const
    {
        return isUsed == other.isUsed && freewheelFrames == other.freewheelFrames &&
               jumpFrames == other.jumpFrames;
    }
    bool operator!=(const TimecodeBusSettings& other) const { return !(*this == other); }
};
