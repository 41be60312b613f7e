// Moves inside spaces: the step limiters that shorten a requested move so that a point stays in
// its space's outline and a space stays in its parent's, and the swaps with which the undo
// commands apply and revert moves (running a swap again with what it handed back reverts it).
// Main thread; the limiters read committed objects, the swaps edit inside the caller's open
// transaction.
#pragma once

#include "model/space_location.h"

#include <QLineF>
#include <QPointF>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class Space;

namespace PendaxOperations {

// Applied to every candidate step before it is compared; callers pass Zelkor::identity.
using StepAdjustment = std::function<QPointF(const QPointF&)>;

// An object and the location to give it; after the swap it holds the former location.
struct LocationChange
{
    std::uint32_t objectId = 0xFFFFFFFFu;
    SpaceLocation location;
};

// Object id -> position; after the swap each entry holds the former position.
using PositionMap = std::map<std::uint32_t, QPointF>;

// The allowed step of a point at the start (in the space's frame): the requested step when the
// path stays inside, else the step to the nearest crossing of the outline, both coordinates
// truncated toward zero. A point on the outline cannot step outwards. A missing space allows
// the requested step.
QPointF clampMoveToSpace(std::uint32_t spaceId, const QPointF& start, const QPointF& step,
                         const StepAdjustment& adjust);
// A space's outline made ready once for the clamped steps of many points in it.
struct SpaceMoveOutline
{
    std::function<bool(const QPointF&)> contains;
    std::vector<QLineF> edges;
};
SpaceMoveOutline spaceMoveOutline(const Space& space);
// clampMoveToSpace for a point of the space whose outline was made ready.
QPointF clampMoveToOutline(const SpaceMoveOutline& outline, const QPointF& start,
                           const QPointF& step, const StepAdjustment& adjust);
// The allowed step of the space inside its parent's outline; (0, 0) when no candidate fits. A
// root space (or one whose parent is missing) has no container and gets the requested step.
QPointF clampSpaceMove(const Space& space, const QPointF& step, const StepAdjustment& adjust);

// Exchange the position of each object's location with its entry, leaving its space alone.
void swapFixtureInstancePositions(PositionMap& positions);
void swapScenePositions(PositionMap& positions);
void swapSpacePositions(PositionMap& positions);
void swapStationPositions(PositionMap& positions);

// Exchange each space's whole location with its record and move it to its new parent in the
// usage records.
void swapSpaceLocations(std::vector<LocationChange>& changes);
// The same for stations (kind 50).
void swapStationLocations(std::vector<LocationChange>& changes);
// The same for fixture instances: all leave their old spaces before any enters its new one.
void swapFixtureInstanceLocations(std::vector<LocationChange>& changes);

} // namespace PendaxOperations
