// A musical time signature as timelines store it: the numerator byte, then the denominator
// byte (3/4 is 3, 4).
#pragma once

#include <cstdint>

struct TimeSignature
{
    std::uint8_t numerator = 0;
    std::uint8_t denominator = 0;

    // numerator x 256 + denominator, the single number signatures are compared by.
    std::uint16_t packed() const { return std::uint16_t(numerator << 8 | denominator); }

    bool operator==(const TimeSignature& other) const
    {
        return numerator == other.numerator && denominator == other.denominator;
    }
    bool operator!=(const TimeSignature& other) const { return !(*this == other); }
};
