#include "operations/space_moves.h"

#include "operations/space_geometry.h"
#include "operations/space_shapes.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station.h"

#include "archive/object_access.h"

#include <QLineF>
#include <QPolygonF>

#include <cmath>
#include <set>
#include <utility>

namespace PendaxOperations {

namespace {

constexpr std::uint32_t movedSpaceKind = 45;
constexpr std::uint32_t movedStationKind = 50;

// Probe mode bits of collectCrossingSteps.
constexpr int reverseProbe = 1;
constexpr int keepStartCrossings = 2;

double squaredLength(const QPointF& step)
{
    return step.x() * step.x() + step.y() * step.y();
}

// Ordered by squared length; a step as long as one already held is not added.
struct ShorterStep
{
    bool operator()(const QPointF& a, const QPointF& b) const
    {
        return squaredLength(a) < squaredLength(b);
    }
};
using CandidateSteps = std::set<QPointF, ShorterStep>;

QPointF truncatedStep(const QPointF& step)
{
    return QPointF(std::trunc(step.x()), std::trunc(step.y()));
}

void collectCrossingSteps(CandidateSteps& candidates, const std::vector<QLineF>& edges,
                          const QPointF& start, const QPointF& step, const StepAdjustment& adjust,
                          int mode)
{
    const bool reversed = (mode & reverseProbe) != 0;
    const QLineF probe(start, reversed ? start - step : start + step);
    for (const QLineF& edge : edges) {
        QPointF crossing;
        if (edge.intersects(probe, &crossing) != QLineF::BoundedIntersection)
            continue;
        if ((mode & keepStartCrossings) == 0 && crossing == start)
            continue;
        candidates.insert(adjust(reversed ? start - crossing : crossing - start));
    }
}

QPointF clampPolygonMove(const QPolygonF& moving, const QPolygonF& container, const QPointF& step,
                         const StepAdjustment& adjust)
{
    CandidateSteps candidates{adjust(step)};
    const std::vector<QLineF> containerEdges = SpaceShapes::polygonEdges(container);
    for (const QPointF& point : moving)
        collectCrossingSteps(candidates, containerEdges, point, step, adjust, 0);
    const std::vector<QLineF> movingEdges = SpaceShapes::polygonEdges(moving);
    for (const QPointF& point : container)
        collectCrossingSteps(candidates, movingEdges, point, step, adjust, reverseProbe);
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
        if (moving.translated(*candidate).subtracted(container).isEmpty())
            return truncatedStep(*candidate);
    }
    return QPointF(0.0, 0.0);
}

template <class T, class Position> void swapPositionsOf(PositionMap& positions, Position position)
{
    for (auto& entry : positions) {
        const Archive::ObjectPtr<T> object = Archive::ObjectPtr<T>::edit(entry.first);
        if (!object)
            continue;
        SpaceLocation location = position(*object);
        std::swap(location.position, entry.second);
        object->setLocation(location);
    }
}

// Exchanges each object's whole location with its record, in record order, and moves the object
// in the usage records from its former space to its new one.
template <class T>
void swapWholeLocations(std::vector<LocationChange>& changes, std::uint32_t kind,
                        const SpaceLocation& (T::*location)() const,
                        void (T::*setLocation)(const SpaceLocation&))
{
    for (LocationChange& change : changes) {
        const Archive::ObjectPtr<T> object = Archive::ObjectPtr<T>::edit(change.objectId);
        if (!object)
            continue;
        const SpaceLocation former = ((*object).*location)();
        ((*object).*setLocation)(change.location);
        UsageTracker::moveObjectToSpace(kind, change.objectId, former.spaceId,
                                        change.location.spaceId);
        change.location = former;
    }
}

} // namespace

QPointF clampMoveToSpace(std::uint32_t spaceId, const QPointF& start, const QPointF& step,
                         const StepAdjustment& adjust)
{
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    if (!space)
        return step;
    return clampMoveToOutline(spaceMoveOutline(*space), start, step, adjust);
}

SpaceMoveOutline spaceMoveOutline(const Space& space)
{
    return SpaceMoveOutline{spacePointPredicate(space),
                            SpaceShapes::polygonEdges(spacePolygon(space))};
}

QPointF clampMoveToOutline(const SpaceMoveOutline& outline, const QPointF& start,
                           const QPointF& step, const StepAdjustment& adjust)
{
    const bool targetInside = outline.contains(start + step);
    CandidateSteps candidates{adjust(step)};
    collectCrossingSteps(candidates, outline.edges, start, step, adjust,
                         targetInside ? 0 : keepStartCrossings);
    return truncatedStep(*candidates.begin());
}

QPointF clampSpaceMove(const Space& space, const QPointF& step, const StepAdjustment& adjust)
{
    const std::uint32_t parentId = space.getLocation().spaceId;
    const auto parent = parentId == Archive::INVALID_OBJECT
                            ? Archive::ConstObjectPtr<Space>()
                            : Archive::ConstObjectPtr<Space>::find(parentId);
    if (!parent)
        return step;
    return clampPolygonMove(spacePolygonInParent(space), spacePolygon(*parent), step, adjust);
}

void swapFixtureInstancePositions(PositionMap& positions)
{
    swapPositionsOf<FixtureInstance>(positions,
                                     [](const FixtureInstance& i) { return i.getLocation(); });
}

void swapScenePositions(PositionMap& positions)
{
    swapPositionsOf<Scene>(positions, [](const Scene& scene) { return scene.location(); });
}

void swapSpacePositions(PositionMap& positions)
{
    swapPositionsOf<Space>(positions, [](const Space& space) { return space.getLocation(); });
}

void swapStationPositions(PositionMap& positions)
{
    for (auto& entry : positions) {
        const Archive::ObjectPtr<Station> station = Archive::ObjectPtr<Station>::edit(entry.first);
        if (!station)
            continue;
        SpaceLocation location = station->getSpaceLocation();
        std::swap(location.position, entry.second);
        station->setSpaceLocation(location);
    }
}

void swapSpaceLocations(std::vector<LocationChange>& changes)
{
    swapWholeLocations(changes, movedSpaceKind, &Space::getLocation, &Space::setLocation);
}

void swapStationLocations(std::vector<LocationChange>& changes)
{
    swapWholeLocations(changes, movedStationKind, &Station::getSpaceLocation,
                       &Station::setSpaceLocation);
}

void swapFixtureInstanceLocations(std::vector<LocationChange>& changes)
{
    if (changes.empty())
        return;
    for (const LocationChange& change : changes) {
        // The calling thread's view: an earlier swap of the same transaction has already moved
        // the instance in the usage records.
        if (const auto instance =
                Archive::ConstObjectPtr<FixtureInstance>::findCurrent(change.objectId))
            UsageTracker::removeFixtureInstanceFromSpace(*instance);
    }
    for (LocationChange& change : changes) {
        const Archive::ObjectPtr<FixtureInstance> instance =
            Archive::ObjectPtr<FixtureInstance>::edit(change.objectId);
        if (!instance)
            continue;
        const SpaceLocation former = instance->getLocation();
        instance->setLocation(change.location);
        change.location = former;
        UsageTracker::addFixtureInstanceToSpace(*instance);
    }
}

} // namespace PendaxOperations
