#include "operations/group_deletion.h"

#include "operations_project.h"

#include "model/trigger_action.h"

namespace {

using namespace OperationsTest;
using PendaxOperations::DeletedGroup;

class GroupDeletionTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        addBuiltInGroups();
    }

    std::map<Archive::ObjectId, std::vector<FixOrGroupKey>> snapshotGroups()
    {
        std::map<Archive::ObjectId, std::vector<FixOrGroupKey>> members;
        auto groups = Archive::ObjectIterator<Group>::withPendingEdits();
        while (groups.next())
            members[groups.id()] = groups.get()->members();
        return members;
    }

    std::vector<DeletedGroup> prepare(const std::set<std::uint32_t>& ids)
    {
        std::vector<DeletedGroup> records;
        PendaxOperations::prepareGroupDeletion(ids, records);
        return records;
    }

    // An ordinary group in group 0 with the number, holding the members.
    Archive::ObjectId userGroup(std::uint32_t number, std::initializer_list<FixOrGroupKey> members)
    {
        const Archive::ObjectId id = addGroup(members, Group::Ordinary, number);
        addMember(0, FixOrGroupKey::group(id));
        return id;
    }

    Archive::ObjectId addAction(std::uint32_t group)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto action = Archive::ObjectPtr<TriggerAction>::create();
            action->data().setType(ACTION_DECREASE_INTENSITY);
            action->data().targetKind = 3;
            action->data().target = group;
            Archive::addObject(18, id, action);
            UsageTracker::addReference(5, group, 18, id);
        });
        return id;
    }
};

TEST_F(GroupDeletionTest, ContainerRule)
{
    const Archive::ObjectId ordinary = userGroup(3, {});
    const Archive::ObjectId model = addGroup({}, Group::FixtureModel);
    addMember(1, FixOrGroupKey::group(model));
    const Archive::ObjectId space = addGroup({}, Group::Space);
    // A built-in id whose group is a space group.
    edit([] { Archive::editObject<Group>(2)->setSpaceId(4); });
    const std::map<std::uint32_t, std::uint32_t> expected{
        {0, 1},      {1, 1},        {2, 0},     {0xFFFD, 1}, {0xFFFE, 1},
        {0xFFFF, 1}, {ordinary, 0}, {model, 1}, {space, 0},  {1500, 0}};
    for (const auto& entry : expected) {
        const auto records = prepare({entry.first});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].groupId, entry.first);
        EXPECT_EQ(records[0].containers.count(entry.second), 1u) << entry.first;
        EXPECT_EQ(records[0].containers.at(entry.second), -1);
        EXPECT_FALSE(records[0].group);
        EXPECT_TRUE(records[0].actionTargets.empty());
    }
}

TEST_F(GroupDeletionTest, PrepareListsEveryHolderInIdOrder)
{
    const Archive::ObjectId child = userGroup(3, {});
    const Archive::ObjectId holderA = userGroup(4, {FixOrGroupKey::group(child)});
    const Archive::ObjectId holderB = userGroup(5, {FixOrGroupKey::group(child)});
    const Archive::ObjectId second = userGroup(6, {});
    std::vector<DeletedGroup> records(5);
    PendaxOperations::prepareGroupDeletion({second, child}, records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].groupId, child);
    EXPECT_EQ(records[0].containers,
              (std::map<std::uint32_t, std::int32_t>{{0, -1}, {holderA, -1}, {holderB, -1}}));
    EXPECT_EQ(records[1].groupId, second);
}

TEST_F(GroupDeletionTest, EmptySetChangesNothing)
{
    userGroup(3, {});
    std::vector<DeletedGroup> records(2);
    PendaxOperations::prepareGroupDeletion({}, records);
    EXPECT_TRUE(records.empty());
    const auto before = snapshotGroups();
    const UsageSnapshot usage = snapshotUsage();
    TimelineCleanUpRecord cleanUp;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    EXPECT_TRUE(ops.empty());
    EXPECT_TRUE(cleanUp.empty());
    EXPECT_EQ(snapshotGroups(), before);
    EXPECT_EQ(snapshotUsage(), usage);
}

