// Compact time: the 16-bit duration code of looks and look elements, in centiseconds. Four ranges
// selected by the top bits: 0x0000-0x1FFF steps of 1 cs from 0, 0x2000-0x3FFF steps of 10 cs from
// 8190, 0x4000-0x7FFF steps of 100 cs from 90090 and 0x8000-0xFFFF steps of 1000 cs from 1728090.
// Encoding rounds down to the grid of the range; times past the last code all encode to 0xFFFF.
#pragma once

#include <cstdint>

// A negative time encodes to 0.
std::uint16_t compactTimeEncode(std::int32_t centiseconds);
std::uint32_t compactTimeDecode(std::uint16_t code);
