#include "programming/presets/minimal_standard_engine.h"

#include <boost/random/uniform_int_distribution.hpp>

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

} // namespace PresetTemplates
