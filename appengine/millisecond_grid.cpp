#include "appengine/millisecond_grid.h"

#include "appengine/grid_step_cache.h"

#include "zelkor_core/painting_helpers.h"

#include <cmath>

double MillisecondGrid::step(double newScale)
{
    return GridStep::cachedStep(*this, newScale);
}

double MillisecondGrid::computeStep() const
{
    if (!GridStep::isUsableScale(scale))
        return 0.0;
    // The smallest power of ten that is at least 4 px wide, never below 10 ms; then its half or
    // quarter when that is still wide enough, so the series starts at 2.5 ms.
    double power = std::pow(10.0, std::ceil(std::log10(scaledPixels(4.0) / scale)));
    if (power < 10.0)
        power = 10.0;
    const double width = power * scale;
    if (width >= scaledPixels(16.0))
        return power * 0.25;
    if (width >= scaledPixels(8.0))
        return power * 0.5;
    return power;
}
