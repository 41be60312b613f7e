#include "operations/group_member_removal.h"

#include "operations_project.h"

namespace {

using namespace OperationsTest;
using PendaxOperations::GroupMemberPosition;
using PendaxOperations::GroupMemberRemovals;

class GroupMemberRemovalTest : public ProjectTest
{
protected:
    std::map<Archive::ObjectId, std::vector<FixOrGroupKey>> snapshotGroups()
    {
        std::map<Archive::ObjectId, std::vector<FixOrGroupKey>> members;
        auto groups = Archive::ObjectIterator<Group>::withPendingEdits();
        while (groups.next())
            members[groups.id()] = groups.get()->members();
        return members;
    }

    const FixOrGroupKey a = FixOrGroupKey::fixture(10);
    const FixOrGroupKey b = FixOrGroupKey::element(10, 20);
    const FixOrGroupKey c = FixOrGroupKey::fixture(11);
};

TEST_F(GroupMemberRemovalTest, EmptyMaskGivesAnEmptyMaskAndNoOperations)
{
    const bitvector expanded = expandGroupMaskToAncestors(bitvector(1867));
    EXPECT_EQ(expanded.size(), 1867u);
    EXPECT_TRUE(expanded.none());
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::collectGroupTimelineOperations(expanded, ops); });
    EXPECT_TRUE(ops.empty());
}

TEST_F(GroupMemberRemovalTest, ExpansionReachesEveryAncestorAndEndsOnCycles)
{
    const Archive::ObjectId leaf = addGroup({});
    const Archive::ObjectId middle = addGroup({FixOrGroupKey::group(leaf)});
    const Archive::ObjectId top = addGroup({FixOrGroupKey::group(middle)});
    const Archive::ObjectId side = addGroup({FixOrGroupKey::group(leaf)});
    const Archive::ObjectId unrelated = addGroup({});
    addMember(leaf, FixOrGroupKey::group(top)); // closes a cycle
    bitvector mask(1867);
    mask.set(leaf);
    const bitvector expanded = expandGroupMaskToAncestors(mask);
    bitvector expected(1867);
    for (const Archive::ObjectId id : {leaf, middle, top, side})
        expected.set(id);
    EXPECT_EQ(expanded, expected);
    EXPECT_FALSE(expanded.test(unrelated));
}

TEST_F(GroupMemberRemovalTest, ExpansionOfADamagedIdGrowsTheMask)
{
    bitvector mask(3000);
    mask.set(2500);
    const bitvector expanded = expandGroupMaskToAncestors(mask);
    EXPECT_EQ(expanded.count(), 1u);
    EXPECT_TRUE(Zelkor::testBit(expanded, 2500));
}

TEST_F(GroupMemberRemovalTest, KeyHeldTwiceLosesOneOccurrencePerRemoval)
{
    const Archive::ObjectId group = addGroup({c, a, b, a});
    GroupMemberRemovals removals;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::removeKeyFromGroups(a, removals, ops); });
    EXPECT_EQ(membersOf(group), (std::vector<FixOrGroupKey>{c, b, a}));
    EXPECT_EQ(removals, (GroupMemberRemovals{{group, {GroupMemberPosition{a, 1}}}}));
    edit([&] { PendaxOperations::removeKeyFromGroups(a, removals, ops); });
    EXPECT_EQ(membersOf(group), (std::vector<FixOrGroupKey>{c, b}));
    EXPECT_EQ(removals.at(group), (std::vector<GroupMemberPosition>{GroupMemberPosition{a, 1},
                                                                    GroupMemberPosition{a, 2}}));
    edit([&] { PendaxOperations::restoreGroupMembers(removals, ops); });
    EXPECT_EQ(membersOf(group), (std::vector<FixOrGroupKey>{c, a, b, a}));
}

TEST_F(GroupMemberRemovalTest, TwoKeysRemovedAndRestoredGiveTheOldOrder)
{
    const Archive::ObjectId first = addGroup({a, c, b});
    const Archive::ObjectId second = addGroup({b, a});
    const Archive::ObjectId untouched = addGroup({c});
    const auto before = snapshotGroups();
    const UsageSnapshot usageBefore = snapshotUsage();
    GroupMemberRemovals removals;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::removeKeysFromGroups({b, a}, removals, ops); });
    EXPECT_EQ(membersOf(first), (std::vector<FixOrGroupKey>{c}));
    EXPECT_EQ(membersOf(second), std::vector<FixOrGroupKey>());
    // Each position is taken after the earlier removals of the same group.
    EXPECT_EQ(removals, (GroupMemberRemovals{
                            {first, {GroupMemberPosition{b, 2}, GroupMemberPosition{a, 0}}},
                            {second, {GroupMemberPosition{b, 0}, GroupMemberPosition{a, 0}}}}));
    EXPECT_EQ(removals.count(untouched), 0u);
    edit([&] { PendaxOperations::restoreGroupMembers(removals, ops); });
    EXPECT_EQ(snapshotGroups(), before);
    EXPECT_EQ(snapshotUsage(), usageBefore);
}

