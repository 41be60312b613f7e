// Precedence keys: the 12-bit rank that every look element of a timeline carries, so that a
// specific target (a fixture element, a fixture) wins over a general one (groups, spaces, pixel
// matrices) when several timeline elements program the same fixture element at once. Larger is
// more specific. The target resolution and the element compilation compute them here from the
// committed project; look elements keep the low 12 bits, so -1 is stored as 4095.
#pragma once

#include <cstdint>

namespace TimelineBuilder {

constexpr int fixtureElementPrecedence = 4095;
constexpr int fixturePrecedence = 4094;
// The key of a target whose object does not exist.
constexpr int missingTargetPrecedence = -1;

struct SpaceDepth
{
    bool exists = false;
    // Ancestors above the space: 0 for a root space.
    int depth = 0;
};

// 1634 minus the matrix's position among all members of group 2 ("All Pixel Matrices"); -1
// when group 2 does not exist or does not list the matrix.
int pixelMatrixPrecedence(std::uint16_t pixelMatrixId);
SpaceDepth spaceDepth(std::uint16_t spaceId);
// 1025 for a root space, id + 61 x depth + 964 below it, -1 for a missing space.
int spacePrecedence(std::uint16_t spaceId);
// By group kind: 3499 minus the position in group 0 for ordinary groups (0 when not listed),
// 1026 + 61 x the space's depth + the rank among the groups of the same space for space groups,
// 3501 for group 1 and 3500 for the other groups; -1 for a missing group.
int groupPrecedence(std::uint16_t groupId);

} // namespace TimelineBuilder
