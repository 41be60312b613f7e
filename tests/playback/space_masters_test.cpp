#include "space_engine_test_support.h"

#include "components/lx_engine/playback/group_fader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace SpaceTest;

constexpr std::int32_t half = 0x8000;

// Space 0 with a child 1 of the type under test and a Dependent grandchild 2, each with a
// fixture; space 0 also has a DALI fixture.
class SpaceMastersTest : public SpaceEngineTest
{
protected:
    void build(SpaceType childType = SpaceType::Dependent)
    {
        addSpace(0, noSpace);
        addSpace(1, 0, childType);
        addSpace(2, 1, SpaceType::Dependent);
        for (std::uint32_t space : {0u, 1u, 2u})
            elements[space] = addFixtureIn(space, intensityModel).front();
        daliElement = addFixtureIn(0, intensityModel, 1).front();
        load();
        spaces->postChanges();
        events.take();
    }

    // Sets the master of the space at once and lets a tick step it.
    void setMaster(std::uint32_t spaceId, std::int32_t level)
    {
        engine.setGroupFader(GroupFaderKeys::forSpace(std::uint8_t(spaceId)), now, level, 0, 0);
        engine.tick(now += 6);
    }

    std::size_t mastersOn(std::uint32_t elementId)
    {
        return engine.playFixElement(elementId)->masters.size();
    }

    std::int64_t now = 100;
    std::uint32_t elements[3] = {};
    std::uint32_t daliElement = 0;
};

// Two masters on a space, its own and its parent's, at half each give a quarter.
TEST_F(SpaceMastersTest, MastersOnASpaceMultiply)
{
    build();
    setMaster(0, half);
    setMaster(1, half);
    EXPECT_EQ(recordOf(0).level, half);
    EXPECT_EQ(spaces->getSpaceState(0).levelPercent, 50);
    for (std::uint32_t space : {1u, 2u}) {
        SCOPED_TRACE(space);
        EXPECT_EQ(recordOf(space).level, 0x4000);
        EXPECT_EQ(recordOf(space).groupFaders.size(), 2u);
        EXPECT_EQ(spaces->getSpaceState(int(space)).levelPercent, 25);
        EXPECT_EQ(mastersOn(elements[space]), 2u);
    }
    EXPECT_EQ(mastersOn(elements[0]), 1u);
    EXPECT_EQ(mastersOn(daliElement), 1u);
    spaces->postChanges();
    const auto seen = events.take().states;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].spaces, (std::set<std::uint32_t>{0, 1, 2}));

    // The product and the percentage are rounded: 0.5 x 0.25002 is 0x2001, 12.502 %.
    setMaster(1, 0x4001);
    EXPECT_EQ(recordOf(2).level, 0x2001);
    EXPECT_EQ(spaces->getSpaceState(2).levelPercent, 13);
}

struct MadeOrderCase
{
    // The spaces whose masters are set, in turn; a level of full drops the master.
    std::vector<std::pair<std::uint32_t, std::int32_t>> steps;
    std::int32_t grandchildLevel;
};

class SpaceMasterOrderTest : public SpaceMastersTest,
                             public ::testing::WithParamInterface<MadeOrderCase>
{
};

