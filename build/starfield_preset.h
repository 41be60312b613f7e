// The frame build of Starfield elements (type 203, the "Escape Velocity" template): stars fly
// outwards from the centre of the pixel matrix, turning from the background colour into the
// star colour as they go, in a seamless loop of 300 frames whatever the element's length.
#pragma once

#include <atomic>
#include <cstdint>

class TimelineFragment;

class StarfieldPreset
{
public:
    static constexpr std::uint32_t frameCount = 300;

    // The writer's open result: 1 the frames were rendered into a new file (also when the
    // render was cancelled, which leaves no file), 0 the file was there, -1 nothing could be
    // done (no such payload, pixel matrix or frame array).
    static int rebuildFrameArray(const TimelineFragment& element, const std::atomic<bool>& cancel);
};