TEST_F(GroupDeletionTest, TwoGroupsOfOneContainerComeBackInOrder)
{
    const Archive::ObjectId a = userGroup(3, {});
    const Archive::ObjectId b = userGroup(4, {});
    const Archive::ObjectId c = userGroup(5, {});
    const Archive::ObjectId d = userGroup(6, {});
    const Archive::ObjectId holder =
        userGroup(7, {FixOrGroupKey::group(a), FixOrGroupKey::group(b), FixOrGroupKey::group(c),
                      FixOrGroupKey::group(d)});
    rebuildUsage();
    const auto before = snapshotGroups();
    const UsageSnapshot usageBefore = snapshotUsage();
    auto records = prepare({b, d});
    TimelineCleanUpRecord cleanUp;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    EXPECT_EQ(membersOf(holder),
              (std::vector<FixOrGroupKey>{FixOrGroupKey::group(a), FixOrGroupKey::group(c)}));
    EXPECT_EQ(records[0].containers, (std::map<std::uint32_t, std::int32_t>{{0, 1}, {holder, 1}}));
    EXPECT_EQ(records[1].containers, (std::map<std::uint32_t, std::int32_t>{{0, 2}, {holder, 2}}));
    EXPECT_TRUE(records[0].group);
    EXPECT_TRUE(UsageTracker::isIdFree(5, 4));
    EXPECT_TRUE(UsageTracker::isIdFree(5, 6));
    // The records match what an activation builds from the changed project.
    const UsageSnapshot deleted = snapshotUsage();
    rebuildUsage();
    EXPECT_EQ(snapshotUsage(), deleted);

    edit([&] { PendaxOperations::restoreGroups(records, &cleanUp, ops); });
    EXPECT_FALSE(records[0].group);
    EXPECT_EQ(snapshotGroups(), before);
    EXPECT_EQ(snapshotUsage(), usageBefore);
    // The same records delete again.
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    EXPECT_EQ(snapshotUsage(), deleted);
}

TEST_F(GroupDeletionTest, ContainerZeroTakesNoPartInTheCollection)
{
    const Archive::ObjectId doomed = userGroup(3, {});
    const Archive::ObjectId holder = userGroup(4, {FixOrGroupKey::group(doomed)});
    const Archive::ObjectId top = userGroup(5, {FixOrGroupKey::group(holder)});
    rebuildUsage();
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(0)}), 0, 100);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(top)}), 200, 300);
    auto records = prepare({doomed});
    TimelineCleanUpRecord cleanUp;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    EXPECT_EQ(codesOf(ops.at(timeline)),
              (std::set<std::uint32_t>{timeCode(2, 200), timeCode(2, 300)}));
    EXPECT_EQ(membersOf(0), (std::vector<FixOrGroupKey>{FixOrGroupKey::group(holder),
                                                        FixOrGroupKey::group(top)}));
    TimelineBuilder::OperationsMap restoreOps;
    edit([&] { PendaxOperations::restoreGroups(records, &cleanUp, restoreOps); });
    EXPECT_EQ(codesOf(restoreOps.at(timeline)),
              (std::set<std::uint32_t>{timeCode(2, 200), timeCode(2, 300)}));
}

TEST_F(GroupDeletionTest, DefaultGroupDropsItsModelEntryAndLeavesThePool)
{
    const FixtureModelKey key(1, 2, 3);
    addModel(key, QStringLiteral("Par"));
    Archive::ObjectId model = Archive::INVALID_OBJECT;
    edit([&] {
        auto group = Archive::ObjectPtr<Group>::create(Group::FixtureModel);
        group->setFixtureModelKey(key);
        group->setUserId(UserObjectId(0, QStringLiteral("All Par")));
        Archive::addObject(5, model, group);
        Archive::editObject<Group>(1)->insertMember(FixOrGroupKey::group(model), -1);
    });
    const Archive::ObjectId numbered = userGroup(9, {});
    rebuildUsage();
    ASSERT_EQ(UsageTracker::findModelGroup(key), model);
    const UsageSnapshot usageBefore = snapshotUsage();
    auto records = prepare({model, numbered});
    EXPECT_EQ(records[0].containers.count(1), 1u);
    TimelineCleanUpRecord cleanUp;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    EXPECT_EQ(UsageTracker::findModelGroup(key), Archive::INVALID_OBJECT);
    EXPECT_TRUE(membersOf(1).empty());
    // Only the numbered group gave its number back.
    bitvector freed = usageBefore.freeGroupNumbers;
    freed.set(9);
    EXPECT_EQ(snapshotUsage().freeGroupNumbers, freed);
    edit([&] { PendaxOperations::restoreGroups(records, &cleanUp, ops); });
    EXPECT_EQ(UsageTracker::findModelGroup(key), model);
    EXPECT_EQ(snapshotUsage(), usageBefore);
}

