// Id sets of KiNET power supplies for the supply commands: sized for the project's 80 supplies
// (grown where a larger id must be held).
#pragma once

#include <cstddef>

namespace KinetPowerSupplyIdSet {

constexpr std::size_t capacity = 80;

} // namespace KinetPowerSupplyIdSet
