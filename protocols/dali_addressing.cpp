#include "protocols/dali_addressing.h"

namespace {

constexpr std::uint8_t noSceneNumber = 255;
constexpr std::uint8_t storedNoScene = 16;

} // namespace

namespace Dali {

int addressCount(int bitCount, int addressType)
{
    const bool controlDevices = bitCount == 24;
    if (bitCount != 16 && bitCount != 25 && !controlDevices)
        return 0;
    switch (addressType) {
    case 1:
        return 64;
    case 2:
        return controlDevices ? 32 : 16;
    default:
        return 0;
    }
}

std::uint8_t encodeSceneRef(std::uint8_t number, std::uint8_t kind)
{
    const std::uint8_t stored = number == noSceneNumber ? storedNoScene : number;
    return std::uint8_t(stored | (kind << 6));
}

std::pair<std::uint8_t, bool> decodeSceneRef(std::uint8_t byte)
{
    const std::uint8_t number = byte & 0x3F;
    return {number == storedNoScene ? noSceneNumber : number, byte >= 64};
}

} // namespace Dali