TEST_F(GroupDeletionTest, UnnumberedGroupLeavesThePoolAlone)
{
    const Archive::ObjectId unnumbered = userGroup(0, {});
    rebuildUsage();
    const UsageSnapshot usageBefore = snapshotUsage();
    auto records = prepare({unnumbered});
    TimelineCleanUpRecord cleanUp;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    // Number 0 means none: it is never given back to the pool.
    EXPECT_EQ(snapshotUsage().freeGroupNumbers, usageBefore.freeGroupNumbers);
    EXPECT_FALSE(UsageTracker::isIdFree(5, 0));
    edit([&] { PendaxOperations::restoreGroups(records, &cleanUp, ops); });
    EXPECT_EQ(snapshotUsage(), usageBefore);
}

TEST_F(GroupDeletionTest, ActionsAndTimelinesFollowTheGroup)
{
    const Archive::ObjectId doomed = userGroup(3, {FixOrGroupKey::fixture(4)});
    const Archive::ObjectId child = userGroup(4, {});
    addMember(doomed, FixOrGroupKey::group(child));
    rebuildUsage();
    const Archive::ObjectId action = addAction(doomed);
    const Archive::ObjectId timeline = addTimeline();
    const std::uint32_t alone =
        addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(doomed)}), 0, 100);
    const std::uint32_t shared = addElement(
        timeline, elementOn(plainType, {FixOrGroupKey::group(doomed), FixOrGroupKey::group(child)}),
        200, 300);
    const auto before = snapshotGroups();
    const UsageSnapshot usageBefore = snapshotUsage();

    auto records = prepare({doomed});
    TimelineCleanUpRecord cleanUp;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    const auto stored = Archive::ConstObjectPtr<Timeline>::find(timeline);
    EXPECT_FALSE(stored->elementExists(alone));
    EXPECT_EQ(stored->getElement(shared).linkedRows,
              (std::set<FixOrGroupKey>{FixOrGroupKey::group(child)}));
    EXPECT_EQ(Archive::ConstObjectPtr<TriggerAction>::find(action)->data().target,
              Archive::INVALID_OBJECT);
    EXPECT_EQ(records[0].actionTargets, (PendaxOperations::ActionGroupTargets{{action, doomed}}));
    EXPECT_TRUE(UsageTracker::getReferences(5, child, 5).empty());

    // The records match what an activation builds from the changed project.
    const UsageSnapshot deleted = snapshotUsage();
    rebuildUsage();
    EXPECT_EQ(snapshotUsage(), deleted);

    // Without the clean-up record the timelines stay as they are.
    auto withoutTimelines = records;
    TimelineBuilder::OperationsMap restoreOps;
    edit([&] { PendaxOperations::restoreGroups(records, &cleanUp, restoreOps); });
    EXPECT_EQ(Archive::ConstObjectPtr<TriggerAction>::find(action)->data().target, doomed);
    EXPECT_EQ(snapshotGroups(), before);
    EXPECT_EQ(snapshotUsage(), usageBefore);
    EXPECT_TRUE(Archive::ConstObjectPtr<Timeline>::find(timeline)->elementExists(alone));
    EXPECT_EQ(withoutTimelines[0].actionTargets.size(), 1u);
}

TEST_F(GroupDeletionTest, RestoreWithoutCleanUpLeavesTimelines)
{
    const Archive::ObjectId doomed = userGroup(3, {});
    rebuildUsage();
    const Archive::ObjectId timeline = addTimeline();
    const std::uint32_t alone =
        addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(doomed)}), 0, 100);
    auto records = prepare({doomed});
    TimelineCleanUpRecord cleanUp;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    edit([&] { PendaxOperations::restoreGroups(records, nullptr, ops); });
    EXPECT_TRUE(Archive::ConstObjectPtr<Group>::find(doomed));
    EXPECT_FALSE(Archive::ConstObjectPtr<Timeline>::find(timeline)->elementExists(alone));
}

TEST_F(GroupDeletionTest, ContainerThatLostTheMemberAppendsOnRestore)
{
    const Archive::ObjectId doomed = userGroup(3, {});
    const Archive::ObjectId other = userGroup(4, {});
    rebuildUsage();
    auto records = prepare({doomed});
    records[0].containers[other] = -1; // a container that does not hold it
    TimelineCleanUpRecord cleanUp;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::deleteGroups(records, cleanUp, ops); });
    EXPECT_EQ(records[0].containers.at(other), -1);
    edit([&] { PendaxOperations::restoreGroups(records, &cleanUp, ops); });
    EXPECT_EQ(membersOf(other), (std::vector<FixOrGroupKey>{FixOrGroupKey::group(doomed)}));
}

} // namespace
