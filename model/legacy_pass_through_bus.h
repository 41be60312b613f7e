// A pass-through bus as older archives kept it inside the controller record: the input protocol
// (0 none, 1 DMX, 2 Art-Net, 3 sACN), the input universe (0xFFFF: none) and the option word. The
// controller reader hands it to `LegacyStreamedData` for the project upgrade.
#pragma once

#include <cstdint>

struct LegacyPassThroughBus
{
    std::uint8_t inputProtocol = 0;
    std::uint16_t inputUniverse = 0xFFFF;
    std::uint16_t option = 0;

    bool operator==(const LegacyPassThroughBus& other) const
    {
        return inputProtocol == other.inputProtocol && inputUniverse == other.inputUniverse &&
               option == other.option;
    }
    bool operator!=(const LegacyPassThroughBus& other) const { return !(*this == other); }
};
