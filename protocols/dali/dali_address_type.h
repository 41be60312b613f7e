// The kinds of DALI forward-frame address.
#pragma once

#include <cstdint>

namespace Dali {

enum class AddressType : std::uint8_t {
    Unaddressed = 0, // broadcast to the devices that have no short address
    Short = 1,
    Group = 2,
    Broadcast = 3
};

} // namespace Dali
