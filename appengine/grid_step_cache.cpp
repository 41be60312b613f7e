#include "appengine/grid_step_cache.h"

#include <limits>

std::int64_t snapToStep(std::int64_t time, double step)
{
    if (step == 0.0 || !std::isfinite(step))
        return time;
    const double snapped = std::trunc(std::round(double(time) / step) * step);
    // 2^63 is exact as a double; anything at or beyond it cannot be converted.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(snapped) || snapped >= limit || snapped < -limit)
        return time;
    return std::int64_t(snapped);
}
