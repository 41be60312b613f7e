// The loop region of a timeline: at its end, playback jumps back to its start. Both times
// 0x7FFFFFFF mean no loop. Stored inside block 623 as two int32.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class AbLoopRegion
{
public:
    static constexpr int staticTypeCode() { return 623; }
    static constexpr std::int32_t unset = 0x7FFFFFFF;

    AbLoopRegion() = default;
    AbLoopRegion(std::int32_t loopStart, std::int32_t loopEnd) : start(loopStart), end(loopEnd) {}

    bool isSet() const { return start != unset && end != unset; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const AbLoopRegion& other) const
    {
        return start == other.start && end == other.end;
    }
    bool operator!=(const AbLoopRegion& other) const { return !(*this == other); }

    std::int32_t start = unset;
    std::int32_t end = unset;
};
