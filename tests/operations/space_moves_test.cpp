// Step limiters inside spaces and the position and location swaps, with their usage records.
#include "space_test_database.h"

#include "operations/space_moves.h"

#include "zelkor_core/identity.h"

#include <map>
#include <vector>

namespace {

using PendaxOperations::clampMoveToSpace;
using PendaxOperations::clampSpaceMove;
using PendaxOperations::LocationChange;
using PendaxOperations::PositionMap;
using SpaceTest::idsOf;
using SpaceTest::rectangleOutline;

using SpaceTest::noSpace;

const PendaxOperations::StepAdjustment unchanged = Zelkor::identity;

class SpaceMovesTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        // Root 0 (100 x 100) > 1 (20 x 20 at (10, 10)); root 0 > 2 (10 x 10 at (50, 50)).
        edit([] {
            placeSpace(0, noSpace, rectangleOutline(0, 0, 100, 100));
            placeSpace(1, 0, rectangleOutline(0, 0, 20, 20), QPointF(10, 10));
            placeSpace(2, 0, rectangleOutline(0, 0, 10, 10), QPointF(50, 50));
        });
    }
};

struct PointCase
{
    const char* name;
    QPointF start;
    QPointF step;
    QPointF allowed;
};

TEST_F(SpaceMovesTest, PointSteps)
{
    const PointCase cases[] = {
        {"inside keeps its length, truncated", {10, 10}, {3.7, -2.2}, {3, -2}},
        {"crossing stops at the crossing", {10, 10}, {15.5, 0}, {10, 0}},
        {"crossing truncated toward zero", {10.5, 10}, {-15, 0}, {-10, 0}},
        {"on the outline outwards", {20, 10}, {5, 0}, {0, 0}},
        {"on the outline inwards", {20, 10}, {-5, 0}, {-5, 0}},
        {"diagonal out through the corner", {15, 15}, {10, 10}, {5, 5}},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(clampMoveToSpace(1, c.start, c.step, unchanged), c.allowed) << c.name;
}

TEST_F(SpaceMovesTest, TwoCrossingsGiveTheNearer)
{
    // A U-shaped space: a move from the left arm to the right arm crosses the notch twice.
    edit([] {
        placeSpace(
            5, 0,
            QPolygonF(QVector<QPointF>{
                {0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}}));
    });
    EXPECT_EQ(clampMoveToSpace(5, QPointF(5, 5), QPointF(20, 0), unchanged), QPointF(5, 0));
}

TEST_F(SpaceMovesTest, MissingSpaceAllowsTheRequestedStep)
{
    EXPECT_EQ(clampMoveToSpace(17, QPointF(), QPointF(3.7, 1.2), unchanged), QPointF(3.7, 1.2));
}

TEST_F(SpaceMovesTest, StepAdjustmentIsAppliedToEveryCandidate)
{
    const PendaxOperations::StepAdjustment halve = [](const QPointF& p) { return p / 2; };
    EXPECT_EQ(clampMoveToSpace(1, QPointF(10, 10), QPointF(30, 0), halve), QPointF(5, 0));
}

TEST_F(SpaceMovesTest, EqualStepsKeepTheFirstFound)
{
    // Requested (3, 4) has the squared length of (5, 0); an adjustment that maps the crossing
    // step to (5, 0) cannot displace the requested step found first.
    const PendaxOperations::StepAdjustment toFive = [](const QPointF& p) {
        return p == QPointF(3, 4) ? p : QPointF(5, 0);
    };
    EXPECT_EQ(clampMoveToSpace(1, QPointF(18, 10), QPointF(3, 4), toFive), QPointF(3, 4));
}

struct SpaceStepCase
{
    const char* name;
    QPointF step;
    QPointF allowed;
};

TEST_F(SpaceMovesTest, SpaceSteps)
{
    // Space 1 covers (10, 10) to (30, 30) of its parent (0, 0) to (100, 100).
    const SpaceStepCase cases[] = {
        {"inside", {5.9, 3.2}, {5, 3}},
        {"to the right edge", {100, 0}, {70, 0}},
        {"to the top edge", {0, -50}, {0, -10}},
        {"diagonal", {-20, -20}, {-10, -10}},
    };
    for (const SpaceStepCase& c : cases)
        EXPECT_EQ(clampSpaceMove(*space(1), c.step, unchanged), c.allowed) << c.name;
}

TEST_F(SpaceMovesTest, SpaceThatFitsNowhereGetsNoStep)
{
    // A child as large as its parent cannot move at all.
    edit([] { placeSpace(6, 2, rectangleOutline(0, 0, 10, 10)); });
    EXPECT_EQ(clampSpaceMove(*space(6), QPointF(3, 0), unchanged), QPointF(0, 0));
}

TEST_F(SpaceMovesTest, RootSpaceGetsTheRequestedStep)
{
    EXPECT_EQ(clampSpaceMove(*space(0), QPointF(12.5, -3), unchanged), QPointF(12.5, -3));
}

TEST_F(SpaceMovesTest, PositionSwapsTwiceAreAnIdentity)
{
    std::uint32_t instance = 0, scene = 0, station = 0;
    edit([&] {
        instance = placeInstance(1, QPointF(1, 1));
        scene = placeScene(1, QPointF(2, 2), Scene::Static);
        station = placeStation(1, QPointF(3, 3));
    });
    PositionMap instances{{instance, QPointF(9, 9)}};
    PositionMap scenes{{scene, QPointF(8, 8)}};
    PositionMap spaces{{1, QPointF(7, 7)}};
    PositionMap stations{{station, QPointF(6, 6)}};
    const auto swapAll = [&] {
        PendaxOperations::swapFixtureInstancePositions(instances);
        PendaxOperations::swapScenePositions(scenes);
        PendaxOperations::swapSpacePositions(spaces);
        PendaxOperations::swapStationPositions(stations);
    };
    edit(swapAll);
    EXPECT_EQ(Archive::ConstObjectPtr<FixtureInstance>::find(instance)->getLocation(),
              SpaceLocation(1, QPointF(9, 9)));
    EXPECT_EQ(Archive::ConstObjectPtr<Scene>::find(scene)->location(),
              SpaceLocation(1, QPointF(8, 8)));
    EXPECT_EQ(space(1)->getLocation(), SpaceLocation(0, QPointF(7, 7)));
    EXPECT_EQ(Archive::ConstObjectPtr<Station>::find(station)->getSpaceLocation(),
              SpaceLocation(1, QPointF(6, 6)));
    EXPECT_EQ(instances.at(instance), QPointF(1, 1));
    EXPECT_EQ(spaces.at(1), QPointF(10, 10));
    edit(swapAll);
    EXPECT_EQ(Archive::ConstObjectPtr<FixtureInstance>::find(instance)->getPosition(),
              QPointF(1, 1));
    EXPECT_EQ(Archive::ConstObjectPtr<Scene>::find(scene)->location().position, QPointF(2, 2));
    EXPECT_EQ(space(1)->getLocation().position, QPointF(10, 10));
    EXPECT_EQ(Archive::ConstObjectPtr<Station>::find(station)->getSpaceLocation().position,
              QPointF(3, 3));
    EXPECT_EQ(idsOf(UsageTracker::getFixtureInstancesInSpace(1)),
              (std::set<std::uint32_t>{instance}));
}

TEST_F(SpaceMovesTest, SpaceLocationSwapMovesUsageTwiceIsAnIdentity)
{
    std::vector<LocationChange> changes{{2, SpaceLocation(1, QPointF(4, 4))}};
    edit([&] { PendaxOperations::swapSpaceLocations(changes); });
    EXPECT_EQ(space(2)->getLocation(), SpaceLocation(1, QPointF(4, 4)));
    EXPECT_EQ(changes[0].location, SpaceLocation(0, QPointF(50, 50)));
    EXPECT_EQ(idsOf(UsageTracker::getSubSpaces(1, {0, false})), (std::set<std::uint32_t>{2}));
    EXPECT_EQ(idsOf(UsageTracker::getSubSpaces(0, {0, false})), (std::set<std::uint32_t>{1}));
    edit([&] { PendaxOperations::swapSpaceLocations(changes); });
    EXPECT_EQ(space(2)->getLocation(), SpaceLocation(0, QPointF(50, 50)));
    EXPECT_EQ(idsOf(UsageTracker::getSubSpaces(0, {0, false})), (std::set<std::uint32_t>{1, 2}));
    EXPECT_TRUE(UsageTracker::getSubSpaces(1, {0, false}).none());
}

TEST_F(SpaceMovesTest, InstanceLocationSwapTwiceRestoresUsageRecords)
{
    std::uint32_t a = 0, b = 0;
    edit([&] {
        a = placeInstance(1, QPointF(1, 1), 7);
        b = placeInstance(2, QPointF(2, 2), 8);
    });
    // Exchange the two instances' spaces; both leave before either enters.
    std::vector<LocationChange> changes{{a, SpaceLocation(2, QPointF(5, 5))},
                                        {b, SpaceLocation(1, QPointF(6, 6))}};
    edit([&] { PendaxOperations::swapFixtureInstanceLocations(changes); });
    EXPECT_EQ(idsOf(UsageTracker::getFixtureInstancesInSpace(2)), (std::set<std::uint32_t>{a}));
    EXPECT_EQ(idsOf(UsageTracker::getFixtureInstancesInSpace(1)), (std::set<std::uint32_t>{b}));
    EXPECT_EQ(UsageTracker::getContainingSpace(7), 2u);
    // Twice inside one transaction as well as across two.
    edit([&] {
        PendaxOperations::swapFixtureInstanceLocations(changes);
        PendaxOperations::swapFixtureInstanceLocations(changes);
    });
    EXPECT_EQ(UsageTracker::getContainingSpace(7), 2u);
    edit([&] { PendaxOperations::swapFixtureInstanceLocations(changes); });
    EXPECT_EQ(idsOf(UsageTracker::getFixtureInstancesInSpace(1)), (std::set<std::uint32_t>{a}));
    EXPECT_EQ(idsOf(UsageTracker::getFixtureInstancesInSpace(2)), (std::set<std::uint32_t>{b}));
    EXPECT_EQ(UsageTracker::getContainingSpace(7), 1u);
    EXPECT_EQ(UsageTracker::getContainingSpace(8), 2u);
    EXPECT_EQ(Archive::ConstObjectPtr<FixtureInstance>::find(a)->getLocation(),
              SpaceLocation(1, QPointF(1, 1)));
    std::vector<LocationChange> empty;
    edit([&] { PendaxOperations::swapFixtureInstanceLocations(empty); });
}

} // namespace