TEST_F(GroupMemberRemovalTest, SeparateRemovalsRestoreTheOldOrderToo)
{
    const Archive::ObjectId group = addGroup({b, c, a});
    const auto before = snapshotGroups();
    GroupMemberRemovals removals;
    TimelineBuilder::OperationsMap ops;
    edit([&] {
        PendaxOperations::removeKeyFromGroups(c, removals, ops);
        PendaxOperations::removeKeyFromGroups(b, removals, ops);
    });
    EXPECT_EQ(membersOf(group), (std::vector<FixOrGroupKey>{a}));
    edit([&] { PendaxOperations::restoreGroupMembers(removals, ops); });
    EXPECT_EQ(snapshotGroups(), before);
}

TEST_F(GroupMemberRemovalTest, PredicateLeavesFailingGroupsUntouched)
{
    const Archive::ObjectId ordinary = addGroup({a, b});
    const Archive::ObjectId spaceGroup = addGroup({a, b}, Group::Space);
    GroupMemberRemovals removals;
    TimelineBuilder::OperationsMap ops;
    edit([&] {
        PendaxOperations::removeKeysFromGroups(
            {a, b}, removals, ops, [](const Group& group) { return group.isSpaceGroup(); });
    });
    EXPECT_EQ(membersOf(ordinary), (std::vector<FixOrGroupKey>{a, b}));
    EXPECT_EQ(membersOf(spaceGroup), std::vector<FixOrGroupKey>());
    EXPECT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals.count(spaceGroup), 1u);
}

TEST_F(GroupMemberRemovalTest, EveryAncestorContributesItsTimelines)
{
    const Archive::ObjectId leaf = addGroup({a});
    const Archive::ObjectId middle = addGroup({FixOrGroupKey::group(leaf)});
    const Archive::ObjectId top = addGroup({FixOrGroupKey::group(middle)});
    const Archive::ObjectId other = addGroup({c});
    addMember(leaf, FixOrGroupKey::group(top)); // a cycle ends the walk too
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(top)}), 100, 200);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(leaf)}), 300, 400);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(other)}), 500, 600);
    // Elements on the removed key itself are not collected by the group walk.
    addElement(timeline, elementOn(plainType, {a}), 700, 800);
    const std::set<std::uint32_t> expected{timeCode(2, 100), timeCode(2, 200), timeCode(2, 300),
                                           timeCode(2, 400)};

    GroupMemberRemovals removals;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::removeKeyFromGroups(a, removals, ops); });
    EXPECT_EQ(codesOf(ops.at(timeline)), expected);

    TimelineBuilder::OperationsMap restoreOps;
    edit([&] { PendaxOperations::restoreGroupMembers(removals, restoreOps); });
    EXPECT_EQ(codesOf(restoreOps.at(timeline)), expected);
    EXPECT_EQ(membersOf(leaf), (std::vector<FixOrGroupKey>{a, FixOrGroupKey::group(top)}));
}

TEST_F(GroupMemberRemovalTest, AbsentKeyChangesNothing)
{
    addGroup({a});
    const auto before = snapshotGroups();
    GroupMemberRemovals removals;
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::removeKeyFromGroups(c, removals, ops); });
    EXPECT_TRUE(removals.empty());
    EXPECT_TRUE(ops.empty());
    EXPECT_EQ(snapshotGroups(), before);
    edit([&] { PendaxOperations::restoreGroupMembers(removals, ops); });
    EXPECT_TRUE(ops.empty());
}

TEST_F(GroupMemberRemovalTest, GroupTimelineOperationsOfAMask)
{
    const Archive::ObjectId g1 = addGroup({});
    const Archive::ObjectId g2 = addGroup({});
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(g1)}), 0, 100);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(g2)}), 200, 300);
    bitvector mask(1867);
    mask.set(g2);
    TimelineBuilder::OperationsMap ops;
    edit([&] { PendaxOperations::collectGroupTimelineOperations(mask, ops); });
    EXPECT_EQ(codesOf(ops.at(timeline)),
              (std::set<std::uint32_t>{timeCode(2, 200), timeCode(2, 300)}));
}

} // namespace
