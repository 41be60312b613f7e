// Converts between the coordinates of nested spaces and the scene coordinates of the canvas
// (those of space 0, the root of the space tree), keeps each space's space-to-scene transform once
// computed, and answers which spaces contain given points. One cache belongs to the application
// engine (member 25); the painters, editors, property models and location commands use it. The
// engine hands it every committed change of the space array and clears it when a project closes.
// Main thread only.
#pragma once

#include "model/space_location.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>
#include <QPolygonF>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

class Space;

namespace Archive {
template <class T> class ArrayChange;
}

// The containment query's rule: every point inside (All_t) or at least one (Any_t).
namespace ContainerMode {
struct All_t
{
};
struct Any_t
{
};
constexpr All_t All{};
constexpr Any_t Any{};
} // namespace ContainerMode

// Orders points by y, then x; exactly equal points are one.
struct PointYXOrder
{
    bool operator()(const QPointF& a, const QPointF& b) const
    {
        return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
    }
};

class GeometryCache
{
public:
    using PointSet = std::set<QPointF, PointYXOrder>;

    // A station's location re-expressed in another space.
    struct Relocation
    {
        std::uint32_t objectId = 0;
        SpaceLocation location;
    };

    // Space coordinates to scene coordinates. A space that does not exist, or whose parent
    // chain stops at a missing space or runs past 30 steps, answers the identity.
    const QTransform& getTransform(std::uint32_t spaceId);
    QPointF mapPoint(const SpaceLocation& location);
    // Space -1 leaves the point as it is.
    QPointF mapToSpace(const QPointF& scenePoint, std::uint32_t spaceId);
    SpaceLocation locationInSpace(const QPointF& scenePoint, std::uint32_t spaceId);
    // Unchanged when already in the space; through scene coordinates otherwise.
    SpaceLocation remapLocation(const SpaceLocation& location, std::uint32_t spaceId);
    QPolygonF spaceOutline(std::uint32_t spaceId);

    // The spaces (30 bits) containing every point: only below containing parents, from space 0.
    // An empty set lies in every space of the tree.
    template <class Iterator>
    bitvector getContainingSpaceIds(Iterator first, Iterator last, ContainerMode::All_t mode);
    // The spaces containing at least one point; an empty list gives none.
    template <class Iterator>
    bitvector getContainingSpaceIds(Iterator first, Iterator last, ContainerMode::Any_t mode);
    // The spaces containing every object of the set: kind 4 fixture instances, kind 50
    // stations; any other kind holds no points.
    bitvector getContainingSpaceIds(std::uint32_t kind, const bitvector& ids);
    bitvector getContainingSpaceIds(const std::vector<QPointF>& points);

    // The stations of the set (ascending id) not yet in the target space, with their location
    // in it (the scene point for target -1).
    std::vector<Relocation> relocateStations(const bitvector& stationIds,
                                             std::uint32_t targetSpaceId);

    // Drops the transforms a committed change of the space array makes stale: moved spaces
    // with all their descendants, and added spaces.
    void handleSpaceChanges(const Archive::ArrayChange<Space>& changes);
    void clear();

    // Whether the scene point lies in the space (false for a space that cannot be placed).
    bool containsScenePoint(std::uint32_t spaceId, const QPointF& scenePoint);

private:
    struct Entry
    {
        QTransform transform;
        // The parent chain reaches the root; a space that cannot be placed contains nothing.
        bool placed = true;
    };

    const Entry& entry(std::uint32_t spaceId);
    // containsScenePoint for one space, its lookups done once for many points.
    std::function<bool(const QPointF&)> scenePointTest(std::uint32_t spaceId);
    // From space 0 down: each space for which `inside` holds is set and its children visited.
    bitvector collectContaining(const std::function<bool(std::uint32_t)>& inside);

    std::map<std::uint32_t, Entry> m_transforms;
};

extern template bitvector
    GeometryCache::getContainingSpaceIds(GeometryCache::PointSet::const_iterator,
                                         GeometryCache::PointSet::const_iterator,
                                         ContainerMode::All_t);
extern template bitvector GeometryCache::getContainingSpaceIds(std::vector<QPointF>::const_iterator,
                                                               std::vector<QPointF>::const_iterator,
                                                               ContainerMode::Any_t);
extern template bitvector GeometryCache::getContainingSpaceIds(std::vector<QPointF>::const_iterator,
                                                               std::vector<QPointF>::const_iterator,
                                                               ContainerMode::All_t);
