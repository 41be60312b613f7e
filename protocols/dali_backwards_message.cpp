#include "protocols/dali_backwards_message.h"

#include "protocols/dali_live_commands.h"

namespace {

constexpr std::uint32_t messageDataMask = 0x1FFFFFFu;

std::uint32_t messageSizeCode(std::uint8_t bitCount)
{
    switch (bitCount) {
    case 24:
        return 1;
    case 25:
        return 2;
    case 20:
        return 3;
    default:
        return 0;
    }
}

} // namespace

namespace Dali {

std::uint32_t encodeMessageWord(const BackwardsMessage& message)
{
    return (message.data & messageDataMask) | (messageSizeCode(message.bitCount) << 25) |
           (std::uint32_t(message.code & 0x7u) << 27) | (std::uint32_t(message.flag & 0x3u) << 30);
}

BackwardsMessage decodeMessageWord(std::uint32_t word)
{
    static constexpr std::uint8_t sizes[] = {16, 24, 25, 20};
    BackwardsMessage message;
    message.data = word & messageDataMask;
    message.bitCount = sizes[(word >> 25) & 0x3u];
    message.code = std::uint8_t((word >> 27) & 0x7u);
    message.flag = std::uint8_t((word >> 30) & 0x1u);
    return message;
}

int messageWait(const BackwardsMessage& message)
{
    return daliCommandDuration(message.code);
}

} // namespace Dali
