// The geometry cache: transforms of nested spaces, their invalidation, the two containment
// modes (checked against Boost.Geometry on random outlines) and station relocation.
#include "operations/space_test_database.h"

#include "appengine/geometry_cache.h"

#include "archive/array_change.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace GeometryCacheTest {

using SpaceTest::idsOf;
using SpaceTest::noSpace;
using SpaceTest::rectangleOutline;
using Ids = std::set<std::uint32_t>;

class GeometryCacheTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    // Space 0 (1000 by 1000); 1 at (10, 10) in it; 2 at (100, 50) in 1; 3 a sibling of 1.
    void placeTree()
    {
        edit([] {
            placeSpace(0, noSpace, rectangleOutline(0, 0, 1000, 1000));
            placeSpace(1, 0, rectangleOutline(0, 0, 400, 400), QPointF(10, 10));
            placeSpace(2, 1, rectangleOutline(0, 0, 200, 200), QPointF(100, 50));
            placeSpace(3, 0, rectangleOutline(0, 0, 300, 300), QPointF(500, 500));
        });
    }

    // Edits the space and hands the change on, as the engine does after the commit.
    void changeSpace(std::uint32_t id, const std::function<void(Space&)>& change)
    {
        cache.handleSpaceChanges(SpaceTest::ProjectDatabaseTest::changeSpace(id, change));
    }

    GeometryCache cache;
};

TEST_F(GeometryCacheTest, NestedSpacesMapToTheScene)
{
    placeTree();
    EXPECT_TRUE(cache.getTransform(0).isIdentity());
    EXPECT_EQ(cache.mapPoint(SpaceLocation(2, QPointF(1, 1))), QPointF(111, 61));
    EXPECT_EQ(cache.mapToSpace(QPointF(111, 61), 2), QPointF(1, 1));
    EXPECT_EQ(cache.mapToSpace(QPointF(111, 61), noSpace), QPointF(111, 61));
    EXPECT_EQ(cache.locationInSpace(QPointF(5, 5), noSpace), SpaceLocation(noSpace, QPointF(5, 5)));
    EXPECT_EQ(cache.remapLocation(SpaceLocation(2, QPointF(1, 1)), 3),
              SpaceLocation(3, QPointF(-389, -439)));
    EXPECT_EQ(cache.remapLocation(SpaceLocation(2, QPointF(1, 1)), noSpace),
              SpaceLocation(noSpace, QPointF(111, 61)));
    EXPECT_EQ(cache.spaceOutline(2),
              QTransform::fromTranslate(110, 60).map(QPolygonF(QRectF(0, 0, 200, 200))));
}

TEST_F(GeometryCacheTest, RemapIntoItsOwnSpaceIsBitIdentical)
{
    placeTree();
    const SpaceLocation location(2, QPointF(0.1 + 0.2, -std::numeric_limits<double>::denorm_min()));
    const SpaceLocation same = cache.remapLocation(location, 2);
    EXPECT_EQ(same.spaceId, 2u);
    EXPECT_EQ(std::memcmp(&same.position, &location.position, sizeof(QPointF)), 0);
}

TEST_F(GeometryCacheTest, MovingAParentDropsEveryDescendantsTransform)
{
    placeTree();
    EXPECT_EQ(cache.mapPoint(SpaceLocation(2, QPointF())), QPointF(110, 60));
    EXPECT_EQ(cache.mapPoint(SpaceLocation(3, QPointF())), QPointF(500, 500));
    changeSpace(1, [](Space& space) { space.setLocation(SpaceLocation(0, QPointF(20, 30))); });
    EXPECT_EQ(cache.mapPoint(SpaceLocation(1, QPointF())), QPointF(20, 30));
    EXPECT_EQ(cache.mapPoint(SpaceLocation(2, QPointF())), QPointF(120, 80));
}

TEST_F(GeometryCacheTest, OutlineAndNameEditsKeepTheTransforms)
{
    placeTree();
    EXPECT_EQ(cache.mapPoint(SpaceLocation(2, QPointF())), QPointF(110, 60));
    // Change the stored position behind the cache's back, then edit only outline and name: the
    // cached transform stays in use.
    edit([] { Archive::editObject<Space>(1)->setLocation(SpaceLocation(0, QPointF(99, 99))); });
    changeSpace(1, [](Space& space) {
        space.setOutline(rectangleOutline(0, 0, 450, 450));
        space.setUserName(QStringLiteral("Hall"));
    });
    EXPECT_EQ(cache.mapPoint(SpaceLocation(2, QPointF())), QPointF(110, 60));
}

