// The length and timecode format of a timeline, with a word and a flag it only keeps.
// Stored inside block 102 as word, length, timecode format and (archives from version 586) flag.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class TimelineProperties
{
public:
    static constexpr int staticTypeCode() { return 102; }
    // Formats above it are read as it: 0 is 24 frames per second, 1 is 25, any other 30.
    static constexpr std::uint16_t highestTimecodeFormat = 4;

    std::int32_t getLength() const { return length; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TimelineProperties& other) const
    {
        return word == other.word && flag == other.flag && length == other.length &&
               timecodeFormat == other.timecodeFormat;
    }

    std::uint32_t word = 0xFFFFFFFFu;
    bool flag = false;
    std::int32_t length = 0;
    std::uint16_t timecodeFormat = highestTimecodeFormat;
};
