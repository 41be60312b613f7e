#include "appengine/geometry_cache.h"

#include "appengine/usage_tracker.h"

#include "operations/id_set_walks.h"
#include "operations/space_geometry.h"

#include "model/fixture_instance.h"
#include "model/space.h"
#include "model/station.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t rootSpaceId = 0;
// The longest parent chain walked; a longer one is a damaged tree.
constexpr int maximumParentSteps = 30;

// Qt's fuzzy equality of one coordinate: relative where both are non-zero, absolute otherwise.
bool sameCoordinate(double a, double b)
{
    if (a != 0 && b != 0)
        return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
    return std::abs(a - b) <= 1e-12;
}

bool samePosition(const QPointF& a, const QPointF& b)
{
    return sameCoordinate(a.x(), b.x()) && sameCoordinate(a.y(), b.y());
}

bitvector directChildren(std::uint32_t spaceId)
{
    return UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceOptions{0, false});
}

} // namespace

const GeometryCache::Entry& GeometryCache::entry(std::uint32_t spaceId)
{
    auto found = m_transforms.find(spaceId);
    if (found != m_transforms.end())
        return found->second;
    Entry computed;
    double dx = 0;
    double dy = 0;
    std::uint32_t current = spaceId;
    int steps = 0;
    while (current != rootSpaceId && current != Archive::INVALID_OBJECT) {
        const auto space = Archive::ConstObjectPtr<Space>::find(current);
        if (!space || ++steps > maximumParentSteps) {
            computed.placed = false;
            break;
        }
        dx += space->getLocation().position.x();
        dy += space->getLocation().position.y();
        current = space->getLocation().spaceId;
    }
    if (spaceId == Archive::INVALID_OBJECT)
        computed.placed = false;
    if (computed.placed)
        computed.transform = QTransform::fromTranslate(dx, dy);
    return m_transforms.emplace(spaceId, computed).first->second;
}

const QTransform& GeometryCache::getTransform(std::uint32_t spaceId)
{
    return entry(spaceId).transform;
}

QPointF GeometryCache::mapPoint(const SpaceLocation& location)
{
    return getTransform(location.spaceId).map(location.position);
}

QPointF GeometryCache::mapToSpace(const QPointF& scenePoint, std::uint32_t spaceId)
{
    if (spaceId == Archive::INVALID_OBJECT)
        return scenePoint;
    return getTransform(spaceId).inverted().map(scenePoint);
}

SpaceLocation GeometryCache::locationInSpace(const QPointF& scenePoint, std::uint32_t spaceId)
{
    return SpaceLocation(spaceId, mapToSpace(scenePoint, spaceId));
}

SpaceLocation GeometryCache::remapLocation(const SpaceLocation& location, std::uint32_t spaceId)
{
    if (location.spaceId == spaceId)
        return location;
    const QPointF scenePoint =
        location.spaceId == Archive::INVALID_OBJECT ? location.position : mapPoint(location);
    return locationInSpace(scenePoint, spaceId);
}

QPolygonF GeometryCache::spaceOutline(std::uint32_t spaceId)
{
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    if (!space)
        return QPolygonF();
    return getTransform(spaceId).map(PendaxOperations::spacePolygon(*space));
}

bool GeometryCache::containsScenePoint(std::uint32_t spaceId, const QPointF& scenePoint)
{
    return scenePointTest(spaceId)(scenePoint);
}

std::function<bool(const QPointF&)> GeometryCache::scenePointTest(std::uint32_t spaceId)
{
    const Entry& found = entry(spaceId);
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    if (!found.placed || !space)
        return [](const QPointF&) { return false; };
    auto inside = PendaxOperations::spacePointPredicate(*space);
    const QTransform toSpace = found.transform.inverted();
    // The transforms are translations: mapped inline with QTransform::map's own arithmetic for
    // these types (none: the point itself; a translation: one addition per coordinate).
    if (toSpace.type() == QTransform::TxNone)
        return inside;
    if (toSpace.type() == QTransform::TxTranslate) {
        return [dx = toSpace.dx(), dy = toSpace.dy(), inside](const QPointF& scenePoint) {
            return inside(QPointF(scenePoint.x() + dx, scenePoint.y() + dy));
        };
    }
    return [toSpace, inside](const QPointF& scenePoint) { return inside(toSpace.map(scenePoint)); };
}

