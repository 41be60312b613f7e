#include "operations/space_shapes.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace PendaxOperations {
namespace SpaceShapes {

std::function<bool(const QPointF&)> pointInShapePredicate(QPolygonF shape)
{
    const QRectF bounds = shape.boundingRect();
    const QPolygonF rectangle(bounds);
    if (shape.size() == rectangle.size() &&
        std::is_permutation(shape.begin(), shape.end(), rectangle.begin()))
        return [bounds](const QPointF& point) { return bounds.contains(point); };
    return [shape = std::move(shape)](const QPointF& point) {
        return shape.containsPoint(point, Qt::OddEvenFill);
    };
}

std::vector<QLineF> polygonEdges(const QPolygonF& polygon)
{
    std::vector<QLineF> edges;
    if (polygon.size() < 2)
        return edges;
    edges.reserve(std::size_t(polygon.size() - 1));
    for (int i = 0; i + 1 < polygon.size(); ++i)
        edges.emplace_back(polygon.at(i), polygon.at(i + 1));
    return edges;
}

bool isValidSpaceShape(const QPolygonF& polygon)
{
    const std::vector<QLineF> edges = polygonEdges(polygon);
    const std::size_t count = edges.size();
    // Every edge against every other except itself and its two neighbours (the first and the
    // last edge are neighbours); fewer than four edges leave no such pair.
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t offset = 2; offset + 1 < count; ++offset) {
            const std::size_t j = (i + offset) % count;
            if (edges[i].intersects(edges[j], nullptr) == QLineF::BoundedIntersection)
                return false;
        }
    }
    double twiceArea = 0.0;
    for (int i = 0; i + 1 < polygon.size(); ++i) {
        const QPointF& a = polygon.at(i);
        const QPointF& b = polygon.at(i + 1);
        twiceArea += a.x() * b.y() - a.y() * b.x();
    }
    return std::fabs(twiceArea) > 0.001;
}

} // namespace SpaceShapes
} // namespace PendaxOperations
