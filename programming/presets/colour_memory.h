// The colours a colour-list template remembers beyond the record's current count, so that
// colours removed by lowering the count come back when it is raised again. Kept in the template
// instance, never persisted; at least as long as the list it was last synchronised with.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PresetTemplates {

class ColourMemory
{
public:
    static constexpr std::uint32_t minimumCount = 3;
    static constexpr std::uint32_t maximumCount = 10;

    // Lengthened to the list when shorter, then its first entries overwritten with the list's;
    // remembered entries beyond the list stay.
    void sync(const std::vector<RGBData>& steps);
    // The count limited to 3..10; the memory lengthened with black to at least that many, the
    // list cut or lengthened to it, each added entry taken from the memory.
    void setCount(std::vector<RGBData>& steps, std::uint32_t count);
    // Both the memory's and the list's entry; nothing at or beyond the list's end.
    void setColour(std::vector<RGBData>& steps, std::size_t index, const RGBData& colour);
    // Memory and list both become the colours.
    void replace(std::vector<RGBData>& steps, const std::vector<RGBData>& colours);

    const std::vector<RGBData>& colours() const { return m_colours; }

private:
    std::vector<RGBData> m_colours;
};

} // namespace PresetTemplates
