// Spaces entering and leaving the project with what they own: each space has a user number of
// kind 45, a pixel matrix and a fixture sampler under one shared id, a place among its parent's
// children in the usage records and properties in the integration property library. Also the
// collection of the timelines that play a space as a target. Main thread, inside the caller's
// open edit transaction; undo rests on the database's recording of the transaction.
#pragma once

#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>
#include <QPolygonF>

#include <cstdint>
#include <map>

class Space;

namespace PendaxOperations {

// A new space at the position (parent frame) with the outline (its own frame) under the parent
// (-1 for the root of a layout), with its number, pixel matrix, sampler and usage; answers its
// id. Name, colour and type stay empty and 0.
std::uint32_t createSpace(const QPointF& position, const QPolygonF& outline,
                          std::uint32_t parentId);
// Replaces the writable space's outline points by the polygon's, in order.
void copySpaceOutline(Space& space, const QPolygonF& outline);

// A copy with a new number and, when the space has one, its own pixel matrix and a copy of the
// sampler; not yet registered with the usage records or the integration library.
std::uint32_t copySpace(std::uint32_t spaceId);
// Copies every space of the set; a copy's parent becomes the parent's copy, or -1 when the
// parent was not copied. The copies are registered. Answers old id -> copy id.
std::map<std::uint32_t, std::uint32_t> copySpaces(const bitvector& spaceIds);

// Deletes the space with its number, pixel matrix and sampler, its rows in timelines, its usage,
// integration properties and schedule-view entry; the caller deletes its contents first.
void deleteSpace(std::uint32_t spaceId, TimelineBuilder::OperationsMap& operations);
// deleteSpace for every id of the set, ascending.
void deleteSpaces(const bitvector& spaceIds, TimelineBuilder::OperationsMap& operations);

// Adds the rebuilds of every timeline element that plays the space.
void collectSpaceTimelineOperations(std::uint32_t spaceId,
                                    TimelineBuilder::OperationsMap& operations);
void collectSpaceMaskTimelineOperations(const bitvector& spaceIds,
                                        TimelineBuilder::OperationsMap& operations);
// Collects into a map of its own and queues the rebuilds at once.
void rebuildSpaceTimelines(std::uint32_t spaceId);

} // namespace PendaxOperations
