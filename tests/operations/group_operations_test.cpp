#include "operations/default_group_editor.h"
#include "operations/group_operations.h"

#include "operations_project.h"

#include "model/trigger_action.h"

namespace {

using namespace OperationsTest;
using PendaxOperations::GroupSpec;

class GroupOperationsTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        addBuiltInGroups();
        rebuildUsage();
    }

    Archive::ObjectId create(const GroupSpec& spec)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { id = PendaxOperations::createGroup(spec); });
        return id;
    }

    Archive::ObjectId addAction(std::int32_t type, std::uint8_t targetKind, std::uint32_t target)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto action = Archive::ObjectPtr<TriggerAction>::create();
            action->data().setType(type);
            action->data().targetKind = targetKind;
            action->data().target = target;
            Archive::addObject(18, id, action);
            if (action->targetGroupRef())
                UsageTracker::addReference(5, target, 18, id);
        });
        return id;
    }

    std::uint32_t actionTarget(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<TriggerAction>::find(id)->data().target;
    }

    std::uint32_t numberOf(Archive::ObjectId group)
    {
        return Archive::ConstObjectPtr<Group>::find(group)->userId().number();
    }

    // Group members and names, and action targets, by id.
    struct ObjectSnapshot
    {
        std::map<Archive::ObjectId, std::vector<FixOrGroupKey>> members;
        std::map<Archive::ObjectId, QString> names;
        std::map<Archive::ObjectId, std::uint32_t> numbers;
        std::map<Archive::ObjectId, std::uint32_t> actionTargets;
        bool operator==(const ObjectSnapshot& other) const
        {
            return members == other.members && names == other.names && numbers == other.numbers &&
                   actionTargets == other.actionTargets;
        }
    };

    ObjectSnapshot snapshotObjects()
    {
        ObjectSnapshot snapshot;
        auto groups = Archive::ObjectIterator<Group>::withPendingEdits();
        while (groups.next()) {
            snapshot.members[groups.id()] = groups.get()->members();
            snapshot.names[groups.id()] = groups.get()->getUserName();
            snapshot.numbers[groups.id()] = groups.get()->userId().number();
        }
        auto actions = Archive::ObjectIterator<TriggerAction>::withPendingEdits();
        while (actions.next())
            snapshot.actionTargets[actions.id()] = actions.get()->data().target;
        return snapshot;
    }
};

TEST_F(GroupOperationsTest, NumbersByParent)
{
    const std::uint32_t next = UsageTracker::peekNextFreeId(5);
    ASSERT_NE(next, 0u);
    const Archive::ObjectId underFixtures = create(GroupSpec{1, 0, QStringLiteral("F")});
    const Archive::ObjectId automatic = create(GroupSpec{0, 0, QStringLiteral("A")});
    const Archive::ObjectId seven = create(GroupSpec{0, 7, QStringLiteral("Seven")});
    const Archive::ObjectId numberedUnderFixtures = create(GroupSpec{1, 9, QString()});
    EXPECT_EQ(numberOf(underFixtures), 0u);
    EXPECT_EQ(numberOf(automatic), next);
    EXPECT_EQ(numberOf(seven), 7u);
    EXPECT_EQ(numberOf(numberedUnderFixtures), 0u);
    EXPECT_FALSE(UsageTracker::isIdFree(5, next));
    EXPECT_FALSE(UsageTracker::isIdFree(5, 7));
    EXPECT_TRUE(UsageTracker::isIdFree(5, 9));
    EXPECT_EQ(Archive::ConstObjectPtr<Group>::find(seven)->getUserName(), QStringLiteral("Seven"));
    EXPECT_TRUE(Archive::ConstObjectPtr<Group>::find(seven)->isOrdinary());
    EXPECT_EQ(membersOf(0), (std::vector<FixOrGroupKey>{FixOrGroupKey::group(automatic),
                                                        FixOrGroupKey::group(seven)}));
    EXPECT_EQ(membersOf(1),
              (std::vector<FixOrGroupKey>{FixOrGroupKey::group(underFixtures),
                                          FixOrGroupKey::group(numberedUnderFixtures)}));
}

