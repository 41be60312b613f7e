#include "operations/space_geometry.h"

#include "operations/space_shapes.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station.h"

#include "archive/object_access.h"

#include <cfloat>
#include <vector>

namespace PendaxOperations {

namespace {

constexpr std::size_t spaceSetBits = 30;

template <class F> void forEachSpaceBit(const bitvector& bits, F&& visit)
{
    for (std::size_t at = bits.find_first(); at != bitvector::npos; at = bits.find_next(at))
        visit(static_cast<std::uint32_t>(at));
}

bitvector directChildren(std::uint32_t spaceId)
{
    return UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceOptions{0, false});
}

// The positions of the fixture instances, user scenes (kinds 0 to 2) and stations placed in
// the space, in that order; objects that cannot be found are left out.
std::vector<QPointF> placedPositions(std::uint32_t spaceId)
{
    std::vector<QPointF> positions;
    forEachSpaceBit(UsageTracker::getFixtureInstancesInSpace(spaceId), [&](std::uint32_t id) {
        if (const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(id))
            positions.push_back(instance->getPosition());
    });
    forEachSpaceBit(UsageTracker::getScenesInSpace(spaceId), [&](std::uint32_t id) {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(id);
        if (scene && scene->type() <= Scene::Timeline)
            positions.push_back(scene->location().position);
    });
    forEachSpaceBit(UsageTracker::getStationsInSpace(spaceId), [&](std::uint32_t id) {
        if (const auto station = Archive::ConstObjectPtr<Station>::find(id))
            positions.push_back(station->getSpaceLocation().position);
    });
    return positions;
}

} // namespace

QPolygonF spacePolygon(const Space& space)
{
    const std::vector<QPointF>& outline = space.getOutline();
    return QPolygonF(QVector<QPointF>(outline.begin(), outline.end()));
}

QPolygonF spacePolygonInParent(const Space& space)
{
    return spacePolygon(space).translated(space.getLocation().position);
}

QRectF spaceOutlineBounds(const Space& space)
{
    return spacePolygon(space).boundingRect();
}

bool spaceContainsPoint(const QPointF& point, const Space& space)
{
    return spacePointPredicate(space)(point);
}

std::function<bool(const QPointF&)> spacePointPredicate(const Space& space)
{
    return SpaceShapes::pointInShapePredicate(spacePolygon(space));
}

bool spaceContainsPoint(const QPointF& point, std::uint32_t spaceId)
{
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    return space && spaceContainsPoint(point, *space);
}

bool polygonContains(const QPolygonF& outer, const QPolygonF& inner)
{
    return outer.united(inner).subtracted(outer).isEmpty();
}

bool validateSpaceMove(const Space& space, const QPolygonF& outline, const QPointF& position)
{
    if (!SpaceShapes::isValidSpaceShape(outline))
        return false;
    const std::uint32_t parentId = space.getLocation().spaceId;
    if (parentId != Archive::INVALID_OBJECT) {
        const auto parent = Archive::ConstObjectPtr<Space>::find(parentId);
        if (parent && !polygonContains(spacePolygon(*parent), outline.translated(position)))
            return false;
    }
    bool childrenInside = true;
    forEachSpaceBit(directChildren(space.id), [&](std::uint32_t childId) {
        if (!childrenInside || childId == space.id)
            return;
        const auto child = Archive::ConstObjectPtr<Space>::find(childId);
        if (child && !polygonContains(outline, spacePolygonInParent(*child)))
            childrenInside = false;
    });
    if (!childrenInside)
        return false;
    const std::vector<QPointF> positions = placedPositions(space.id);
    if (positions.empty())
        return true;
    const auto inside = SpaceShapes::pointInShapePredicate(outline);
    for (const QPointF& point : positions) {
        if (!inside(point))
            return false;
    }
    return true;
}

bitvector childSpacesInside(std::uint32_t parentId, const QPolygonF& shape)
{
    bitvector children = directChildren(parentId);
    children.resize(spaceSetBits);
    forEachSpaceBit(bitvector(children), [&](std::uint32_t childId) {
        const auto child = Archive::ConstObjectPtr<Space>::findCurrent(childId);
        if (!child || !polygonContains(shape, spacePolygonInParent(*child)))
            children.reset(childId);
    });
    return children;
}

QRectF spaceContentBounds(std::uint32_t spaceId)
{
    QPointF low(DBL_MAX, DBL_MAX);
    QPointF high(-DBL_MAX, -DBL_MAX);
    const auto widen = [&](const QPointF& point) {
        low.setX(std::min(low.x(), point.x()));
        low.setY(std::min(low.y(), point.y()));
        high.setX(std::max(high.x(), point.x()));
        high.setY(std::max(high.y(), point.y()));
    };
    forEachSpaceBit(UsageTracker::getFixtureInstancesInSpace(spaceId), [&](std::uint32_t id) {
        if (const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(id))
            widen(instance->getPosition());
    });
    forEachSpaceBit(UsageTracker::getScenesInSpace(spaceId), [&](std::uint32_t id) {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(id);
        if (scene && scene->type() != Scene::Off)
            widen(scene->location().position);
    });
    forEachSpaceBit(UsageTracker::getStationsInSpace(spaceId), [&](std::uint32_t id) {
        if (const auto station = Archive::ConstObjectPtr<Station>::find(id))
            widen(station->getSpaceLocation().position);
    });
    forEachSpaceBit(directChildren(spaceId), [&](std::uint32_t childId) {
        if (childId == spaceId)
            return;
        if (const auto child = Archive::ConstObjectPtr<Space>::find(childId)) {
            const QRectF bounds = spacePolygonInParent(*child).boundingRect();
            widen(bounds.topLeft());
            widen(bounds.bottomRight());
        }
    });
    return QRectF(low.x(), low.y(), high.x() - low.x(), high.y() - low.y());
}

} // namespace PendaxOperations
