// ParameterCapture: the state of one function of one fixture element as the scene editor captures
// it through the flat interface: the play parameter's level and, when an LTP element with an
// active effect owns it, that effect's table, size and timing.
#pragma once

#include <cstdint>

struct ParameterCapture
{
    std::uint16_t level = 0;
    std::uint8_t found = 0;
    std::int32_t path = 0;
    std::int32_t fxTable = 0;
    // The effect size shifted left by 8.
    std::int32_t fxSize = 0;
    std::int64_t fxPeriod = 0;
    std::int32_t fxOffset = 0;
    std::uint16_t fxShots = 0;
    std::uint16_t reserved = 0;
    std::uint8_t mirror = 0;
    std::uint8_t reverse = 0;
};
