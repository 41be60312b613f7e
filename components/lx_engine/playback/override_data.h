// The override values that the flat command interface, the script and user command interfaces
// and the space overrides hand to the engine: five channel values (16.16 fractions, or -1 to
// leave the parameter alone, -2 to hold its present output, -3 to go to its default), the fade
// in centisecs (0x7fffffff for the default) and the crossfade path id.
#pragma once

#include <cstdint>

namespace UserApi {

struct OverrideData
{
    std::int32_t intensity = -1;
    std::int32_t red = -1;
    std::int32_t green = -1;
    std::int32_t blue = -1;
    std::int32_t temperature = -1;
    std::int32_t fade = 0x7fffffff;
    std::int32_t crossfadePath = 0;

    bool operator==(const OverrideData& other) const;
    bool operator!=(const OverrideData& other) const { return !(*this == other); }
};

} // namespace UserApi
