// IEC 62386-103 forward frames to DALI control devices (24 bits: address byte, instance byte,
// opcode), built as `Dali::BackwardsMessage` records with code 1 and the answer flag set for
// the queries. The DALI controller engine builds its device discovery, addressing and instance
// configuration traffic with them.
#pragma once

#include "protocols/dali/dali_bus_address.h"
#include "protocols/dali/dali_instance_selector.h"
#include "protocols/dali_backwards_message.h"

#include <cstdint>
#include <optional>

namespace Dali {
namespace Part103 {

// A control-device address: short addresses 0 to 63, groups 0 to 31.
class Address : public BusAddress
{
public:
    Address(AddressType type, std::uint8_t value) : BusAddress(type, value, 32, "dali/part103") {}
};

// 0AAAAAA1 for a short address, 10GGGGG1 for a group, 0xFD unaddressed, 0xFF broadcast.
std::uint8_t addressByte(const Address& address);
// The address of a byte; none for a byte with bit 0 clear and for 0xC1 to 0xFB (the special
// commands and reserved bytes).
std::optional<Address> parseAddressByte(std::uint8_t byte);

// Address byte, instance byte and opcode; the bus answers opcodes 0x30 to 0x48 and 0x80 to 0x92.
BackwardsMessage instanceFrame(const Address& address, std::uint8_t opcode,
                               const InstanceSelector& instance);
// A special command: opcodes 0xC5, 0xC7 and 0xC9 repeat the opcode as their first byte, every
// other opcode follows 0xC1; then the data byte (0 when absent). Initialise (opcode 1) takes
// its data byte from the address: 0x7F unaddressed, the short address, 0xFF broadcast, the given
// data byte for a group; without an address it gives no frame. The bus answers opcodes 3, 9, 10
// and 32.
std::optional<BackwardsMessage> specialFrame(std::uint8_t opcode,
                                             const std::optional<Address>& address = std::nullopt,
                                             std::optional<std::uint8_t> data = std::nullopt);

} // namespace Part103
} // namespace Dali