TEST_F(GroupOperationsTest, CreatedGroupsMatchARebuild)
{
    const Archive::ObjectId outer = create(GroupSpec{0, 0, QStringLiteral("Outer")});
    create(GroupSpec{outer, 0, QStringLiteral("Inner")});
    create(GroupSpec{0, 12, QStringLiteral("Twelve")});
    const UsageSnapshot kept = snapshotUsage();
    rebuildUsage();
    EXPECT_EQ(snapshotUsage(), kept);
}

TEST_F(GroupOperationsTest, DefaultGroupsOnePerTypeWithFixturesInOrder)
{
    const FixtureModelKey parKey(1, 2, 3);
    const FixtureModelKey oldKey(1, 2, 4);
    const Archive::ObjectId par = addModel(parKey, QStringLiteral("Par"));
    const Archive::ObjectId old = addModel(oldKey, QStringLiteral("Old"), 1, 9, true);
    const Archive::ObjectId f1 = addFixture(par);
    const Archive::ObjectId f2 = addFixture(par);
    const Archive::ObjectId f3 = addFixture(old);
    const std::uint32_t pool = UsageTracker::peekNextFreeId(5);
    TimelineBuilder::OperationsMap ops;
    edit([&] {
        for (const Archive::ObjectId fixture : {f1, f3, f2}) {
            PendaxOperations::addFixtureToDefaultGroup(
                *Archive::ConstObjectPtr<Fixture>::findCurrent(fixture), ops);
        }
    });
    const Archive::ObjectId parGroup = UsageTracker::findModelGroup(parKey);
    const Archive::ObjectId oldGroup = UsageTracker::findModelGroup(oldKey);
    ASSERT_NE(parGroup, Archive::INVALID_OBJECT);
    ASSERT_NE(oldGroup, Archive::INVALID_OBJECT);
    EXPECT_NE(parGroup, oldGroup);
    const auto parObject = Archive::ConstObjectPtr<Group>::find(parGroup);
    EXPECT_TRUE(parObject->isFixtureModelGroup());
    EXPECT_EQ(*parObject->getFixtureModelKey(), parKey);
    EXPECT_EQ(parObject->getUserName(), QStringLiteral("All Par"));
    EXPECT_EQ(parObject->userId().number(), 0u);
    EXPECT_EQ(Archive::ConstObjectPtr<Group>::find(oldGroup)->getUserName(),
              QStringLiteral("All Old (Legacy)"));
    EXPECT_EQ(membersOf(parGroup),
              (std::vector<FixOrGroupKey>{FixOrGroupKey::fixture(f1), FixOrGroupKey::fixture(f2)}));
    // A fixture of a DALI type joins under its DALI key.
    EXPECT_EQ(membersOf(oldGroup), (std::vector<FixOrGroupKey>{FixOrGroupKey::daliFixture(f3, 0)}));
    EXPECT_EQ(membersOf(1), (std::vector<FixOrGroupKey>{FixOrGroupKey::group(parGroup),
                                                        FixOrGroupKey::group(oldGroup)}));
    // Default groups take no number.
    EXPECT_EQ(UsageTracker::peekNextFreeId(5), pool);
    const UsageSnapshot kept = snapshotUsage();
    rebuildUsage();
    EXPECT_EQ(snapshotUsage(), kept);
}

