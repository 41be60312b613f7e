// The effect timing of one target of an effect spread over several targets: where in the cycle
// its effect starts, how long it is active and whether it plays once.
#pragma once

#include <cstdint>

namespace PresetTemplates {

struct SpreadTiming
{
    // Centiseconds into the cycle.
    std::int32_t offset = 0;
    // Centiseconds.
    std::int32_t active = 0;
    bool oneShot = false;
};

} // namespace PresetTemplates
