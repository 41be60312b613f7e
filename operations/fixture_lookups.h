// Read-only lookups over the fixture objects of the current project: the footprint of a fixture
// instance on the plan, whether a group is the default group of a DALI fixture type, and the
// effect order of fixtures and of the fixture of an element, with the order a new fixture gets
// in a space. The painter policies, the fixture creation commands and the programming editor
// use them.
#pragma once

#include <QRectF>

#include <cstdint>

class FixtureInstance;

namespace PendaxOperations {

// The instance's footprint centred on the origin: its fixture type's element extent times the
// instance's cell width and height (fixture and type as the calling thread sees them). Null
// when the fixture or its type is missing.
QRectF instanceFootprint(const FixtureInstance& instance);

// Whether the group is the default group of a fixture type of the DALI class (9).
bool isDaliModelGroup(std::uint32_t groupId);

// The committed fixture's effect order; -1 when the fixture is missing or not ordered.
std::int32_t fixtureEffectOrder(std::uint32_t fixtureId);
// The effect order of the committed element's committed fixture; -1 when either is missing.
std::int32_t elementEffectOrder(std::uint32_t elementId);

// The order for a new fixture in the space: one past the highest order (compared unsigned) of
// the fixtures placed directly in it, at most 2000 (the fixture capacity); 1 when the highest
// is 0 or the space holds no instance.
std::uint32_t nextEffectOrderInSpace(std::uint32_t spaceId);

} // namespace PendaxOperations
