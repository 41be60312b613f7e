// The universes of one output kind that a view or a trigger names together: bit n of the set
// stands for the 0-based universe number n.
#pragma once

#include <QBitArray>

#include <cstdint>

struct UniverseSet
{
    std::uint16_t kind = 0;
    QBitArray numbers;
};
