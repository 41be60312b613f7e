// The video-frame grid of the timeline: at 24, 25 and 30 frames per second its steps are whole
// numbers of frames from a short table per rate, the shortest at least 5 px wide; other rates,
// and zooms at which even the longest table step is too narrow, use the millisecond steps.
#pragma once

#include "appengine/millisecond_grid.h"

#include <cstdint>
#include <optional>

struct FrameGrid
{
    double step(double scale);
    // The step for the stored scale; may fill the fallback's cache.
    double computeStep();
    // Stores the rate and empties the cache, also for an equal rate; the fallback keeps its
    // cache.
    void setFramesPerSecond(std::uint8_t rate);
    // The time of the nearest frame in whole ms (halves going up for times of 0 or more). A rate
    // of 0 has no frames: the time is returned unchanged.
    std::int64_t snap(std::int64_t time) const;

    std::uint8_t framesPerSecond = 25;
    double scale = 0.0;
    std::optional<double> cachedStep;
    MillisecondGrid fallback;
};
