// References between objects: the ten tracked kinds, each in its own record, and the rules of
// adding and removing triples.
#include "usage_tracker_fixture.h"

#include <gtest/gtest.h>

namespace {

using UsageTest::TrackerDatabaseTest;

struct TrackedKind
{
    std::uint32_t kind;
    Archive::ObjectId recordId;
};

class ReferenceKindTest : public TrackerDatabaseTest,
                          public ::testing::WithParamInterface<TrackedKind>
{
protected:
    // The reference map of the record with that id, committed.
    const ReferenceMap* committedMap(Archive::ObjectId recordId)
    {
        const auto object = Archive::findObject(usageRecordArrayId, recordId, dbId);
        holder = object;
        switch (recordId) {
        case GroupUsage::recordId:
            return &Archive::ConstObjectPtr<GroupUsage>(object)->references;
        case StaticSceneUsage::recordId:
            return &Archive::ConstObjectPtr<StaticSceneUsage>(object)->references;
        case DaliInterfaceUsage::recordId:
            return &Archive::ConstObjectPtr<DaliInterfaceUsage>(object)->references;
        case TimelineUsage::recordId:
            return &Archive::ConstObjectPtr<TimelineUsage>(object)->references;
        case TriggerUsage::recordId:
            return &Archive::ConstObjectPtr<TriggerUsage>(object)->references;
        case TriggerScriptUsage::recordId:
            return &Archive::ConstObjectPtr<TriggerScriptUsage>(object)->references;
        case FixtureModelUsage::recordId:
            return &Archive::ConstObjectPtr<FixtureModelUsage>(object)->references;
        case IoModuleUsage::recordId:
            return &Archive::ConstObjectPtr<IoModuleUsage>(object)->references;
        case IoMInstanceUsage::recordId:
            return &Archive::ConstObjectPtr<IoMInstanceUsage>(object)->references;
        case PlaybackGroupUsage::recordId:
            return &Archive::ConstObjectPtr<PlaybackGroupUsage>(object)->references;
        default:
            return nullptr;
        }
    }

    Archive::ConstObjectPtr<Archive::ObjectBase> holder;
};

TEST_P(ReferenceKindTest, KeptInItsOwnRecord)
{
    const TrackedKind& c = GetParam();
    edit([&] { UsageTracker::addReference(c.kind, 8, 18, 40); });
    EXPECT_TRUE(UsageTracker::isReferenced(c.kind, 8));
    EXPECT_EQ(UsageTracker::getReferences(c.kind, 8, 18), (std::set<std::uint32_t>{40}));
    const ReferenceMap* map = committedMap(c.recordId);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(map->at(ReferenceKey{8, 18}), (std::set<std::uint32_t>{40}));
    // No other tracked record holds it.
    for (const TrackedKind& other :
         {TrackedKind{5, 9}, TrackedKind{6, 20}, TrackedKind{12, 2}, TrackedKind{14, 22},
          TrackedKind{16, 23}, TrackedKind{29, 24}, TrackedKind{34, 6}, TrackedKind{40, 13},
          TrackedKind{41, 12}, TrackedKind{54, 35}}) {
        if (other.kind != c.kind) {
            EXPECT_TRUE(committedMap(other.recordId)->empty()) << other.kind;
            EXPECT_FALSE(UsageTracker::isReferenced(other.kind, 8)) << other.kind;
        }
    }
    edit([&] { UsageTracker::removeReference(c.kind, 8, 18, 40); });
    EXPECT_FALSE(UsageTracker::isReferenced(c.kind, 8));
    EXPECT_TRUE(committedMap(c.recordId)->empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReferenceKindTest,
                         ::testing::Values(TrackedKind{5, 9}, TrackedKind{6, 20},
                                           TrackedKind{12, 2}, TrackedKind{14, 22},
                                           TrackedKind{16, 23}, TrackedKind{29, 24},
                                           TrackedKind{34, 6}, TrackedKind{40, 13},
                                           TrackedKind{41, 12}, TrackedKind{54, 35}),
                         [](const ::testing::TestParamInfo<TrackedKind>& info) {
                             return "kind" + std::to_string(info.param.kind);
                         });

TEST_F(TrackerDatabaseTest, UntrackedKindsAreIgnored)
{
    edit([] {
        for (std::uint32_t kind : {0u, 2u, 7u, 8u, 30u, 98u})
            UsageTracker::addReference(kind, 3, 18, 1);
    });
    EXPECT_TRUE(UsageTracker::getReferences(7, 3, 18).empty());
    EXPECT_EQ(&UsageTracker::getReferences(7, 3, 18), &UsageTracker::emptyIdSet());
    EXPECT_FALSE(UsageTracker::isReferenced(7, 3));
}

TEST_F(TrackerDatabaseTest, InvalidReferencedIdIsIgnored)
{
    edit([] { UsageTracker::addReference(34, Archive::INVALID_OBJECT, 2, 7); });
    EXPECT_TRUE(committedUsageRecord<GroupUsage>(GroupUsage::recordId)->references.empty());
    EXPECT_TRUE(
        currentUsageRecord<FixtureModelUsage>(FixtureModelUsage::recordId)->references.empty());
    EXPECT_TRUE(UsageTracker::getReferences(34, Archive::INVALID_OBJECT, 2).empty());
}

TEST_F(TrackerDatabaseTest, TripleAddedTwiceIsRemovedOnce)
{
    edit([] {
        UsageTracker::addReference(34, 2, 2, 7);
        UsageTracker::addReference(34, 2, 2, 7);
    });
    EXPECT_EQ(UsageTracker::getReferences(34, 2, 2).size(), 1u);
    edit([] { UsageTracker::removeReference(34, 2, 2, 7); });
    EXPECT_FALSE(UsageTracker::isReferenced(34, 2));
    EXPECT_EQ(&UsageTracker::getReferences(34, 2, 2), &UsageTracker::emptyIdSet());
    // Removing what is not there changes nothing.
    edit([] { UsageTracker::removeReference(34, 2, 2, 7); });
    EXPECT_FALSE(UsageTracker::isReferenced(34, 2));
}

TEST_F(TrackerDatabaseTest, UserKindsUnderOneObjectAreIndependent)
{
    edit([] {
        UsageTracker::addReference(5, 4, 5, 11);
        UsageTracker::addReference(5, 4, 18, 20);
        UsageTracker::addReference(5, 4, 18, 21);
        UsageTracker::addReference(5, 3, 5, 12);
        UsageTracker::addReference(5, 5, 5, 12);
    });
    edit([] { UsageTracker::removeReference(5, 4, 5, 11); });
    EXPECT_TRUE(UsageTracker::isReferenced(5, 4));
    EXPECT_TRUE(UsageTracker::getReferences(5, 4, 5).empty());
    EXPECT_EQ(UsageTracker::getReferences(5, 4, 18), (std::set<std::uint32_t>{20, 21}));
    edit([] {
        UsageTracker::removeReference(5, 4, 18, 20);
        UsageTracker::removeReference(5, 4, 18, 21);
    });
    // Its neighbours' keys do not count for it.
    EXPECT_FALSE(UsageTracker::isReferenced(5, 4));
    EXPECT_TRUE(UsageTracker::isReferenced(5, 3));
    EXPECT_TRUE(UsageTracker::isReferenced(5, 5));
}

TEST_F(TrackerDatabaseTest, ReferencesSeePendingEditsAndAbortDropsThem)
{
    {
        Archive::EditTransaction transaction(dbId);
        UsageTracker::addReference(40, 1, 41, 9);
        EXPECT_TRUE(UsageTracker::isReferenced(40, 1));
        transaction.abort();
    }
    EXPECT_FALSE(UsageTracker::isReferenced(40, 1));
}

TEST(PixtureKey, IndexHighContainerLow)
{
    EXPECT_EQ(pixtureKey(300, 3), 0x3FFu);
    EXPECT_EQ(pixtureKey(2, 5), 0x502u);
    EXPECT_EQ(pixtureKey(254, 0), 0xFEu);
    EXPECT_EQ(pixtureKey(255, 1), 0x1FFu);
    EXPECT_EQ(pixtureKey(7, 0xFFFFFE), 0xFFFFFE07u);
    EXPECT_EQ(pixtureKey(7, 0xFFFFFF), 0xFFFFFF07u);
    EXPECT_EQ(pixtureKey(7, 0x12345678), 0xFFFFFF07u);
}

TEST_F(TrackerDatabaseTest, PixturesReferToTheirModel)
{
    edit([] { UsageTracker::addReference(34, 6, pixtureKind, pixtureKey(300, 3)); });
    EXPECT_EQ(UsageTracker::getReferences(34, 6, 98), (std::set<std::uint32_t>{0x3FF}));
}

} // namespace
