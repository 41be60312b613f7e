// Geometric predicates over spaces: the outline of a space in its own and its parent's frame, the
// test whether a point or a polygon lies in a space, whether a space may take a new outline and
// position, which child spaces a new outline encloses, and the bounds of what a space holds.
// The plan canvas, the space editor and painters, the undo commands and the move limiters use
// them. They only read the project (database 0) on the main thread and open no transaction.
//
// Frames: a space's position lies in its parent's frame, its outline is relative to its
// position, and everything placed in a space has its position in that space's frame.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cstdint>
#include <functional>

class Space;

namespace PendaxOperations {

// The outline points, untranslated (the space's own frame).
QPolygonF spacePolygon(const Space& space);
// The outline translated by the space's position (the parent's frame).
QPolygonF spacePolygonInParent(const Space& space);
// The bounding rectangle of the untranslated outline.
QRectF spaceOutlineBounds(const Space& space);

// Whether the point (in the space's frame) lies in the outline. A rectangle stored as Qt builds
// it from a QRectF counts its edges as inside; every other outline follows the odd-even rule.
bool spaceContainsPoint(const QPointF& point, const Space& space);
// As above for the committed space of that id; false when there is none.
bool spaceContainsPoint(const QPointF& point, std::uint32_t spaceId);
// The test of spaceContainsPoint for the space, chosen once for many points.
std::function<bool(const QPointF&)> spacePointPredicate(const Space& space);

// Whether the inner polygon lies wholly inside the outer one.
bool polygonContains(const QPolygonF& outer, const QPolygonF& inner);

// Whether the space may take the outline (its own frame) at the position (its parent's frame):
// the outline is usable, lies in the parent, holds every child space and every fixture
// instance, user scene and station of the space. Objects that cannot be found never block.
bool validateSpaceMove(const Space& space, const QPolygonF& outline, const QPointF& position);

// The direct children of the parent whose outline in the parent's frame lies inside the shape
// (in the parent's frame), as the calling thread sees them: a 30-bit space set.
bitvector childSpacesInside(std::uint32_t parentId, const QPolygonF& shape);

// The rectangle in the space's frame over everything placed in it (instances, user scenes,
// stations, the outline bounds of child spaces). With nothing placed the top-left is
// (DBL_MAX, DBL_MAX) and the size negative infinity.
QRectF spaceContentBounds(std::uint32_t spaceId);

} // namespace PendaxOperations
