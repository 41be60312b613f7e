// Questions about the space tree answered by walking parent links upwards: whether one space
// lies within another, the deepest space that contains every space of a set, and the set a
// group of spaces reaches with all their ancestors. Every walk reads the spaces as the calling
// thread sees them, so a pending re-parenting counts; a walk ends at -1 (no space), at a space
// that cannot be found, and after 30 steps, so a damaged tree with a parent cycle cannot hang it.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

namespace PendaxOperations {

// Whether the ancestor is met on the way up from the space (from its parent with excludeSelf).
bool isSpaceWithin(std::uint32_t ancestorId, std::uint32_t spaceId, bool excludeSelf);

// The deepest space that is, for every space of the set, the space itself or one of its
// ancestors; -1 for an empty set and when the spaces share no tree (different layouts).
std::uint32_t lowestCommonSpace(const bitvector& spaces);

// A new 30-bit set: the given spaces and all their ancestors.
bitvector expandSpaceMaskToAncestors(const bitvector& spaces);
bitvector expandSpaceMaskToAncestors(std::uint32_t spaceId);

} // namespace PendaxOperations
