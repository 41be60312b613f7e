// The plain millisecond grid of the timeline: steps of 2.5, 5 and 10 times a power of ten ms,
// the shortest of them that is still 4 px wide at the zoom. Also the fallback of the frame grid.
#pragma once

#include <optional>

struct MillisecondGrid
{
    // The step for the scale (pixels per millisecond), through the cache.
    double step(double scale);
    // The step for the stored scale, computed afresh; the cache is neither read nor written.
    double computeStep() const;

    double scale = 0.0;
    std::optional<double> cachedStep;
};
