#include "model/rdm_universe_key_from_address.h"

#include "model/remote_device.h"
#include "model/universe_address.h"

#include "archive/object_access.h"

namespace Rdm {

UniverseKey universeKeyFromAddress(const UniverseAddress& address)
{
    UniverseKey key;
    switch (address.type()) {
    case OutputDriverType::FqwDmx: {
        const auto node = Archive::ConstObjectPtr<RemoteDevice>::find(address.value());
        if (!node)
            break;
        // Node type, a zero byte, the node's number and the output index, first byte lowest.
        key.kind = std::uint16_t(OutputDriverType::FqwDmx);
        key.value = std::uint32_t(node->deviceType()) | std::uint32_t(node->deviceNumber()) << 16 |
                    std::uint32_t(address.portNumber() & 0xFF) << 24;
        break;
    }
    case OutputDriverType::ArtNet:
    case OutputDriverType::Dmx:
        key.kind = std::uint16_t(address.type());
        key.value = address.value() & 0xFFFFu;
        break;
    default:
        break;
    }
    return key;
}

} // namespace Rdm