TEST_F(GeometryCacheTest, InvalidationAgreesWithQtsPointEquality)
{
    // Pairs of distinct values, some within Qt's fuzzy equality and some just outside it.
    const double values[][2] = {
        {100, 100 + 1e-11},  {100, 100 + 1e-9},  {0, 1e-12}, {0, 2e-12},
        {1e-13, 0},          {1e-300, 2e-300},   {-5, 5},    {1e15, 1e15 + 1},
        {1e15, 1e15 + 1000}, {1e15, 1e15 + 2000}};
    edit([] {
        placeSpace(0, noSpace, rectangleOutline(0, 0, 10, 10));
        placeSpace(1, 0, rectangleOutline(0, 0, 10, 10));
    });
    for (const auto& pair : values) {
        for (int axis = 0; axis < 2; ++axis) {
            const QPointF from = axis == 0 ? QPointF(pair[0], 7) : QPointF(7, pair[0]);
            const QPointF to = axis == 0 ? QPointF(pair[1], 7) : QPointF(7, pair[1]);
            edit([&] { Archive::editObject<Space>(1)->setLocation(SpaceLocation(0, from)); });
            cache.clear();
            cache.mapPoint(SpaceLocation(1, QPointF()));
            changeSpace(1, [&](Space& space) { space.setLocation(SpaceLocation(0, to)); });
            // A dropped transform is computed again from the new position.
            const QPointF after = cache.mapPoint(SpaceLocation(1, QPointF()));
            const bool dropped = std::memcmp(&after, &to, sizeof(QPointF)) == 0;
            EXPECT_EQ(dropped, !(from == to))
                << pair[0] << " to " << pair[1] << " on axis " << axis;
        }
    }
}

TEST_F(GeometryCacheTest, APointOnARectanglesEdgeIsInside)
{
    placeTree();
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds({QPointF(310, 310)})), (Ids{0, 1}));
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds({QPointF(1000, 0)})), (Ids{0}));
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds({QPointF(1000.001, 0)})), (Ids{}));
}

TEST_F(GeometryCacheTest, AllModeKeepsOnlyCommonSpacesAnyModeEveryHit)
{
    placeTree();
    const std::vector<QPointF> points{QPointF(50, 50), QPointF(600, 600)};
    const GeometryCache::PointSet pointSet(points.begin(), points.end());
    EXPECT_EQ(
        idsOf(cache.getContainingSpaceIds(pointSet.cbegin(), pointSet.cend(), ContainerMode::All)),
        (Ids{0}));
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds(points)), (Ids{0, 1, 3}));
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds(std::vector<QPointF>{QPointF(150, 100)})),
              (Ids{0, 1, 2}));
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds(std::vector<QPointF>{})), (Ids{}));
}

TEST_F(GeometryCacheTest, AnEmptySetOrAnotherKindLiesInEverySpace)
{
    placeTree();
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds(4, bitvector(4000))), (Ids{0, 1, 2, 3}));
    bitvector scenes(500);
    scenes.set(0);
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds(48, scenes)), (Ids{0, 1, 2, 3}));
}

TEST_F(GeometryCacheTest, InstancesAndStationsAreTestedAtTheirScenePositions)
{
    placeTree();
    bitvector instances(4000);
    bitvector stations(100);
    edit([&] {
        instances.set(placeInstance(2, QPointF(1, 1)));
        stations.set(placeStation(1, QPointF(5, 5)));
        stations.set(placeStation(0, QPointF(300, 300)));
    });
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds(4, instances)), (Ids{0, 1, 2}));
    EXPECT_EQ(idsOf(cache.getContainingSpaceIds(50, stations)), (Ids{0, 1}));
    const std::vector<GeometryCache::Relocation> moved = cache.relocateStations(stations, 1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].location, SpaceLocation(1, QPointF(290, 290)));
    EXPECT_EQ(cache.relocateStations(stations, noSpace)[1].location,
              SpaceLocation(noSpace, QPointF(300, 300)));
}

