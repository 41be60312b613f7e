// The frame build of Fireflies elements (type 211, the "Outbreak" template): a particle effect
// of orbs over the element's pixel matrix, one loop of the element's cycle rendered into its
// frame array.
#pragma once

#include <atomic>
#include <cstdint>

class FirefliesParams;
class TimelineFragment;

class FirefliesPreset
{
public:
    // The cycle in milliseconds: the period, or the element's length over the cycle count (a
    // count of 0 counts as 1); at least 1.
    static std::uint32_t cycleLength(const TimelineFragment& element,
                                     const FirefliesParams& payload);
    // 1 a new file was rendered, 0 it was there, -1 nothing could be done (no such payload,
    // pixel matrix or frame array).
    static int rebuildFrameArray(const TimelineFragment& element, const std::atomic<bool>& cancel);
};
