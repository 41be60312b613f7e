// The settings of one GPIO input of a controller: its type and its low and high thresholds in
// tenths of a volt (0.0 to 24.0 V).
#pragma once

#include <cstdint>

struct GpioInput
{
    enum Type : std::uint8_t { Analog = 0, Digital = 1, ContactClosure = 2 };

    std::uint8_t type = ContactClosure;
    std::uint8_t low = 0;
    std::uint8_t high = 50;

    bool operator==(const GpioInput& other) const
    {
        return type == other.type && low == other.low && high == other.high;
    }
    bool operator!=(const GpioInput& other) const { return !(*this == other); }
};
