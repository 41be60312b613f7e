#include "programming/presets/colour_memory.h"

#include "programming/presets/property_values.h"

#include <algorithm>

namespace PresetTemplates {

void ColourMemory::sync(const std::vector<RGBData>& steps)
{
    if (m_colours.size() < steps.size())
        m_colours.resize(steps.size());
    std::copy(steps.begin(), steps.end(), m_colours.begin());
}

void ColourMemory::setCount(std::vector<RGBData>& steps, std::uint32_t count)
{
    if (m_colours.size() < steps.size())
        sync(steps);
    const std::size_t c = limitedTo(count, minimumCount, maximumCount);
    if (m_colours.size() < c)
        m_colours.resize(c, RGBData::fromRgb(0, 0, 0));
    const std::size_t previous = steps.size();
    steps.resize(c);
    for (std::size_t i = previous; i < c; ++i)
        steps[i] = m_colours[i];
}

void ColourMemory::setColour(std::vector<RGBData>& steps, std::size_t index, const RGBData& colour)
{
    if (index >= steps.size())
        return;
    // A memory never synchronised with this list still covers it.
    if (m_colours.size() < steps.size())
        sync(steps);
    m_colours[index] = colour;
    steps[index] = colour;
}

void ColourMemory::replace(std::vector<RGBData>& steps, const std::vector<RGBData>& colours)
{
    m_colours = colours;
    steps = colours;
}

} // namespace PresetTemplates
