// Limits the preset property editors put on what a template's description asks for, so that a
// damaged or odd description still gives a usable editor.
#pragma once

#include <algorithm>
#include <cstdint>

// Spin boxes show at most ten decimals and never a negative number of them.
inline int boundedDecimals(std::int32_t decimals)
{
    return std::clamp<std::int32_t>(decimals, 0, 10);
}
