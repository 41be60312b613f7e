// The engine's 16.16 fixed-point rounding: a value times a fraction (0x10000 = 1), rounded to
// the nearest unit with an arithmetic shift.
#pragma once

#include <cstdint>

// 1.0 as a 16.16 fraction.
constexpr std::int64_t fullFraction = 0x10000;

inline std::int64_t scaleFixed(std::int64_t value, std::int64_t fraction)
{
    return (value * fraction + 0x8000) >> 16;
}
