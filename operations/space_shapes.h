// The shape tests behind the space geometry and the move limiters: the containment predicate of
// one shape, the edges of a polygon and the usability of an outline. Only the space operations
// use them.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QPolygonF>

#include <functional>
#include <vector>

namespace PendaxOperations {
namespace SpaceShapes {

// The containment test of the shape, chosen once: a shape whose points are a permutation of the
// polygon Qt builds from its bounding rectangle tests the rectangle (edges inside); any other
// shape uses the odd-even rule on a copy of itself.
std::function<bool(const QPointF&)> pointInShapePredicate(QPolygonF shape);

// The n - 1 segments between consecutive points of an n-point polygon, in order; the closing
// segment is not added.
std::vector<QLineF> polygonEdges(const QPolygonF& polygon);

// Whether the polygon may serve as an outline: no two edges that are not neighbours cross, and
// twice its area is above 0.001.
bool isValidSpaceShape(const QPolygonF& polygon);

} // namespace SpaceShapes
} // namespace PendaxOperations
