// One timecode bus of the timecode runtime: turns received timecode frames into a position in
// frames, rejects glitches (a jump is taken only after enough agreeing frames), recognises the
// frame rate from the frame numbers and the drop-frame bit, runs on by itself for a while when
// the signal stops and then stops. Plain fields, used from the playback thread only.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

class TimecodeBusInput
{
public:
    enum State : std::uint8_t { Idle = 0, Receiving = 1, Freewheeling = 2, Stopped = 3 };
    enum Type : std::int32_t { Film24 = 0, EBU25 = 1, NTSC30 = 2, SMPTE30 = 3, Unknown = 4 };

    static constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint8_t frameMask = 0x3F;
    static constexpr std::uint8_t forceBit = 0x40;
    static constexpr std::uint8_t dropFrameBit = 0x80;

    // Hours, minutes, seconds and the frame byte (bits 0-5 frame, 6 force, 7 drop frame).
    using ReceivedTimecode = std::array<std::uint8_t, 4>;
    // Hours, minutes, seconds, frames.
    using Timecode = std::array<std::uint8_t, 4>;

    static int framesPerSecond(std::int32_t type);
    // Three frame periods, in milliseconds.
    static int timeoutMs(std::int32_t type);

    // The initial values, numbered 100 + index.
    void reset(int index);
    void setSettings(std::int32_t jumpFrames, std::int32_t freewheelFrames);
    // Ignored while disabled. `now` is in milliseconds since the process started.
    void receiveTimecode(const ReceivedTimecode& timecode, std::int64_t now);
    void tick(std::int64_t now);

    Timecode timecode() const;
    int frameRate() const { return framesPerSecond(type); }

    std::uint8_t state = Idle;
    std::int32_t type = Unknown;
    std::uint32_t position = 0;
    std::int32_t enabled = 1;
    std::int32_t rejected = 0;
    std::int32_t agreeing = 0;
    std::int32_t lastRejected = 0;
    std::int32_t highestFrame = 0;
    std::uint8_t dropSeen = 0;
    std::int32_t sinceHighest = 0;
    std::int32_t detectionFrames = 0;
    std::int32_t sinceDrop = 0;
    std::uint64_t deadline = never;
    std::int32_t anchorPosition = 0;
    std::int64_t anchorTime = 0;
    std::int32_t jumpFrames = 15;
    std::int32_t freewheelFrames = 15;
    std::int32_t number = 100;

private:
    bool acceptPosition(std::int64_t p, bool force);
    void detectRate(std::uint8_t frameByte);
    void evaluateRate();
    void clearDetection();
};
