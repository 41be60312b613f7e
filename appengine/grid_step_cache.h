// The step cache that every zoom-dependent time grid keeps: the scale it was last asked about
// and the step for that scale. The timeline asks again and again at an unchanged zoom, so a
// repeated scale costs one comparison instead of the grid's search.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace GridStep {

// The grid's step for the scale: the cached one when the scale compares equal to the stored one
// (a scale that is not a number never does), else freshly computed and remembered.
template <typename Grid> double cachedStep(Grid& grid, double scale)
{
    if (scale == grid.scale && grid.cachedStep)
        return *grid.cachedStep;
    if (!(scale == grid.scale)) {
        grid.scale = scale;
        grid.cachedStep.reset();
    }
    const double step = grid.computeStep();
    grid.cachedStep = step;
    return step;
}

// Whether a scale lies in the grids' domain (positive pixels per millisecond). Outside it every
// grid has step 0, which leaves times unsnapped.
inline bool isUsableScale(double scale)
{
    return scale > 0.0 && !std::isnan(scale);
}

} // namespace GridStep

// The time rounded to a multiple of the step (halves away from zero), truncated to whole
// milliseconds. A step of 0 or one that is not a finite number, and a result outside the 64-bit
// range, leave the time unchanged.
std::int64_t snapToStep(std::int64_t time, double step);
