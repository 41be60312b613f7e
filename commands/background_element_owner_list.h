// The stacking list of background elements that an owner keeps: a layout (owner kind 23 and its
// id) or the project properties (kind 0, id 0). Any other owner keeps no list. Shared by the
// background element commands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace BackgroundElementOwnerList {

constexpr std::uint32_t layoutOwnerKind = 23;
constexpr std::uint32_t projectOwnerKind = 0;

// Whether the owner keeps a list at all.
bool keepsList(std::uint32_t ownerKind, std::uint32_t ownerId);
// The owner's committed list; none for an owner without one or a missing owner.
std::optional<std::vector<std::uint32_t>> read(std::uint32_t ownerKind, std::uint32_t ownerId);
// Inside the open transaction: the owner's current list, and writing its replacement (false
// when the owner keeps none or is missing).
std::optional<std::vector<std::uint32_t>> readCurrent(std::uint32_t ownerKind,
                                                      std::uint32_t ownerId);
bool write(std::uint32_t ownerKind, std::uint32_t ownerId, const std::vector<std::uint32_t>& ids);

} // namespace BackgroundElementOwnerList
