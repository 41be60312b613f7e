// Precedence keys of groups, spaces and pixel matrices read from a committed project.
#include "build_test_project.h"

#include "build/precedence_keys.h"

#include "model/programming/lkel.h"

#include <gtest/gtest.h>

namespace precedence_keys_test {

using BuildTest::BuildProjectTest;
using namespace TimelineBuilder;

class PrecedenceKeysTest : public BuildProjectTest
{
protected:
    void SetUp() override
    {
        BuildProjectTest::SetUp();
        // Spaces: 0 the root, 3 below it, 7 below 3; 20 and 21 each other's parent.
        addSpace(0, Archive::INVALID_OBJECT);
        addSpace(3, 0);
        addSpace(7, 3);
        addSpace(20, 21, Archive::INVALID_OBJECT, false);
        addSpace(21, 20, Archive::INVALID_OBJECT, false);
        addGroup(0, Group::BuiltIn, 0,
                 {FixOrGroupKey::group(10), FixOrGroupKey::fixture(4), FixOrGroupKey::group(11)});
        addGroup(1, Group::BuiltIn, 0, {});
        addGroup(2, Group::BuiltIn, 0,
                 {FixOrGroupKey::pixelMatrix(5), FixOrGroupKey::group(9),
                  FixOrGroupKey::pixelMatrix(7), FixOrGroupKey::pixelMatrix(7)});
        addGroup(10, Group::Ordinary, 1, {});
        addGroup(11, Group::Ordinary, 2, {});
        addGroup(12, Group::Ordinary, 3, {});
        addGroup(13, Group::FixtureModel, 4, {});
        // Space groups of space 3, ranked by (user number, id): 21, 22, 20; one of space 7.
        addSpaceGroup(20, 5, 3);
        addSpaceGroup(21, 2, 3);
        addSpaceGroup(22, 2, 3);
        addSpaceGroup(23, 1, 7);
    }
};

TEST_F(PrecedenceKeysTest, GroupsByKind)
{
    struct Case
    {
        std::uint16_t group;
        int precedence;
    };
    const Case cases[] = {
        {1, 3501},  // "All Fixtures"
        {0, 3500},  // "All Groups"
        {2, 3500},  // "All Pixel Matrices"
        {13, 3500}, // a fixture-model group
        {10, 3499}, // first member of group 0
        {11, 3497}, // third member: every member counts
        {12, 0},    // not listed in group 0
        {21, 1026 + 61},  {22, 1026 + 61 + 1}, {20, 1026 + 61 + 2},
        {23, 1026 + 122}, // alone on space 7, two levels down
        {99, -1},         // missing
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupPrecedence(c.group), c.precedence) << "group " << c.group;
}

TEST_F(PrecedenceKeysTest, OrdinaryGroupsWithoutGroupZero)
{
    edit([] { Archive::removeObject(5, Archive::ConstObjectPtr<Group>::findCurrent(0)); });
    EXPECT_EQ(groupPrecedence(10), 0);
    EXPECT_EQ(groupPrecedence(1), 3501);
}

TEST_F(PrecedenceKeysTest, SpacesByDepth)
{
    struct Case
    {
        std::uint16_t space;
        bool exists;
        int depth;
        int precedence;
    };
    const Case cases[] = {
        {0, true, 0, 1025},
        {3, true, 1, 3 + 61 + 964},
        {7, true, 2, 1093},
        {8, false, 0, -1},
        // A loop of parents ends the walk.
        {20, true, 1, 20 + 61 + 964},
    };
    for (const Case& c : cases) {
        const SpaceDepth depth = spaceDepth(c.space);
        EXPECT_EQ(depth.exists, c.exists) << "space " << c.space;
        EXPECT_EQ(depth.depth, c.depth) << "space " << c.space;
        EXPECT_EQ(spacePrecedence(c.space), c.precedence) << "space " << c.space;
    }
}

TEST_F(PrecedenceKeysTest, PixelMatricesByPositionInGroupTwo)
{
    EXPECT_EQ(pixelMatrixPrecedence(5), 1634);
    // Third member, after a member of another kind; the first of two equal keys counts.
    EXPECT_EQ(pixelMatrixPrecedence(7), 1632);
    // Group 9 is listed, but not as a pixel matrix.
    EXPECT_EQ(pixelMatrixPrecedence(9), -1);
    EXPECT_EQ(pixelMatrixPrecedence(6), -1);
    edit([] { Archive::removeObject(5, Archive::ConstObjectPtr<Group>::findCurrent(2)); });
    EXPECT_EQ(pixelMatrixPrecedence(5), -1);
}

TEST(PrecedenceKeyField, MinusOneIsStoredAs4095)
{
    Lkel lkel;
    lkel.setSourceNumber(std::uint32_t(missingTargetPrecedence));
    EXPECT_EQ(lkel.getSourceNumber(), 4095);
    EXPECT_EQ(lkel.getElementId(), 0);
    EXPECT_EQ(lkel.getXfadePath(), 0);
}

} // namespace precedence_keys_test
