// The display settings of a touch station or other remote device with a screen: orientation
// (a `Touch::Orientation` value), the screen brightness while in use and while inactive, and the
// minutes until the screen dims and until it turns off. The node controller sends the fields in
// this order, the two timeouts big-endian, as its set-display-settings payload. All zero means
// unset: the node has not reported its settings.
#pragma once

#include <cstdint>

struct DisplaySettings
{
    bool operator==(const DisplaySettings& other) const
    {
        return orientation == other.orientation && normalBrightness == other.normalBrightness &&
               inactiveBrightness == other.inactiveBrightness &&
               inactiveTimeout == other.inactiveTimeout && offTimeout == other.offTimeout;
    }
    bool operator!=(const DisplaySettings& other) const { return !(*this == other); }

    std::uint8_t orientation = 0;
    std::uint8_t normalBrightness = 0;
    std::uint8_t inactiveBrightness = 0;
    std::uint16_t inactiveTimeout = 0;
    std::uint16_t offTimeout = 0;
};
