// User numbers through the tracker: the pool of every kind, claims and releases, refused numbers,
// per-parent pools and the number maps of fixtures, scenes and stations.
#include "usage_tracker_fixture.h"

#include <gtest/gtest.h>

namespace {

using UsageTest::TrackerDatabaseTest;
constexpr Archive::ObjectId none = Archive::INVALID_OBJECT;

struct PoolKind
{
    Archive::ArrayId kind;
    Archive::ObjectId parent; // none for kinds with one pool
    std::uint32_t size;
    bool createdOnDemand;
};

class PoolKindTest : public TrackerDatabaseTest, public ::testing::WithParamInterface<PoolKind>
{
};

// Every kind with a pool: a fresh pool peeks 1; claims give 1, 2, 3; a released number is
// reused only when the search comes round again.
TEST_P(PoolKindTest, FreshPoolClaimsAndReleases)
{
    const PoolKind& c = GetParam();
    if (c.parent != none)
        EXPECT_EQ(UsageTracker::peekNextFreeId(c.kind, c.parent), 0u);
    edit([&] {
        EXPECT_EQ(UsageTracker::claimNextId(c.kind, c.parent), 1u);
        EXPECT_EQ(UsageTracker::claimNextId(c.kind, c.parent), 2u);
        EXPECT_EQ(UsageTracker::claimNextId(c.kind, c.parent), 3u);
        UsageTracker::releaseId(c.kind, 2, c.parent);
        EXPECT_TRUE(UsageTracker::isIdFree(c.kind, 2, c.parent));
        EXPECT_EQ(UsageTracker::peekNextFreeId(c.kind, c.parent), 4u);
        EXPECT_EQ(UsageTracker::claimNextId(c.kind, c.parent), 4u);
    });
    EXPECT_FALSE(UsageTracker::isIdFree(c.kind, 1, c.parent));
    EXPECT_TRUE(UsageTracker::isIdFree(c.kind, c.size - 1, c.parent));
    EXPECT_FALSE(UsageTracker::isIdFree(c.kind, c.size, c.parent));
    EXPECT_EQ(UsageTracker::nextFreeId(c.kind, c.size - 1, true, c.parent), 2);
    EXPECT_EQ(UsageTracker::nextFreeId(c.kind, 1, false, c.parent), c.size - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PoolKindTest,
    ::testing::Values(PoolKind{2, none, 100000, false}, PoolKind{5, none, 100000, false},
                      PoolKind{6, none, 100000, false}, PoolKind{14, none, 100000, false},
                      PoolKind{16, none, 100000, false}, PoolKind{19, none, 100000, false},
                      PoolKind{21, none, 100000, false}, PoolKind{24, 3, 100000, true},
                      PoolKind{25, 3, 100000, true}, PoolKind{36, 9, 100000, true},
                      PoolKind{43, 9, 100000, true}, PoolKind{44, 2, 100000, true},
                      PoolKind{46, none, 100000, false}, PoolKind{47, 12, 100000, true},
                      PoolKind{48, none, 100000, false}, PoolKind{50, none, 201, false},
                      PoolKind{54, none, 100000, false}, PoolKind{98, 1, 100000, true}),
    [](const ::testing::TestParamInfo<PoolKind>& info) {
        return "kind" + std::to_string(info.param.kind);
    });

// Spaces are read committed: a claim shows in the reading lookup after the commit only.
TEST_F(TrackerDatabaseTest, SpacePoolIsReadCommitted)
{
    Archive::EditTransaction transaction(dbId);
    EXPECT_EQ(UsageTracker::claimNextId(45), 1u);
    EXPECT_TRUE(UsageTracker::isIdFree(45, 1));
    transaction.commit();
    EXPECT_FALSE(UsageTracker::isIdFree(45, 1));
}

TEST_F(TrackerDatabaseTest, OtherKindsHaveNoPool)
{
    for (Archive::ArrayId kind : {0u, 1u, 3u, 4u, 7u, 8u, 30u, 37u, 99u}) {
        EXPECT_FALSE(UsageTracker::isIdFree(kind, 1)) << kind;
        EXPECT_EQ(UsageTracker::peekNextFreeId(kind), 0u) << kind;
        EXPECT_EQ(UsageTracker::nextFreeId(kind, 0, true), 0) << kind;
        edit([&] { EXPECT_EQ(UsageTracker::claimNextId(kind), 0u) << kind; });
    }
    // A per-parent kind without its parent's entry.
    EXPECT_FALSE(UsageTracker::isIdFree(47, 1, 5));
    EXPECT_EQ(UsageTracker::nextFreeId(47, 0, true, 5), 0);
}

TEST_F(TrackerDatabaseTest, ClaimingTheTopWrapsToTheLowestFree)
{
    edit([] {
        for (std::uint32_t n = 1; n <= 3; ++n)
            UsageTracker::claimNextId(5);
        UsageTracker::releaseId(5, 2);
        UsageTracker::claimId(5, 99999, true);
        EXPECT_EQ(currentUsageRecord<GroupUsage>(GroupUsage::recordId)->userNumbers.searchHint(),
                  0u);
        EXPECT_EQ(UsageTracker::claimNextId(5), 2u);
        EXPECT_EQ(UsageTracker::claimNextId(5), 4u);
    });
}

TEST_F(TrackerDatabaseTest, AfterTheLastNumberTheLowestFreeComesNext)
{
    edit([] {
        EXPECT_EQ(UsageTracker::claimNextId(14), 1u);
        EXPECT_EQ(UsageTracker::claimNextId(14), 2u);
        EXPECT_EQ(UsageTracker::claimNextId(14), 3u);
        UsageTracker::releaseId(14, 2);
        std::uint32_t last = 0;
        for (std::uint32_t n = 4; n <= 99999; ++n)
            last = UsageTracker::claimNextId(14);
        EXPECT_EQ(last, 99999u);
        EXPECT_EQ(UsageTracker::claimNextId(14), 2u);
        EXPECT_EQ(UsageTracker::claimNextId(14), 0u);
    });
    EXPECT_EQ(committed<TimelineUsage>()->userNumbers.usedCount(), 100000u);
}

TEST_F(TrackerDatabaseTest, StationsGiveOneToTwoHundredThenZero)
{
    edit([] {
        for (std::uint32_t n = 1; n <= 200; ++n)
            ASSERT_EQ(UsageTracker::claimNextId(50, 1000 + n), n);
        EXPECT_EQ(UsageTracker::claimNextId(50, 5000), 0u);
        EXPECT_EQ(UsageTracker::nextFreeId(50, 1, true), 0);
        EXPECT_EQ(UsageTracker::peekNextFreeId(50), 0u);
        UsageTracker::releaseId(50, 7, 1007);
        EXPECT_EQ(UsageTracker::nextFreeId(50, 1, false), 7);
    });
}

TEST_F(TrackerDatabaseTest, BackwardFromOneContinuesAtTheTop)
{
    EXPECT_EQ(UsageTracker::nextFreeId(2, 1, false), 99999);
    EXPECT_EQ(UsageTracker::nextFreeId(50, 1, false), 200);
    EXPECT_EQ(UsageTracker::nextFreeId(2, 99999, true), 1);
    EXPECT_EQ(UsageTracker::nextFreeId(2, 150000, true), 1);
    EXPECT_EQ(UsageTracker::nextFreeId(50, 200, true), 1);
}

TEST_F(TrackerDatabaseTest, ClaimIdCountsAndMovesTheHintOnlyWhenAsked)
{
    edit([] {
        UsageTracker::claimId(6, 10, false);
        UsageTracker::claimId(6, 10, false);
    });
    const auto record = committed<StaticSceneUsage>();
    EXPECT_EQ(record->userNumbers.usedCount(), 3u);
    EXPECT_EQ(record->userNumbers.searchHint(), 0u);
    edit([] {
        UsageTracker::releaseId(6, 11);
        UsageTracker::claimId(6, 20, true);
    });
    EXPECT_EQ(committed<StaticSceneUsage>()->userNumbers.usedCount(), 4u);
    EXPECT_EQ(committed<StaticSceneUsage>()->userNumbers.searchHint(), 20u);
}

// Numbers from project files: 0 and numbers past the pool leave the pool alone.
TEST_F(TrackerDatabaseTest, OutOfRangeNumbersAreIgnored)
{
    const FreeUserNumbers before = committed<TimelineUsage>()->userNumbers;
    edit([] {
        for (std::uint32_t n : {0u, 100000u, 100001u, 0xFFFFFFFFu}) {
            UsageTracker::claimId(14, n, true);
            UsageTracker::releaseId(14, n);
        }
    });
    EXPECT_EQ(committed<TimelineUsage>()->userNumbers, before);
    EXPECT_FALSE(UsageTracker::isIdFree(14, 0));
}

TEST_F(TrackerDatabaseTest, ModuleAndBusPoolsAreNeverCreatedHere)
{
    edit([] {
        EXPECT_EQ(UsageTracker::claimNextId(41, 3), 0u);
        UsageTracker::claimId(41, 5, true, 3);
        UsageTracker::releaseId(41, 5, 3);
        EXPECT_EQ(UsageTracker::claimNextId(57, 2), 0u);
        UsageTracker::claimId(57, 5, true, 2);
    });
    EXPECT_TRUE(committed<IoMInstanceUsage>()->instanceNumbers.empty());
    EXPECT_TRUE(committed<ControllerUsage>()->passThroughBusNumbers.empty());

    // Pools that their module or controller brought are used.
    edit([] {
        editUsageRecord<IoMInstanceUsage>(IoMInstanceUsage::recordId)
            ->instanceNumbers.emplace(3, FreeUserNumbers(moduleInstanceNumberPoolSize));
        EXPECT_EQ(UsageTracker::claimNextId(41, 3), 1u);
    });
    EXPECT_TRUE(UsageTracker::isIdFree(41, 256, 3));
    EXPECT_FALSE(UsageTracker::isIdFree(41, 257, 3));
}

TEST_F(TrackerDatabaseTest, PerParentPoolsAreIndependent)
{
    edit([] {
        EXPECT_EQ(UsageTracker::claimNextId(47, 1), 1u);
        EXPECT_EQ(UsageTracker::claimNextId(47, 2), 1u);
        EXPECT_EQ(UsageTracker::claimNextId(47, 1), 2u);
    });
    const auto& pools = committed<TagUsage>()->tagNumbers;
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools.at(1).usedCount(), 3u);
    EXPECT_EQ(pools.at(2).usedCount(), 2u);
    EXPECT_EQ(pools.at(1).size(), 100000u);
}

TEST_F(TrackerDatabaseTest, AbortedClaimsAreGone)
{
    {
        Archive::EditTransaction transaction(dbId);
        UsageTracker::claimNextId(16);
        UsageTracker::claimNextId(47, 4);
        transaction.abort();
    }
    EXPECT_TRUE(UsageTracker::isIdFree(16, 1));
    EXPECT_TRUE(committed<TagUsage>()->tagNumbers.empty());
}

// Number maps: fixtures numbered 3, 7 and 12.
class NumberMapTest : public TrackerDatabaseTest
{
protected:
    void SetUp() override
    {
        TrackerDatabaseTest::SetUp();
        edit([] {
            UsageTracker::claimId(2, 7, true, 101);
            UsageTracker::claimId(2, 12, true, 102);
            UsageTracker::claimId(2, 3, true, 100);
        });
    }
};

TEST_F(NumberMapTest, StepsInNumberOrderWrapping)
{
    EXPECT_EQ(UsageTracker::nextObjectByNumber(2, 100), 101u);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(2, 101), 102u);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(2, 102), 100u);
    EXPECT_EQ(UsageTracker::previousObjectByNumber(2, 100), 102u);
    EXPECT_EQ(UsageTracker::previousObjectByNumber(2, 101), 100u);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(2, none), 100u);
    EXPECT_EQ(UsageTracker::previousObjectByNumber(2, none), 102u);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(2, 555), none);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(48, none), none);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(5, 100), none);
}

