#include "protocols/dali/dali_edali.h"

namespace {

bool edaliAnswered(std::uint8_t deviceKind, std::uint8_t opcode)
{
    if ((opcode >= 0x30 && opcode <= 0x39) || (opcode >= 0x40 && opcode <= 0x44))
        return true;
    switch (deviceKind) {
    case 3:
        return opcode >= 0x60 && opcode <= 0x68;
    case 4:
        return (opcode >= 0x60 && opcode <= 0x64) || (opcode >= 0x6D && opcode <= 0x6F);
    case 5:
        return opcode >= 0x60 && opcode <= 0x6C;
    default:
        return false;
    }
}

} // namespace

namespace Dali {
namespace Edali {

BackwardsMessage frame(std::uint8_t deviceKind, const Part102::Address& address,
                       std::uint8_t opcode)
{
    const std::uint32_t data = (std::uint32_t(Part102::addressByte(address, false)) << 9) | 0x100u |
                               opcode | (std::uint32_t(deviceKind & 0x0F) << 17);
    return BackwardsMessage::forwardFrame(data, 25, edaliAnswered(deviceKind, opcode));
}

BackwardsMessage kind3Frame(const Part102::Address& address, std::uint8_t opcode)
{
    return frame(3, address, opcode);
}

BackwardsMessage kind4Frame(const Part102::Address& address, std::uint8_t opcode)
{
    return frame(4, address, opcode);
}

BackwardsMessage kind5Frame(const Part102::Address& address, std::uint8_t opcode)
{
    return frame(5, address, opcode);
}

std::uint8_t packByte(std::uint8_t high, bool flag, std::uint8_t low)
{
    return std::uint8_t(((high & 0x07) << 5) | (flag ? 0x10 : 0) | (low & 0x0F));
}

std::tuple<std::uint8_t, bool, std::uint8_t> unpackByte(std::uint8_t byte)
{
    return {std::uint8_t(byte >> 5), (byte & 0x10) != 0, std::uint8_t(byte & 0x0F)};
}

} // namespace Edali
} // namespace Dali
