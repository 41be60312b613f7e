// The static scenes that stop driving a fixture when one of its instances moves into another
// space: a static scene programs the fixtures of its space and of the spaces enclosing it, so
// the scenes of the spaces the instance left, less those that also enclose its new space, lose
// the fixture's elements. The fixture-move command runs it inside its edit transaction.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <vector>

namespace TovikOperations {

// The most spaces a project holds: the ancestor walk never takes more steps.
constexpr int spaceTreeStepLimit = 30;

// One moved instance's fixture, with the space it left and the space it entered.
struct FixtureRelocation
{
    std::uint32_t fixtureId = 0xFFFFFFFFu;
    std::uint32_t oldSpaceId = 0xFFFFFFFFu;
    std::uint32_t newSpaceId = 0xFFFFFFFFu;
};

// 500 bits: the static scenes that the space's Static scenes play (Off scenes excluded).
bitvector staticScenesInSpace(std::uint32_t spaceId);
// The union over the space and its ancestors; empty for -1. The walk ends after
// spaceTreeStepLimit spaces, so a parent cycle of a damaged project ends it too.
bitvector staticScenesInSpaceTree(std::uint32_t spaceId);
// Takes the fixture's elements out of the looks (element records and DALI values) of the scenes.
void removeFixtureFromStaticScenes(std::uint32_t fixtureId, const bitvector& staticScenes);
// For each fixture's first relocation in the list, the scenes of the old space tree that the new
// one lacks lose the fixture.
void cleanUpRelocatedFixtures(const std::vector<FixtureRelocation>& relocations);

} // namespace TovikOperations
