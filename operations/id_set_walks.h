// Walks between id sets of related kinds: the fixtures of fixture instances, the elements of
// fixtures, the fixtures all of whose instances are selected, the spaces of instances and
// stations, and whether a set of placed objects shares one space. Selections, masks and bulk
// edits pass these sets (`bitvector`, one bit per object id); the walks read the current project
// and change nothing.
//
// Input sets are walked from the lowest set bit up; an id without an object contributes
// nothing. Output sets grow to hold every id met, so a set sized by the caller never drops one.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

namespace PendaxOperations {

// The answer of the common-space queries. State 0: the set held no existing object (the space
// means nothing); 1: the objects lie in different spaces; 2: all lie in the same space. The
// space is that of the first existing object.
struct CommonLocation
{
    enum State : std::int32_t { NoObject = 0, DifferentSpaces = 1, SameSpace = 2 };

    std::uint32_t spaceId = 0;
    std::int32_t state = NoObject;

    bool operator==(const CommonLocation& other) const
    {
        return spaceId == other.spaceId && state == other.state;
    }
};

// The size of the space sets made here: the capacity of the space kind.
constexpr std::size_t spaceSetSize = 30;

// `fixtures` is cleared (its size kept) and gets the fixture of every instance.
void fixturesOfInstances(const bitvector& instances, bitvector& fixtures);
// The space of every instance, as the calling thread sees the instances.
bitvector spacesOfInstances(const bitvector& instances);
// `elements` is cleared (its size kept) and gets every element of every fixture.
void elementsOfFixtures(const bitvector& fixtures, bitvector& elements);
// `fixtures` gets the fixtures all of whose instances are in the set.
void wholeFixturesOfInstances(const bitvector& instances, bitvector& fixtures);
// The space of every station.
bitvector spacesOfStations(const bitvector& stations);

// The common space of the spaces' parent spaces, of the scenes' spaces, of the stations' spaces.
CommonLocation commonParentSpace(const bitvector& spaces);
CommonLocation commonSceneSpace(const bitvector& scenes);
CommonLocation commonStationSpace(const bitvector& stations);

} // namespace PendaxOperations