bitvector GeometryCache::collectContaining(const std::function<bool(std::uint32_t)>& inside)
{
    bitvector result(PendaxOperations::spaceSetSize);
    std::vector<std::uint32_t> pending{rootSpaceId};
    // Depth first in ascending id order; a space is visited once even in a damaged tree.
    while (!pending.empty()) {
        const std::uint32_t spaceId = pending.back();
        pending.pop_back();
        if (Zelkor::testBit(result, spaceId) || !inside(spaceId))
            continue;
        Zelkor::setBit(result, spaceId, false);
        const bitvector children = directChildren(spaceId);
        std::vector<std::uint32_t> ids;
        for (std::size_t child : Zelkor::setBitIds(children))
            ids.push_back(std::uint32_t(child));
        pending.insert(pending.end(), ids.rbegin(), ids.rend());
    }
    return result;
}

template <class Iterator>
bitvector GeometryCache::getContainingSpaceIds(Iterator first, Iterator last, ContainerMode::All_t)
{
    return collectContaining(
        [&](std::uint32_t spaceId) { return std::all_of(first, last, scenePointTest(spaceId)); });
}

template <class Iterator>
bitvector GeometryCache::getContainingSpaceIds(Iterator first, Iterator last, ContainerMode::Any_t)
{
    return collectContaining(
        [&](std::uint32_t spaceId) { return std::any_of(first, last, scenePointTest(spaceId)); });
}

template bitvector GeometryCache::getContainingSpaceIds(GeometryCache::PointSet::const_iterator,
                                                        GeometryCache::PointSet::const_iterator,
                                                        ContainerMode::All_t);
template bitvector GeometryCache::getContainingSpaceIds(std::vector<QPointF>::const_iterator,
                                                        std::vector<QPointF>::const_iterator,
                                                        ContainerMode::Any_t);
template bitvector GeometryCache::getContainingSpaceIds(std::vector<QPointF>::const_iterator,
                                                        std::vector<QPointF>::const_iterator,
                                                        ContainerMode::All_t);

bitvector GeometryCache::getContainingSpaceIds(std::uint32_t kind, const bitvector& ids)
{
    PointSet points;
    for (std::size_t id : Zelkor::setBitIds(ids)) {
        if (kind == 4) {
            if (const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(id))
                points.insert(mapPoint(instance->getLocation()));
        } else if (kind == 50) {
            if (const auto station = Archive::ConstObjectPtr<Station>::find(id))
                points.insert(mapPoint(station->getSpaceLocation()));
        }
    }
    return getContainingSpaceIds(points.cbegin(), points.cend(), ContainerMode::All);
}

bitvector GeometryCache::getContainingSpaceIds(const std::vector<QPointF>& points)
{
    return getContainingSpaceIds(points.cbegin(), points.cend(), ContainerMode::Any);
}

std::vector<GeometryCache::Relocation> GeometryCache::relocateStations(const bitvector& stationIds,
                                                                       std::uint32_t targetSpaceId)
{
    std::vector<Relocation> relocations;
    relocations.reserve(stationIds.count());
    for (std::size_t id : Zelkor::setBitIds(stationIds)) {
        const auto station = Archive::ConstObjectPtr<Station>::find(id);
        if (!station || station->getSpaceLocation().spaceId == targetSpaceId)
            continue;
        relocations.push_back(
            {std::uint32_t(id), remapLocation(station->getSpaceLocation(), targetSpaceId)});
    }
    relocations.shrink_to_fit();
    return relocations;
}

void GeometryCache::handleSpaceChanges(const Archive::ArrayChange<Space>& changes)
{
    bitvector stale(PendaxOperations::spaceSetSize);
    for (const auto& [previous, current] : changes.changed) {
        // A new parent moves the space as much as a new position does.
        if (samePosition(previous->getLocation().position, current->getLocation().position) &&
            previous->getLocation().spaceId == current->getLocation().spaceId)
            continue;
        const std::uint32_t spaceId = current->id;
        Zelkor::setBit(stale, spaceId, true);
        const bitvector below =
            UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceOptions{1, false});
        for (std::size_t child : Zelkor::setBitIds(below))
            Zelkor::setBit(stale, child, true);
    }
    for (std::size_t spaceId : Zelkor::setBitIds(stale))
        m_transforms.erase(std::uint32_t(spaceId));
    for (const auto& added : changes.added)
        m_transforms.erase(added->id);
}

void GeometryCache::clear()
{
    m_transforms.clear();
}