TEST_F(NumberMapTest, FindsBothWays)
{
    EXPECT_EQ(UsageTracker::findFixtureByNumber(12), 102u);
    EXPECT_EQ(UsageTracker::getFixtureNumber(101), 7u);
    EXPECT_EQ(UsageTracker::findFixtureByNumber(4), none);
    EXPECT_EQ(UsageTracker::getFixtureNumber(999), none);
}

TEST_F(NumberMapTest, PairsRepeatingEitherSideAreRefused)
{
    edit([] {
        UsageTracker::registerNumberOwner(2, 101, 40);
        UsageTracker::registerNumberOwner(2, 200, 12);
        UsageTracker::registerNumberOwner(2, 201, 41);
        UsageTracker::registerNumberOwner(5, 300, 42);
    });
    const IdBimap& owners = committed<FixtureUsage>()->numberOwners;
    EXPECT_EQ(owners.size(), 4u);
    EXPECT_EQ(owners.secondOf(101), 7u);
    EXPECT_EQ(owners.idOf(12), 102u);
    EXPECT_EQ(owners.secondOf(201), 41u);
}

TEST_F(NumberMapTest, ReleaseErasesTheObjectsPair)
{
    edit([] {
        UsageTracker::releaseId(2, 7, 101);
        UsageTracker::forgetFixtureNumber(102);
        UsageTracker::forgetFixtureNumber(555);
    });
    EXPECT_EQ(UsageTracker::getFixtureNumber(101), none);
    EXPECT_EQ(UsageTracker::getFixtureNumber(102), none);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(2, 100), 100u);
    EXPECT_TRUE(UsageTracker::isIdFree(2, 7));
    EXPECT_FALSE(UsageTracker::isIdFree(2, 12));
}

