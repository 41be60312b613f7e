// IEC 62386-102 forward frames to DALI control gear (16 bits: address byte, then opcode or
// level), built as `Dali::BackwardsMessage` records with code 1 and the answer flag set for the
// commands the bus answers. The DALI controller engine builds its addressing, group, scene and
// query traffic with them; eDALI frames reuse the address byte.
#pragma once

#include "protocols/dali/dali_bus_address.h"
#include "protocols/dali_backwards_message.h"

#include <cstdint>
#include <optional>

namespace Dali {
namespace Part102 {

// A control-gear address: short addresses 0 to 63, groups 0 to 15.
class Address : public BusAddress
{
public:
    Address(AddressType type, std::uint8_t value) : BusAddress(type, value, 16, "dali/part102") {}
};

// 0AAAAAAS for a short address, 100GGGGS for a group, 1111110S unaddressed and 1111111S
// broadcast; the selector bit S is 0 for a direct level and 1 for a command.
std::uint8_t addressByte(const Address& address, bool directLevel);
// The address of a byte below 0xA0 or from 0xFC; none for 0xA0 to 0xFB (special commands).
std::optional<Address> parseAddressByte(std::uint8_t byte);

// The address byte for a direct level, then the level; no answer.
BackwardsMessage directLevelFrame(const Address& address, std::uint8_t level);
BackwardsMessage directLevelFrame(AddressType type, std::uint8_t value, std::uint8_t level);
// The address byte for a command, then the opcode; no answer.
BackwardsMessage commandFrame(const Address& address, std::uint8_t opcode);
BackwardsMessage commandFrame(AddressType type, std::uint8_t value, std::uint8_t opcode);

// The frame of a command by its IEC 62386-102 number, the special commands numbered from 256
// (256 to 271 are 0xA1 + 2k, 272 to 274 are 0xC1 + 2k). Scene and group commands take their
// number from the operand; special commands carry it as their second byte, initialise (258)
// derives it from the address, program and verify short address (267, 268) carry a short
// address as 0AAAAAA1 and MASK (0xFF) as it is. Numbers outside the table give data 0.
BackwardsMessage frame(const Address& address, std::uint16_t command, std::uint8_t operand = 0);

} // namespace Part102
} // namespace Dali
