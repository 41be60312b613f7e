// How a space's lighting follows its parent space; the numbers are the stored values. The display
// texts come from `Archive::spaceTypeName` (any other value shows "Unknown").
#pragma once

#include <cstdint>

enum class SpaceType : std::uint8_t { Dependent = 0, Independent = 1, IndependentExceptOff = 2 };
