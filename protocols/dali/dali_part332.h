// IEC 62386-332 feedback commands to control devices: 24-bit instance frames whose opcode is a
// feedback command; the select-feedback command carries the selection in its opcode.
#pragma once

#include "protocols/dali/dali_part103.h"

#include <cstdint>
#include <optional>

namespace Dali {
namespace Part332 {

// Address byte, instance byte and opcode; opcode 32 (select feedback) goes out as 32 plus the
// selection (0 when absent). The bus answers opcodes 39 to 47.
BackwardsMessage feedbackFrame(const Part103::Address& address, std::uint8_t opcode,
                               const Part103::InstanceSelector& instance,
                               std::optional<std::uint8_t> selection = std::nullopt);

} // namespace Part332
} // namespace Dali
