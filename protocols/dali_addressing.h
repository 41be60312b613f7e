// Address counts of a DALI bus and the scene reference byte of DALI scene records: the DALI
// controller engine and the DALI pages size their tables and store scene choices with them.
#pragma once

#include <bitset>
#include <cstdint>
#include <utility>

namespace Dali {

// The forward frames of a DALI bus: 16 bits for control gear (IEC 62386-102, 16 groups), 24 for
// control devices (IEC 62386-103, 32 instance groups), 25 for the eDALI sensor frames.
enum class FrameType : std::uint8_t { ControlGear = 16, ControlDevice = 24, Edali = 25 };

// The addresses of a kind (1 short addresses, 2 groups) on a bus of that frame size: 64 short
// addresses on 16-, 24- and 25-bit buses, 16 groups on 16- and 25-bit buses and 32 on 24-bit
// ones; 0 for any other size or kind.
int addressCount(int bitCount, int addressType);

// The scene number (255, no scene, is written as 16) in the low six bits and the kind above.
std::uint8_t encodeSceneRef(std::uint8_t number, std::uint8_t kind);
// The number (16 reads back as 255) and whether the byte is 64 or more.
std::pair<std::uint8_t, bool> decodeSceneRef(std::uint8_t byte);

} // namespace Dali

// The short addresses (bit i for address i) that belong to one group.
using DaliGroupMembership = std::bitset<64>;
