#include "protocols/dali/dali_part103.h"

namespace {

constexpr std::uint8_t initialiseOpcode = 1;

// The data byte of initialise: which devices take part.
std::uint8_t initialiseTarget(const Dali::Part103::Address& address, std::uint8_t data)
{
    switch (address.type()) {
    case Dali::AddressType::Unaddressed:
        return 0x7F;
    case Dali::AddressType::Short:
        return address.value();
    case Dali::AddressType::Broadcast:
        return 0xFF;
    case Dali::AddressType::Group:
    default:
        return data;
    }
}

} // namespace

namespace Dali {
namespace Part103 {

std::uint8_t addressByte(const Address& address)
{
    switch (address.type()) {
    case AddressType::Short:
        return std::uint8_t(((address.value() & 0x3F) << 1) | 1);
    case AddressType::Group:
        return std::uint8_t(0x80 | ((address.value() & 0x1F) << 1) | 1);
    case AddressType::Unaddressed:
        return 0xFD;
    case AddressType::Broadcast:
    default:
        return 0xFF;
    }
}

std::optional<Address> parseAddressByte(std::uint8_t byte)
{
    if ((byte & 0x01) == 0)
        return std::nullopt;
    if ((byte & 0x80) == 0)
        return Address(AddressType::Short, (byte >> 1) & 0x7F);
    if (byte < 0xC0)
        return Address(AddressType::Group, (byte >> 1) & 0x1F);
    // 0xC1 to 0xDF open the special commands (0xC1, 0xC5, 0xC7, 0xC9) or are reserved; taking
    // them for groups would read a special command as a group command.
    if (byte < 0xE0)
        return std::nullopt;
    switch ((byte >> 1) & 0x1F) {
    case 31:
        return Address(AddressType::Broadcast, 0);
    case 30:
        return Address(AddressType::Unaddressed, 0);
    default:
        return std::nullopt;
    }
}

BackwardsMessage instanceFrame(const Address& address, std::uint8_t opcode,
                               const InstanceSelector& instance)
{
    const std::uint32_t data = (std::uint32_t(addressByte(address)) << 16) |
                               (std::uint32_t(instance.instanceByte()) << 8) | opcode;
    const bool answered = (opcode >= 0x30 && opcode <= 0x48) || (opcode >= 0x80 && opcode <= 0x92);
    return BackwardsMessage::forwardFrame(data, 24, answered);
}

std::optional<BackwardsMessage> specialFrame(std::uint8_t opcode,
                                             const std::optional<Address>& address,
                                             std::optional<std::uint8_t> data)
{
    std::uint8_t second = data.value_or(0);
    if (opcode == initialiseOpcode) {
        if (!address)
            return std::nullopt;
        second = initialiseTarget(*address, second);
    }
    const bool repeated = opcode == 0xC5 || opcode == 0xC7 || opcode == 0xC9;
    const std::uint32_t first = repeated ? opcode : 0xC1u;
    const bool answered = opcode == 3 || opcode == 9 || opcode == 10 || opcode == 32;
    return BackwardsMessage::forwardFrame((first << 16) | (std::uint32_t(opcode) << 8) | second, 24,
                                          answered);
}

} // namespace Part103
} // namespace Dali
