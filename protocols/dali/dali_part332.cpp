#include "protocols/dali/dali_part332.h"

namespace {

constexpr std::uint8_t selectFeedbackOpcode = 32;

} // namespace

namespace Dali {
namespace Part332 {

BackwardsMessage feedbackFrame(const Part103::Address& address, std::uint8_t opcode,
                               const Part103::InstanceSelector& instance,
                               std::optional<std::uint8_t> selection)
{
    const std::uint8_t sent =
        opcode == selectFeedbackOpcode ? std::uint8_t(opcode + selection.value_or(0)) : opcode;
    const std::uint32_t data = (std::uint32_t(Part103::addressByte(address)) << 16) |
                               (std::uint32_t(instance.instanceByte()) << 8) | sent;
    return BackwardsMessage::forwardFrame(data, 24, opcode >= 39 && opcode <= 47);
}

} // namespace Part332
} // namespace Dali