TEST_F(GroupOperationsTest, EditorCollectsForItsGroupAndAllFixturesWhenItGoes)
{
    const FixtureModelKey key(1, 2, 3);
    const Archive::ObjectId model = addModel(key, QStringLiteral("Par"));
    const Archive::ObjectId first = addFixture(model);
    const Archive::ObjectId second = addFixture(model);
    TimelineBuilder::OperationsMap ops;
    edit([&] {
        PendaxOperations::addFixtureToDefaultGroup(
            *Archive::ConstObjectPtr<Fixture>::findCurrent(first), ops);
    });
    const Archive::ObjectId group = UsageTracker::findModelGroup(key);
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(group)}), 100, 200);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(1)}), 300, 400);
    addElement(timeline, elementOn(plainType, {FixOrGroupKey::group(0)}), 500, 600);

    ops.clear();
    edit([&] {
        DefaultGroupEditor editor(ops, key);
        EXPECT_EQ(editor.groupId(), group);
        editor.addFixture(second);
        editor.addFixture(second); // unchecked: appended again
        EXPECT_TRUE(ops.empty());
    });
    EXPECT_EQ(codesOf(ops.at(timeline)),
              (std::set<std::uint32_t>{timeCode(2, 100), timeCode(2, 200), timeCode(2, 300),
                                       timeCode(2, 400)}));
    EXPECT_EQ(membersOf(group), (std::vector<FixOrGroupKey>{FixOrGroupKey::fixture(first),
                                                            FixOrGroupKey::fixture(second),
                                                            FixOrGroupKey::fixture(second)}));
}

TEST_F(GroupOperationsTest, EditorOfAFixtureWithoutTypeOpensNothing)
{
    Archive::ObjectId fixture = Archive::INVALID_OBJECT;
    edit([&] { Archive::addObject(2, fixture, Archive::ObjectPtr<Fixture>::create()); });
    TimelineBuilder::OperationsMap ops;
    const auto before = snapshotObjects();
    edit([&] {
        DefaultGroupEditor editor(ops, *Archive::ConstObjectPtr<Fixture>::find(fixture));
        EXPECT_EQ(editor.groupId(), Archive::INVALID_OBJECT);
        editor.addFixture(fixture);
    });
    EXPECT_TRUE(ops.empty());
    EXPECT_TRUE(snapshotObjects() == before);
}

TEST_F(GroupOperationsTest, EnsureDefaultGroupReplacesAGroupThatIsGone)
{
    const FixtureModelKey key(1, 2, 3);
    addModel(key, QStringLiteral("Par"));
    edit([&] { UsageTracker::setModelGroup(key, 1500); });
    Archive::ObjectId created = Archive::INVALID_OBJECT;
    edit([&] { created = PendaxOperations::ensureDefaultGroup(key)->id; });
    EXPECT_NE(created, 1500u);
    EXPECT_EQ(UsageTracker::findModelGroup(key), created);
    Archive::ObjectId again = Archive::INVALID_OBJECT;
    edit([&] { again = PendaxOperations::ensureDefaultGroup(key)->id; });
    EXPECT_EQ(again, created);
}

