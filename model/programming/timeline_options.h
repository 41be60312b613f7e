// The option flags and playback settings of a timeline. The model reads option bits 1 to 3 (plain
// settings), bit 5 (edits that move the timeline's end also mark the old and new end) and the
// timecode source; the playback engine reads the flags, the priority (value1), the release fade
// (value2), the audio settings and the time source with its offset (value9); the other fields are
// the editors' and are only kept.
//
// Stored inside block 175; archives before version 529 lack the uint16 and the two bytes after
// the bool, and versions 529 to 535 hold one more bool there, which is dropped.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class TimelineOptions
{
public:
    static constexpr int staticTypeCode() { return 175; }
    static constexpr std::uint32_t endTimeMarksBit = 0x20;

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TimelineOptions& other) const;

    std::uint32_t flags = 0;
    std::int16_t value1 = 0;
    std::int32_t value2 = 200;
    // The audio bus channel (0, 1, or 2 for the mean of both), band and peak switch that an
    // audio-driven timeline follows.
    std::uint16_t audioChannel = 0;
    std::uint16_t audioBand = 2;
    bool audioPeak = false;
    std::uint16_t value6 = 120;
    std::uint8_t value7 = 4;
    std::uint8_t value8 = 4;
    // 100 to 111: the timeline follows a timecode.
    std::uint8_t timecodeSource = 0;
    std::int32_t value9 = 0;
};
