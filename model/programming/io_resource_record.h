// The private record of the IO resource values: a 16-bit device key (first byte the more
// significant one; 255 in it means no resource) and, for inputs and outputs, the number of the
// input or output.
#pragma once

#include <cstdint>

struct IoResourceRecord
{
    static constexpr std::uint8_t noDevice = 255;

    std::uint16_t key() const { return std::uint16_t((keyFirst << 8) | keySecond); }
    void setKey(std::uint16_t key)
    {
        keyFirst = std::uint8_t(key >> 8);
        keySecond = std::uint8_t(key);
    }

    std::uint8_t keyFirst = noDevice;
    std::uint8_t keySecond = 0;
    std::uint32_t number = 0;
};