// The grandchild's level is the rounded product of the three masters reaching it in the order
// they were made, so the same masters give the same level in every run, wherever their records
// lie. 0x45e, 0xe9a8 and 0xd764 give 0x35a or 0x35b by their order.
TEST_P(SpaceMasterOrderTest, MastersMultiplyInTheOrderTheyWereMade)
{
    build();
    for (const auto& [space, level] : GetParam().steps)
        setMaster(space, level);
    EXPECT_EQ(recordOf(2).groupFaders.size(), 3u);
    EXPECT_EQ(recordOf(2).level, GetParam().grandchildLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SpaceMasterOrderTest,
    ::testing::Values(
        MadeOrderCase{{{0, 0x45e}, {1, 0xe9a8}, {2, 0xd764}}, 0x35a},
        MadeOrderCase{{{0, 0x45e}, {2, 0xd764}, {1, 0xe9a8}}, 0x35b},
        MadeOrderCase{{{2, 0xd764}, {0, 0x45e}, {1, 0xe9a8}}, 0x35b},
        // Dropped at full and made again: it comes last.
        MadeOrderCase{{{0, 0x45e}, {1, 0xe9a8}, {2, 0xd764}, {0, 0x10000}, {0, 0x45e}}, 0x35b}));

struct ReachCase
{
    SpaceType childType;
    std::int32_t childLevel;
};

class SpaceMasterReachTest : public SpaceMastersTest,
                             public ::testing::WithParamInterface<ReachCase>
{
};

// A parent's master reaches a Dependent child and its Dependent grandchild; an Independent or
// Independent Except Off child keeps its level, and so does the grandchild below it.
TEST_P(SpaceMasterReachTest, ParentMasterReachesDependentDescendants)
{
    const ReachCase c = GetParam();
    build(c.childType);
    setMaster(0, half);
    const std::size_t reached = c.childLevel == half ? 1u : 0u;
    for (std::uint32_t space : {1u, 2u}) {
        SCOPED_TRACE(space);
        EXPECT_EQ(recordOf(space).level, c.childLevel);
        EXPECT_EQ(recordOf(space).groupFaders.size(), reached);
        EXPECT_EQ(mastersOn(elements[space]), reached);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, SpaceMasterReachTest,
                         ::testing::Values(ReachCase{SpaceType::Dependent, half},
                                           ReachCase{SpaceType::Independent, 0x10000},
                                           ReachCase{SpaceType::IndependentExceptOff, 0x10000}));

// A change that leaves the product as it was records no state change, while the space's
// integration endpoints hear of every change.
TEST_F(SpaceMastersTest, UnchangedProductPostsNothing)
{
    build();
    setMaster(0, half);
    spaces->postChanges();
    events.take();
    calls.clear();
    spaces->setIntensityMastersChanged(spaceSet({0}));
    spaces->postChanges();
    EXPECT_TRUE(events.take().states.empty());
    EXPECT_EQ(calls, (CallLog{"master 0"}));
    // Spaces without a record or beyond the engine change nothing and reach no endpoint.
    calls.clear();
    boost::dynamic_bitset<std::uint64_t> others(64);
    others.set(5);
    others.set(40);
    spaces->setIntensityMastersChanged(others);
    EXPECT_TRUE(calls.empty());
}

// A master of a space without a record attaches to nothing; one of a space with a record is
// handed the mask's elements and then the DALI elements, each in ascending order.
TEST_F(SpaceMastersTest, AttachCallbackVisitsTheSpacesElements)
{
    build();
    GroupFader fader;
    std::vector<std::uint32_t> visited;
    const auto visit = [&visited](std::uint32_t elementId) { visited.push_back(elementId); };
    for (std::uint8_t space : {5, 29, 30, 200}) {
        spaces->initialiseGroupFader(space, fader, visit);
        spaces->cleanupGroupFader(space, fader, visit);
    }
    EXPECT_TRUE(visited.empty());
    spaces->initialiseGroupFader(1, fader, visit);
    EXPECT_EQ(visited, (std::vector<std::uint32_t>{elements[1], elements[2]}));
    visited.clear();
    spaces->cleanupGroupFader(1, fader, visit);
    EXPECT_EQ(visited, (std::vector<std::uint32_t>{elements[1], elements[2]}));
    visited.clear();
    spaces->initialiseGroupFader(0, fader, visit);
    std::vector<std::uint32_t> all{elements[0], elements[1], elements[2]};
    std::sort(all.begin(), all.end());
    all.push_back(daliElement);
    EXPECT_EQ(visited, all);
    spaces->cleanupGroupFader(0, fader, visit);
    for (std::uint32_t space : {0u, 1u, 2u})
        EXPECT_TRUE(recordOf(space).groupFaders.empty());
}

// A master that settles at full leaves every space it reached, whose level returns to full;
// dropping all faders empties the spaces' masters and leaves their percentages.
TEST_F(SpaceMastersTest, MastersLeaveAtFullAndWhenCleared)
{
    build();
    setMaster(0, half);
    setMaster(0, 0x10000);
    for (std::uint32_t space : {0u, 1u, 2u}) {
        SCOPED_TRACE(space);
        EXPECT_TRUE(recordOf(space).groupFaders.empty());
        EXPECT_EQ(recordOf(space).level, 0x10000);
        EXPECT_EQ(spaces->getSpaceState(int(space)).levelPercent, 100);
        EXPECT_EQ(mastersOn(elements[space]), 0u);
    }

    setMaster(1, half);
    engine.clearGroupFaders();
    for (std::uint32_t space : {1u, 2u}) {
        SCOPED_TRACE(space);
        EXPECT_TRUE(recordOf(space).groupFaders.empty());
        EXPECT_EQ(recordOf(space).level, 0x10000);
        EXPECT_EQ(spaces->getSpaceState(int(space)).levelPercent, 50);
    }
}

} // namespace
