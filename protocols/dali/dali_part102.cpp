#include "protocols/dali/dali_part102.h"

namespace {

Dali::BackwardsMessage part102Frame(std::uint32_t data, bool answered)
{
    return Dali::BackwardsMessage::forwardFrame(data, 16, answered);
}

// The opcode of a standard command: go to scene and the scene and group commands add the
// scene or group number from the operand.
std::uint8_t part102Opcode(std::uint16_t command, std::uint8_t operand)
{
    if (command == 16)
        return std::uint8_t(0x10 + (operand & 0x0F));
    if ((command >= 64 && command <= 112) || command == 176)
        return std::uint8_t(command + (operand & 0x0F));
    return std::uint8_t(command);
}

// The second byte of special commands 256 to 271.
std::uint8_t part102SpecialOperand(const Dali::Part102::Address& address, std::uint16_t command,
                                   std::uint8_t operand)
{
    switch (command) {
    case 257:
    case 264:
    case 265:
    case 266:
        return operand;
    case 267:
    case 268:
        // MASK (0xFF) takes the short address away; any other operand is a short address.
        return operand == 0xFF ? std::uint8_t(0xFF) : std::uint8_t(((2 * operand) & 0x7E) | 1);
    case 258:
        switch (address.type()) {
        case Dali::AddressType::Short:
            return std::uint8_t(((address.value() & 0x3F) << 1) | 1);
        case Dali::AddressType::Unaddressed:
            return 0xFF;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

} // namespace

namespace Dali {
namespace Part102 {

std::uint8_t addressByte(const Address& address, bool directLevel)
{
    const std::uint8_t selector = directLevel ? 0 : 1;
    switch (address.type()) {
    case AddressType::Short:
        return std::uint8_t(((address.value() & 0x3F) << 1) | selector);
    case AddressType::Group:
        return std::uint8_t(0x80 | ((address.value() & 0x0F) << 1) | selector);
    case AddressType::Unaddressed:
        return std::uint8_t(0xFC | selector);
    case AddressType::Broadcast:
    default:
        return std::uint8_t(0xFE | selector);
    }
}

std::optional<Address> parseAddressByte(std::uint8_t byte)
{
    if (byte < 0xA0) {
        if ((byte & 0x80) == 0)
            return Address(AddressType::Short, (byte >> 1) & 0x7F);
        return Address(AddressType::Group, (byte >> 1) & 0x0F);
    }
    if (byte < 0xFC)
        return std::nullopt;
    return Address(((byte >> 1) & 0x1F) == 31 ? AddressType::Broadcast : AddressType::Unaddressed,
                   0);
}

BackwardsMessage directLevelFrame(const Address& address, std::uint8_t level)
{
    return part102Frame((std::uint32_t(addressByte(address, true)) << 8) | level, false);
}

BackwardsMessage directLevelFrame(AddressType type, std::uint8_t value, std::uint8_t level)
{
    return directLevelFrame(Address(type, value), level);
}

BackwardsMessage commandFrame(const Address& address, std::uint8_t opcode)
{
    return part102Frame((std::uint32_t(addressByte(address, false)) << 8) | opcode, false);
}

BackwardsMessage commandFrame(AddressType type, std::uint8_t value, std::uint8_t opcode)
{
    return commandFrame(Address(type, value), opcode);
}

BackwardsMessage frame(const Address& address, std::uint16_t command, std::uint8_t operand)
{
    const std::uint32_t commandAddress = std::uint32_t(addressByte(address, false)) << 8;
    if (command <= 128 || (command >= 144 && command <= 196))
        return part102Frame(commandAddress | part102Opcode(command, operand), command >= 144);
    if (command >= 224 && command <= 253)
        return part102Frame(commandAddress | command, command >= 241);
    if (command >= 256 && command <= 271) {
        const std::uint32_t first = 0xA1u + 2u * (command - 256u);
        const bool answered = command == 260 || command == 268 || command == 269;
        return part102Frame((first << 8) | part102SpecialOperand(address, command, operand),
                            answered);
    }
    if (command >= 272 && command <= 274)
        return part102Frame(((0xC1u + 2u * (command - 272u)) << 8) | operand, false);
    return part102Frame(0, false);
}

} // namespace Part102
} // namespace Dali