TEST_F(GeometryCacheTest, ASpaceThatCannotBePlacedIsTheIdentityAndHoldsNothing)
{
    edit([] {
        placeSpace(0, noSpace, rectangleOutline(0, 0, 1000, 1000));
        // 1 names a missing parent; 4 and 5 are each other's parent.
        placeSpace(1, 9, rectangleOutline(0, 0, 10, 10), QPointF(3, 3));
        placeSpace(4, 5, rectangleOutline(0, 0, 10, 10), QPointF(1, 1));
        placeSpace(5, 4, rectangleOutline(0, 0, 10, 10), QPointF(1, 1));
    });
    for (std::uint32_t id : {1u, 4u, 5u, 7u}) {
        EXPECT_TRUE(cache.getTransform(id).isIdentity()) << id;
        EXPECT_FALSE(cache.containsScenePoint(id, QPointF(5, 5))) << id;
    }
}

// Boost.Geometry as the oracle: star-shaped (so simple) random outlines nested under a root.
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;

QPolygonF randomStar(std::mt19937& random, const QPointF& centre, double radius)
{
    std::uniform_int_distribution<int> corners(3, 9);
    std::uniform_real_distribution<double> reach(0.2, 1.0);
    const int count = corners(random);
    QPolygonF star;
    for (int at = 0; at < count; ++at) {
        const double angle = 2 * M_PI * at / count;
        star << centre + QPointF(std::cos(angle), std::sin(angle)) * radius * reach(random);
    }
    return star;
}

BoostPolygon toBoost(const QPolygonF& outline, const QPointF& offset)
{
    BoostPolygon polygon;
    for (const QPointF& point : outline)
        bg::append(polygon.outer(), BoostPoint(point.x() + offset.x(), point.y() + offset.y()));
    bg::correct(polygon);
    return polygon;
}

class GeometryCacheOracle : public GeometryCacheTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(GeometryCacheOracle, BothModesAgreeWithBoostGeometryOnRandomOutlines)
{
    std::mt19937 random(std::uint32_t(93 + GetParam()));
    std::uniform_real_distribution<double> coordinate(-100, 1100);
    // Root 0; children 1 to 3 of the root; 4 to 6 children of 1, 2, 3.
    std::map<std::uint32_t, std::pair<std::uint32_t, QPointF>> placement;
    std::map<std::uint32_t, QPolygonF> outlines;
    edit([&] {
        outlines[0] = randomStar(random, QPointF(500, 500), 600);
        placeSpace(0, noSpace, outlines[0]);
        placement[0] = {noSpace, QPointF()};
        for (std::uint32_t id = 1; id < 7; ++id) {
            const std::uint32_t parent = id < 4 ? 0 : id - 3;
            const QPointF position(coordinate(random) / 4, coordinate(random) / 4);
            outlines[id] = randomStar(random, QPointF(400, 400), 350);
            placeSpace(id, parent, outlines[id], position);
            placement[id] = {parent, position};
        }
    });
    std::map<std::uint32_t, BoostPolygon> sceneShapes;
    for (std::uint32_t id = 0; id < 7; ++id) {
        QPointF offset;
        for (std::uint32_t at = id; at != 0; at = placement[at].first)
            offset += placement[at].second;
        sceneShapes[id] = toBoost(outlines[id], offset);
    }
    for (int count = 0; count < 6; ++count) {
        std::vector<QPointF> points;
        for (int at = 0; at < count; ++at)
            points.emplace_back(coordinate(random), coordinate(random));
        auto expected = [&](bool all) {
            Ids ids;
            std::function<void(std::uint32_t)> visit = [&](std::uint32_t id) {
                auto covered = [&](const QPointF& p) {
                    return bg::covered_by(BoostPoint(p.x(), p.y()), sceneShapes[id]);
                };
                const bool inside = all ? std::all_of(points.begin(), points.end(), covered)
                                        : std::any_of(points.begin(), points.end(), covered);
                if (!inside)
                    return;
                ids.insert(id);
                for (std::uint32_t child = 1; child < 7; ++child) {
                    if (placement[child].first == id)
                        visit(child);
                }
            };
            visit(0);
            return ids;
        };
        const GeometryCache::PointSet pointSet(points.begin(), points.end());
        EXPECT_EQ(idsOf(cache.getContainingSpaceIds(pointSet.cbegin(), pointSet.cend(),
                                                    ContainerMode::All)),
                  expected(true))
            << count << " points";
        EXPECT_EQ(idsOf(cache.getContainingSpaceIds(points)), expected(false))
            << count << " points";
    }
}

INSTANTIATE_TEST_SUITE_P(RandomOutlines, GeometryCacheOracle, ::testing::Range(0, 25));

} // namespace GeometryCacheTest
