// Where a walkthrough's tool tip sits against the highlighted rectangle: a point of a rectangle
// given as a 16-bit value, the horizontal position in the low byte and the vertical one in the
// high byte, each 0 (left or top), 1 (centre) or 2 (right or bottom). The overlay puts the tool
// tip's point on the highlight's point.
#pragma once

#include <cstdint>

using WalkthroughAlignment = std::uint16_t;

namespace WalkthroughAlign {

enum Position : std::uint8_t { Start = 0, Centre = 1, End = 2 };

constexpr WalkthroughAlignment pack(Position horizontal, Position vertical)
{
    return WalkthroughAlignment(unsigned(horizontal) | (unsigned(vertical) << 8));
}

constexpr Position horizontal(WalkthroughAlignment alignment)
{
    return Position(alignment & 0xFFu);
}

constexpr Position vertical(WalkthroughAlignment alignment)
{
    return Position((alignment >> 8) & 0xFFu);
}

} // namespace WalkthroughAlign
