// One station and a place for it. A list of them is both the argument of a relocation and, after
// it, the places the stations had, so that the same call with the same list undoes it.
#pragma once

#include "model/space_location.h"

#include <cstdint>
#include <vector>

struct StationLocation
{
    std::uint32_t stationId = 0;
    SpaceLocation location;
};

using StationLocationList = std::vector<StationLocation>;