TEST_F(TrackerDatabaseTest, FullPoolStillRecordsThePair)
{
    edit([] {
        for (std::uint32_t n = 1; n <= 200; ++n)
            UsageTracker::claimNextId(50, n);
        EXPECT_EQ(UsageTracker::claimNextId(50, 900), 0u);
    });
    const IdBimap& owners = committed<StationUsage>()->numberOwners;
    EXPECT_EQ(owners.secondOf(900), 0u);
    EXPECT_EQ(owners.idOf(0), 900u);
    edit([] { UsageTracker::forgetStationNumber(900); });
    EXPECT_EQ(committed<StationUsage>()->numberOwners.secondOf(900), none);
}

TEST_F(TrackerDatabaseTest, SceneNumbersHaveTheirMap)
{
    edit([] {
        EXPECT_EQ(UsageTracker::claimNextId(48, 20), 1u);
        EXPECT_EQ(UsageTracker::claimNextId(48, 10), 2u);
    });
    EXPECT_EQ(UsageTracker::nextObjectByNumber(48, 20), 10u);
    EXPECT_EQ(UsageTracker::previousObjectByNumber(48, 20), 10u);
    edit([] { UsageTracker::forgetSceneNumber(20); });
    EXPECT_EQ(committed<SceneUsage>()->numberOwners.size(), 1u);
}

} // namespace
