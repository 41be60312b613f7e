// RGBData: the six-byte colour of the programming values: red, green and blue, a fourth channel
// (level or opacity, default 255), a fifth channel (colour temperature 0 to 255, default 128) and
// a mask byte whose bits 0 to 4 say which of the five channels are set. Gradients, preset
// parameters and custom presets carry it; its stream form (six uint8) belongs to the object
// database (archive/rgb_data_stream.h).
#pragma once

#include <cstdint>

class RGBData
{
public:
    enum ChannelBit : std::uint8_t {
        RedBit = 0x01,
        GreenBit = 0x02,
        BlueBit = 0x04,
        LevelBit = 0x08,
        TemperatureBit = 0x10,
        AllChannels = 0x1F,
    };

    static constexpr int staticTypeCode() { return 186; }

    // 00 00 00 FF 80 18: black with only the level and temperature marked set.
    constexpr RGBData() = default;
    constexpr RGBData(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t levelValue,
                      std::uint8_t temperatureValue, std::uint8_t maskValue)
        : red(r), green(g), blue(b), level(levelValue), temperature(temperatureValue),
          mask(maskValue)
    {
    }

    // Red, green and blue, level 255, temperature 128, all five channels set.
    static constexpr RGBData fromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return RGBData(r, g, b, 255, 128, AllChannels);
    }

    // Whether all five channels are set.
    constexpr bool isComplete() const { return (mask & AllChannels) == AllChannels; }

    constexpr bool operator==(const RGBData& other) const
    {
        return red == other.red && green == other.green && blue == other.blue &&
               level == other.level && temperature == other.temperature && mask == other.mask;
    }
    constexpr bool operator!=(const RGBData& other) const { return !(*this == other); }
    // Byte order (red first, mask last), for map keys.
    constexpr bool operator<(const RGBData& other) const
    {
        const std::uint8_t a[] = {red, green, blue, level, temperature, mask};
        const std::uint8_t b[] = {other.red,   other.green,       other.blue,
                                  other.level, other.temperature, other.mask};
        for (int i = 0; i < 6; ++i) {
            if (a[i] != b[i])
                return a[i] < b[i];
        }
        return false;
    }

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t level = 255;
    std::uint8_t temperature = 128;
    std::uint8_t mask = LevelBit | TemperatureBit;
};
