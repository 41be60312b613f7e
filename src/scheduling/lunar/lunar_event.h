// The moon events the lunar module answers for: the four phases, moonrise and moonset.
#pragma once

#include <cstdint>

enum class LunarEvent : std::uint8_t {
    NewMoon = 0,
    FirstQuarter = 1,
    FullMoon = 2,
    ThirdQuarter = 3,
    Moonrise = 4,
    Moonset = 5,
};
