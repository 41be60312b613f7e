// The equality of header measures: within 1e-12, absolutely or relative to the larger value.
#pragma once

#include <algorithm>
#include <cmath>

namespace Scheduling {

inline bool fuzzyEqual(double value, double reference)
{
    const double difference = std::fabs(value - reference);
    return difference <= 1e-12 ||
           difference <= 1e-12 * std::max(std::fabs(reference), std::fabs(value));
}

} // namespace Scheduling
