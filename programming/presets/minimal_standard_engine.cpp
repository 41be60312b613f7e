#include "programming/presets/minimal_standard_engine.h"

#include <boost/random/uniform_int_distribution.hpp>

#include <cmath>

namespace PresetTemplates {

MinimalStandardEngine::MinimalStandardEngine(std::uint32_t seed)
{
    this->seed(seed);
}

void MinimalStandardEngine::seed(std::uint32_t seed)
{
    m_engine.seed(seed == 0 ? 1u : seed);
}

std::uint32_t MinimalStandardEngine::operator()()
{
    return m_engine();
}

std::int32_t MinimalStandardEngine::uniform(std::int32_t low, std::int32_t high)
{
    if (high <= low)
        return low;
    return boost::random::uniform_int_distribution<std::int32_t>(low, high)(m_engine);
}

double MinimalStandardEngine::uniformReal(double low, double high)
{
    if (!(high > low) || !std::isfinite(high - low))
        return low;
    for (;;) {
        const double u = double(m_engine() - 1u) / 2147483646.0 * (high - low) + low;
        if (u < high)
            return u;
    }
}

} // namespace PresetTemplates
