// The 25-bit frames of the eDALI sensor extension: the part 102 command address byte, a fixed
// bit, the opcode and the device kind, with the answer flag set for the queries of each kind
// (3, 4 and 5 have queries of their own). The DALI controller engine talks to eDALI light and
// motion sensors with them.
#pragma once

#include "protocols/dali/dali_part102.h"

#include <cstdint>
#include <tuple>

namespace Dali {
namespace Edali {

// Data = address byte (command) x 512 + 256 + opcode, the device kind in bits 17 to 20; the bus
// answers opcodes 0x30 to 0x39 and 0x40 to 0x44, and further 0x60 to 0x68 for kind 3, 0x60 to
// 0x64 and 0x6D to 0x6F for kind 4, 0x60 to 0x6C for kind 5.
BackwardsMessage frame(std::uint8_t deviceKind, const Part102::Address& address,
                       std::uint8_t opcode);
// The frames of device kinds 3, 4 and 5.
BackwardsMessage kind3Frame(const Part102::Address& address, std::uint8_t opcode);
BackwardsMessage kind4Frame(const Part102::Address& address, std::uint8_t opcode);
BackwardsMessage kind5Frame(const Part102::Address& address, std::uint8_t opcode);

// A packed eDALI byte: bits 5 to 7, bit 4 and bits 0 to 3; each field keeps only its bits.
std::uint8_t packByte(std::uint8_t high, bool flag, std::uint8_t low);
std::tuple<std::uint8_t, bool, std::uint8_t> unpackByte(std::uint8_t byte);

} // namespace Edali
} // namespace Dali
