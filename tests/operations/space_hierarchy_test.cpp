// Walks up the space tree: within, lowest common space and ancestor masks, on two layouts, with
// pending re-parenting and a damaged tree holding a parent cycle.
#include "space_test_database.h"

#include "operations/space_hierarchy.h"

namespace {

using PendaxOperations::expandSpaceMaskToAncestors;
using PendaxOperations::isSpaceWithin;
using PendaxOperations::lowestCommonSpace;
using SpaceTest::idsOf;
using SpaceTest::rectangleOutline;
using SpaceTest::spaceBits;

using SpaceTest::noSpace;

class SpaceHierarchyTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        // Layout A: 0 > 1 > 2 > 3, 0 > 4 > 5. Layout B: 10 > 11.
        edit([] {
            const QPolygonF outline = rectangleOutline(0, 0, 10, 10);
            placeSpace(0, noSpace, outline);
            placeSpace(1, 0, outline);
            placeSpace(2, 1, outline);
            placeSpace(3, 2, outline);
            placeSpace(4, 0, outline);
            placeSpace(5, 4, outline);
            placeSpace(10, noSpace, outline);
            placeSpace(11, 10, outline);
        });
    }

    // Links 20 > 21 > 22 > 20 without a root.
    void addCycle()
    {
        edit([] {
            const QPolygonF outline = rectangleOutline(0, 0, 10, 10);
            placeSpace(20, 22, outline);
            placeSpace(21, 20, outline);
            placeSpace(22, 21, outline);
        });
    }
};

struct WithinCase
{
    std::uint32_t ancestor;
    std::uint32_t space;
    bool excludeSelf;
    bool within;
};

TEST_F(SpaceHierarchyTest, Within)
{
    const WithinCase cases[] = {
        {3, 3, false, true},
        {3, 3, true, false},
        {0, 3, false, true},
        {0, 3, true, true},
        {1, 3, true, true},
        {4, 3, false, false},
        {3, 0, false, false},
        {0, 11, false, false},
        {10, 11, true, true},
        {noSpace, 3, false, false},
        {noSpace, noSpace, false, false},
        {0, noSpace, false, false},
    };
    for (const WithinCase& c : cases)
        EXPECT_EQ(isSpaceWithin(c.ancestor, c.space, c.excludeSelf), c.within)
            << c.ancestor << " " << c.space << " " << c.excludeSelf;
}

struct CommonCase
{
    std::initializer_list<std::uint32_t> spaces;
    std::uint32_t common;
};

TEST_F(SpaceHierarchyTest, LowestCommonSpace)
{
    const CommonCase cases[] = {
        {{}, noSpace},                      // empty set
        {{2, 5}, 0},                        // cousins
        {{3, 4}, 0},                        // siblings' subtrees
        {{2, 4}, 0},           {{1, 3}, 1}, // a space and its grandchild
        {{0, 3, 5}, 0},                     // the root of the layout
        {{2, 3}, 2},           {{7}, 7},    // one space, even when no space has the id
        {{3, 11}, noSpace},                 // different layouts
        {{2, 3, 11}, noSpace}, {{10, 11}, 10},
    };
    for (const CommonCase& c : cases)
        EXPECT_EQ(lowestCommonSpace(spaceBits(c.spaces)), c.common);
}

TEST_F(SpaceHierarchyTest, AncestorMaskHoldsEveryRootReached)
{
    EXPECT_EQ(idsOf(expandSpaceMaskToAncestors(spaceBits({3, 11}))),
              (std::set<std::uint32_t>{0, 1, 2, 3, 10, 11}));
    EXPECT_EQ(idsOf(expandSpaceMaskToAncestors(5u)), (std::set<std::uint32_t>{0, 4, 5}));
    const bitvector empty = expandSpaceMaskToAncestors(spaceBits({}));
    EXPECT_EQ(empty.size(), 30u);
    EXPECT_TRUE(empty.none());
    EXPECT_EQ(expandSpaceMaskToAncestors(noSpace).size(), 30u);
}

TEST_F(SpaceHierarchyTest, PendingReparentingCounts)
{
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectPtr<Space>::edit(4)->setLocation(SpaceLocation(3, QPointF()));
    EXPECT_TRUE(isSpaceWithin(3, 5, true));
    EXPECT_EQ(lowestCommonSpace(spaceBits({2, 5})), 2u);
}

TEST_F(SpaceHierarchyTest, ParentCycleEndsEveryWalk)
{
    addCycle();
    EXPECT_FALSE(isSpaceWithin(0, 20, false));
    EXPECT_TRUE(isSpaceWithin(22, 20, true));
    EXPECT_EQ(lowestCommonSpace(spaceBits({20, 3})), noSpace);
    const std::uint32_t inCycle = lowestCommonSpace(spaceBits({20, 21}));
    EXPECT_TRUE(inCycle >= 20 && inCycle <= 22) << inCycle;
    EXPECT_EQ(idsOf(expandSpaceMaskToAncestors(spaceBits({21}))),
              (std::set<std::uint32_t>{20, 21, 22}));
}

} // namespace
