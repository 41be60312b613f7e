#include "protocols/rdm_keys.h"

namespace Rdm {

std::uint32_t UniverseKey::port() const
{
    switch (kind) {
    case 1:
    case 4:
        return value;
    case 128:
        return (value >> 24) & 0xFF;
    default:
        return 0;
    }
}

} // namespace Rdm