TEST_F(GroupOperationsTest, DeleteAndRestoreRoundTrip)
{
    const Archive::ObjectId first = create(GroupSpec{0, 0, QStringLiteral("First")});
    const Archive::ObjectId doomed = create(GroupSpec{0, 5, QStringLiteral("Doomed")});
    const Archive::ObjectId last = create(GroupSpec{0, 0, QStringLiteral("Last")});
    const Archive::ObjectId childA = create(GroupSpec{doomed, 0, QStringLiteral("A")});
    const Archive::ObjectId childB = create(GroupSpec{doomed, 0, QStringLiteral("B")});
    const Archive::ObjectId intensity = addAction(ACTION_SET_INTENSITY, 3, doomed);
    const Archive::ObjectId colour = addAction(ACTION_CLEAR_FIXTURE_RGB, 3, doomed);
    const Archive::ObjectId byNumber = addAction(ACTION_SET_INTENSITY, 2, 5);
    const Archive::ObjectId other = addAction(ACTION_SET_INTENSITY, 3, first);
    const auto objectsBefore = snapshotObjects();
    const UsageSnapshot usageBefore = snapshotUsage();

    GroupDeleteUndoData data;
    edit([&] { data = PendaxOperations::deleteGroup(doomed, 0); });
    EXPECT_FALSE(Archive::ConstObjectPtr<Group>::find(doomed));
    EXPECT_EQ(data.groupId, doomed);
    EXPECT_EQ(data.parentPositions, (std::map<std::uint32_t, std::int32_t>{{0, 1}}));
    EXPECT_EQ(membersOf(0), (std::vector<FixOrGroupKey>{FixOrGroupKey::group(first),
                                                        FixOrGroupKey::group(last)}));
    EXPECT_EQ(actionTarget(intensity), Archive::INVALID_OBJECT);
    EXPECT_EQ(actionTarget(colour), Archive::INVALID_OBJECT);
    EXPECT_EQ(actionTarget(byNumber), 5u);
    EXPECT_EQ(actionTarget(other), first);
    EXPECT_EQ(data.retargetedActions,
              (PendaxOperations::ActionGroupTargets{{intensity, doomed}, {colour, doomed}}));
    EXPECT_TRUE(UsageTracker::isIdFree(5, 5));
    EXPECT_TRUE(UsageTracker::getReferences(5, childA, 5).empty());
    EXPECT_TRUE(UsageTracker::getReferences(5, childB, 5).empty());
    EXPECT_TRUE(UsageTracker::getReferences(5, doomed, 18).empty());

    edit([&] { PendaxOperations::restoreGroup(data); });
    EXPECT_FALSE(data.group);
    EXPECT_EQ(data.retargetedActions,
              (PendaxOperations::ActionGroupTargets{{intensity, Archive::INVALID_OBJECT},
                                                    {colour, Archive::INVALID_OBJECT}}));
    EXPECT_TRUE(snapshotObjects() == objectsBefore);
    EXPECT_EQ(snapshotUsage(), usageBefore);
    EXPECT_EQ(UsageTracker::getReferences(5, doomed, 18),
              (std::set<std::uint32_t>{intensity, colour}));
}

TEST_F(GroupOperationsTest, DeletingADefaultGroupForgetsTheTypeAndKeepsThePool)
{
    const FixtureModelKey key(1, 2, 3);
    const Archive::ObjectId model = addModel(key, QStringLiteral("Par"));
    const Archive::ObjectId fixture = addFixture(model);
    TimelineBuilder::OperationsMap ops;
    edit([&] {
        PendaxOperations::addFixtureToDefaultGroup(
            *Archive::ConstObjectPtr<Fixture>::findCurrent(fixture), ops);
    });
    const Archive::ObjectId group = UsageTracker::findModelGroup(key);
    const auto objectsBefore = snapshotObjects();
    const UsageSnapshot usageBefore = snapshotUsage();
    GroupDeleteUndoData data;
    edit([&] { data = PendaxOperations::deleteGroup(group, 1); });
    EXPECT_EQ(UsageTracker::findModelGroup(key), Archive::INVALID_OBJECT);
    EXPECT_EQ(snapshotUsage().freeGroupNumbers, usageBefore.freeGroupNumbers);
    EXPECT_TRUE(membersOf(1).empty());
    edit([&] { PendaxOperations::restoreGroup(data); });
    EXPECT_EQ(UsageTracker::findModelGroup(key), group);
    EXPECT_TRUE(snapshotObjects() == objectsBefore);
    EXPECT_EQ(snapshotUsage(), usageBefore);
}

TEST_F(GroupOperationsTest, SwapSkipsActionsWithoutAGroupTarget)
{
    const Archive::ObjectId group = create(GroupSpec{0, 0, QStringLiteral("G")});
    const Archive::ObjectId timeline = addAction(ACTION_START_TIMELINE, 3, 4);
    PendaxOperations::ActionGroupTargets targets{{timeline, group}, {1700, group}};
    edit([&] { PendaxOperations::swapTriggerActionGroups(targets); });
    EXPECT_EQ(actionTarget(timeline), 4u);
    EXPECT_EQ(targets, (PendaxOperations::ActionGroupTargets{{timeline, group}, {1700, group}}));
}

} // namespace
