#include "build/resolved_targets.h"

#include "build/precedence_keys.h"

#include "appengine/usage_tracker.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_el_type.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <utility>

namespace TimelineBuilder {

namespace {

// Target kinds beyond the member kinds of FixOrGroupKey.
constexpr std::uint8_t resolvedWholeKind = 10;
constexpr std::uint8_t resolvedWholeWithExtraKind = 13;
constexpr std::uint8_t resolvedRenderedKind = 19;
constexpr std::uint8_t resolvedSpaceKind = 22;

// {kind 13, the id, the extra byte, bytes 4-7 zero}.
FixOrGroupKey resolvedWholeTarget(std::uint32_t id, std::uint8_t extra)
{
    return FixOrGroupKey::fromValue(std::uint64_t(resolvedWholeWithExtraKind) |
                                    std::uint64_t((id >> 8) & 0xFF) << 8 |
                                    std::uint64_t(id & 0xFF) << 16 | std::uint64_t(extra) << 24);
}

// Categories whose targets play on a pixel matrix: 2D effects and media.
bool resolvedPlaysOnMatrix(int category)
{
    return category == 1 || category == 3;
}

} // namespace

ResolvedTargets::ResolvedTargets(const TimelineEl& element) : elementSet(elementCapacity)
{
    const int category = presetParameterCategory(std::uint32_t(element.type()));
    for (const FixOrGroupKey& key : element.linkedRows)
        resolve(key, category);
}

void ResolvedTargets::resolve(const FixOrGroupKey& key, int category)
{
    switch (key.kind()) {
    case FixOrGroupKey::Fixture:
        setPrecedence(fixturePrecedence);
        addFixture(key.id());
        break;
    case FixOrGroupKey::Element:
        setPrecedence(fixtureElementPrecedence);
        take(key.elementId(), elements);
        break;
    case FixOrGroupKey::Group:
        resolveGroup(key.id(), category);
        break;
    case FixOrGroupKey::PixelMatrix:
        setPrecedence(pixelMatrixPrecedence(std::uint16_t(key.id())));
        addPixelMatrix(key.id());
        break;
    case resolvedWholeKind:
    case resolvedWholeWithExtraKind:
    case resolvedRenderedKind:
        otherTargets.push_back(FixOrGroupKey());
        otherTargetOf(key, otherTargets.back());
        break;
    case resolvedSpaceKind:
        resolveSpace(key.id(), category);
        break;
    default:
        break;
    }
}

bool ResolvedTargets::otherTargetOf(const FixOrGroupKey& key, FixOrGroupKey& target)
{
    switch (key.kind()) {
    case resolvedWholeKind:
        target = resolvedWholeTarget(key.id(), 0);
        return true;
    case resolvedWholeWithExtraKind:
        target = resolvedWholeTarget(key.id(), key.byte(3));
        return true;
    case resolvedRenderedKind:
        target = key;
        return true;
    default:
        return false;
    }
}

void ResolvedTargets::resolveGroup(std::uint32_t groupId, int category)
{
    setPrecedence(groupPrecedence(std::uint16_t(groupId)));
    const auto group = Archive::ConstObjectPtr<Group>::find(groupId);
    if (!group)
        return;
    if (!group->isSpaceGroup()) {
        addGroupMembers(*group, groupId);
        return;
    }
    if (category == 0) {
        for (const FixOrGroupKey& member : group->members())
            if (member.kind() == FixOrGroupKey::Fixture)
                addFixtureByEffectOrder(member.id());
    } else if (resolvedPlaysOnMatrix(category)) {
        addPixelMatrix(group->getPixelMatrixId());
    }
}

void ResolvedTargets::resolveSpace(std::uint32_t spaceId, int category)
{
    setPrecedence(spacePrecedence(std::uint16_t(spaceId)));
    if (category == 0) {
        const bitvector fixtures = UsageTracker::getFixturesInSpace(spaceId, 2);
        for (std::uint32_t fixtureId : Zelkor::setBitIds(fixtures))
            addFixtureByEffectOrder(fixtureId);
    } else if (resolvedPlaysOnMatrix(category)) {
        const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
        if (space && space->getPixelMatrixId() != Archive::INVALID_OBJECT)
            addPixelMatrix(space->getPixelMatrixId());
    }
}

void ResolvedTargets::setPrecedence(int value)
{
    if (precedenceSet)
        return;
    precedence = value;
    precedenceSet = true;
}

void ResolvedTargets::take(std::uint32_t elementId, std::vector<std::uint32_t>& list)
{
    // Ids beyond the element capacity come only from a damaged project.
    if (elementId >= elementCapacity || elementSet.test(elementId))
        return;
    list.push_back(elementId);
    elementSet.set(elementId);
}

void ResolvedTargets::addFixture(std::uint32_t fixtureId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (!fixture)
        return;
    elements.reserve(elements.size() + fixture->elementIds().size());
    for (std::uint32_t elementId : fixture->elementIds())
        take(elementId, elements);
}

void ResolvedTargets::addFixtureByEffectOrder(std::uint32_t fixtureId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (!fixture || fixture->daliType() != Fixture::notDali)
        return;
    const std::uint32_t order = fixture->effectOrder();
    if (order == 0 || order == 0xFFFFFFFFu)
        return;
    std::vector<std::uint32_t>& list = ordinals[order - 1];
    for (std::uint32_t elementId : fixture->elementIds())
        take(elementId, list);
}

void ResolvedTargets::addPixelMatrix(std::uint32_t pixelMatrixId)
{
    const auto matrix = Archive::ConstObjectPtr<PixelMatrix>::find(pixelMatrixId);
    if (!matrix)
        return;
    const PixelOccupancy::Cells& cells = matrix->occupancy().inside();
    std::size_t occupants = 0;
    for (const auto& cell : cells)
        occupants += cell.second.size();
    elements.reserve(elements.size() + occupants);
    for (const auto& cell : cells)
        for (const PixelOccupant& occupant : cell.second)
            take(occupant.elementId, elements);
}

void ResolvedTargets::addGroupMembers(const Group& top, std::uint32_t topId)
{
    // Depth first in member order, with an explicit stack so that deep nesting cannot exhaust
    // the worker's stack.
    struct Visit
    {
        const std::vector<FixOrGroupKey>* members;
        Archive::ConstObjectPtr<Group> keepAlive;
        std::size_t next;
    };
    std::vector<Visit> stack{Visit{&top.members(), {}, 0}};
    Zelkor::setBit(m_groupsAdded, topId, true);
    while (!stack.empty()) {
        Visit& visit = stack.back();
        if (visit.next >= visit.members->size()) {
            stack.pop_back();
            continue;
        }
        const FixOrGroupKey member = (*visit.members)[visit.next++];
        if (member.kind() == FixOrGroupKey::Fixture) {
            addFixture(member.id());
        } else if (member.kind() == FixOrGroupKey::Element) {
            take(member.elementId(), elements);
        } else if (member.kind() == FixOrGroupKey::Group &&
                   !Zelkor::testBit(m_groupsAdded, member.id())) {
            Zelkor::setBit(m_groupsAdded, member.id(), true);
            auto nested = Archive::ConstObjectPtr<Group>::find(member.id());
            if (nested) {
                const std::vector<FixOrGroupKey>* members = &nested->members();
                stack.push_back(Visit{members, std::move(nested), 0});
            }
        }
    }
}

} // namespace TimelineBuilder
