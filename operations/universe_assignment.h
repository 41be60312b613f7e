// The assignment of a universe that a swap exchanges with the universe's own: the controller it
// belongs to and the eDMX pass-through bus that lists it (-1 for none).
#pragma once

#include <cstdint>

struct UniverseAssignment
{
    std::int32_t controllerId = -1;
    std::int32_t busId = -1;

    bool operator==(const UniverseAssignment& other) const
    {
        return controllerId == other.controllerId && busId == other.busId;
    }
    bool operator!=(const UniverseAssignment& other) const { return !(*this == other); }
};
