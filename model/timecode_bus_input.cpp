#include "model/timecode_bus_input.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int rates[5] = {24, 25, 30, 30, 30};
constexpr int timeouts[5] = {125, 120, 100, 100, 100};
// Frames accepted without the jump filter's count, and the span of a rate detection.
constexpr std::int64_t jumpTolerance = 30;
constexpr std::int32_t detectionSpan = 30;
constexpr std::int32_t detectionRestart = 300;

int typeIndex(std::int32_t type)
{
    return type >= 0 && type <= 4 ? type : 4;
}

} // namespace

int TimecodeBusInput::framesPerSecond(std::int32_t type)
{
    return rates[typeIndex(type)];
}

int TimecodeBusInput::timeoutMs(std::int32_t type)
{
    return timeouts[typeIndex(type)];
}

void TimecodeBusInput::reset(int index)
{
    *this = TimecodeBusInput();
    number = 100 + index;
}

void TimecodeBusInput::setSettings(std::int32_t jump, std::int32_t freewheel)
{
    jumpFrames = jump;
    freewheelFrames = freewheel;
}

bool TimecodeBusInput::acceptPosition(std::int64_t p, bool force)
{
    if (force || std::llabs(static_cast<std::int64_t>(position) - p) <= rejected + jumpTolerance) {
        rejected = 0;
        return true;
    }
    ++rejected;
    if (agreeing == 0 || std::llabs(p - lastRejected) > jumpTolerance) {
        lastRejected = static_cast<std::int32_t>(p);
        agreeing = 1;
        return false;
    }
    ++agreeing;
    lastRejected = static_cast<std::int32_t>(p);
    if (agreeing < jumpFrames)
        return false;
    rejected = 0;
    agreeing = 0;
    return true;
}

void TimecodeBusInput::receiveTimecode(const ReceivedTimecode& timecode, std::int64_t now)
{
    if (enabled == 0)
        return;
    const std::uint8_t frameByte = timecode[3];
    const std::int64_t seconds = timecode[0] * 3600 + timecode[1] * 60 + timecode[2];
    const std::int64_t p = seconds * framesPerSecond(type) + (frameByte & frameMask);
    const bool force = (frameByte & forceBit) != 0;
    if (!acceptPosition(p, force))
        return;
    position = static_cast<std::uint32_t>(p);
    anchorPosition = static_cast<std::int32_t>(p);
    anchorTime = now;
    state = Receiving;
    if (force)
        deadline = never;
    else if (freewheelFrames != 0)
        deadline = static_cast<std::uint64_t>(now + timeoutMs(type));
    detectRate(frameByte);
}

void TimecodeBusInput::detectRate(std::uint8_t frameByte)
{
    if ((frameByte & dropFrameBit) != 0) {
        sinceDrop = 0;
        if (dropSeen == 0) {
            dropSeen = 1;
            if (detectionFrames > detectionSpan)
                evaluateRate();
        }
    }
    const std::int32_t frame = frameByte & frameMask;
    if (frame >= highestFrame)
        sinceHighest = 0;
    if (frame > highestFrame) {
        highestFrame = frame;
        if (detectionFrames > detectionSpan)
            evaluateRate();
    }
    if (detectionFrames == detectionSpan)
        evaluateRate();
    ++detectionFrames;
    ++sinceHighest;
    ++sinceDrop;
    if (sinceHighest > detectionRestart) {
        sinceHighest = 0;
        detectionFrames = 0;
        highestFrame = 0;
    }
    if (dropSeen != 0 && sinceDrop > detectionRestart) {
        detectionFrames = 0;
        sinceDrop = 0;
        dropSeen = 0;
    }
}

void TimecodeBusInput::evaluateRate()
{
    const std::int32_t c = highestFrame;
    std::int32_t next = Unknown;
    if (c < 26) {
        next = dropSeen != 0 ? Unknown : c == 24 ? EBU25 : c == 23 ? Film24 : Unknown;
    } else if (c >= 30) {
        sinceHighest = 0;
        detectionFrames = 0;
        highestFrame = 0;
    } else {
        next = dropSeen != 0 ? NTSC30 : SMPTE30;
    }
    const std::uint32_t r0 = static_cast<std::uint32_t>(framesPerSecond(type));
    const std::uint32_t r1 = static_cast<std::uint32_t>(framesPerSecond(next));
    type = next;
    position = (position / r0) * r1 + std::min(r1 - 1, position % r0);
    anchorPosition = static_cast<std::int32_t>(position);
}

void TimecodeBusInput::clearDetection()
{
    highestFrame = 0;
    dropSeen = 0;
    sinceHighest = 0;
    detectionFrames = 0;
    sinceDrop = 0;
}

void TimecodeBusInput::tick(std::int64_t now)
{
    if (now >= 0 && static_cast<std::uint64_t>(now) >= deadline) {
        const std::int64_t elapsed =
            static_cast<std::int64_t>(framesPerSecond(type)) * (now - anchorTime) / 1000;
        position = static_cast<std::uint32_t>(anchorPosition + elapsed);
        if (elapsed > freewheelFrames) {
            state = Stopped;
            deadline = never;
        } else {
            state = Freewheeling;
        }
        clearDetection();
    } else if (state == Receiving && now - anchorTime >= timeoutMs(type)) {
        state = Stopped;
    }
}

TimecodeBusInput::Timecode TimecodeBusInput::timecode() const
{
    const std::uint32_t r = static_cast<std::uint32_t>(frameRate());
    const std::uint32_t s = position / r;
    return {static_cast<std::uint8_t>(s / 3600), static_cast<std::uint8_t>((s % 3600) / 60),
            static_cast<std::uint8_t>(s % 60), static_cast<std::uint8_t>(position % r)};
}
