// The display order and depth of spaces in the space tree, for the plan editors, the touch
// interface, the application engine and the undo commands. Spaces are read as the calling
// thread sees them; a broken tree (a loop of parents) ends the walk instead of running forever.
#pragma once

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>

namespace LxEngine {

using SpaceIdBits = boost::dynamic_bitset<std::uint64_t>;
using SpaceSortOrder = std::map<std::uint32_t, std::uint32_t>;

// Pre-order numbers of the tree restricted to the given spaces: the root space 0 is always 0,
// children follow their parent by user number, then id. Spaces whose parent is neither in the
// set nor the root get no number.
SpaceSortOrder getSpaceSortOrder(const SpaceIdBits& spaces, int dbId = 0);
// Spaces on the chain from the space up to the root, both included; 0 for -1 or a missing space.
int getSpaceDepth(std::uint32_t spaceId, int dbId = 0);

} // namespace LxEngine
