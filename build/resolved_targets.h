// The targets of one timeline element resolved into what the element compile plays: the fixture
// elements in play order, the elements of effect-ordered targets (spaces, space groups) by their
// ordinal, the targets the controller renders whole, and the precedence key of the element's
// look elements (fixed by the first target that sets one). Made for one element while its cue
// is compiled; reads the committed project and never reports missing objects.
#pragma once

#include "model/fix_or_group_key.h"
#include "model/fixture_element.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <map>
#include <vector>

class Fixture;
class Group;
class TimelineEl;

namespace TimelineBuilder {

class ResolvedTargets
{
public:
    // One bit per possible fixture element id; larger ids are skipped.
    static constexpr std::uint32_t elementCapacity = FixtureElement::idCapacity;

    // Resolves every target key of the element in the ascending order of its key set.
    explicit ResolvedTargets(const TimelineEl& element);

    std::int32_t getPrecedence() const { return precedence; }

    // The form in which a target of kind 10, 13 or 19 receives the element's whole parameter
    // (kind 10 becomes kind 13 with extra byte 0); false for every other kind.
    static bool otherTargetOf(const FixOrGroupKey& key, FixOrGroupKey& target);

    std::vector<std::uint32_t> elements;
    // Ordinal (effect order - 1) -> its fixtures' elements; none of them is also in `elements`.
    std::map<std::uint32_t, std::vector<std::uint32_t>> ordinals;
    // Every element taken, in `elements` or in `ordinals`.
    bitvector elementSet;
    // Keys of kinds 13 and 19 for what the controller renders as a whole.
    std::vector<FixOrGroupKey> otherTargets;
    std::int32_t precedence = 0;
    bool precedenceSet = false;

private:
    void resolve(const FixOrGroupKey& key, int category);
    void resolveGroup(std::uint32_t groupId, int category);
    void resolveSpace(std::uint32_t spaceId, int category);
    void setPrecedence(int value);
    void take(std::uint32_t elementId, std::vector<std::uint32_t>& list);
    void addFixture(std::uint32_t fixtureId);
    void addFixtureByEffectOrder(std::uint32_t fixtureId);
    void addPixelMatrix(std::uint32_t pixelMatrixId);
    void addGroupMembers(const Group& group, std::uint32_t groupId);

    // Groups whose members were added already: met again they add nothing new, so nested groups
    // that refer to each other end.
    bitvector m_groupsAdded;
};

} // namespace TimelineBuilder
