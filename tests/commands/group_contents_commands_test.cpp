// The group contents commands on a project database: only keys the group accepts go in (a key
// listed twice once, no cycle, no key already there), at consecutive positions on every redo;
// removed members return to their places; nested groups are recorded as used while they are
// members; the rebuilds cover the timelines that play the group or a group holding it.
#include "timeline_project_test.h"

#include "commands/insert_keys_into_group_command.h"
#include "commands/remove_keys_from_group_command.h"

#include "model/group.h"

namespace {

using CommandsTest::elementOn;
using CommandsTest::plainElementType;

class GroupContentsCommandsTest : public CommandsTest::TimelineProjectTest
{
protected:
    Archive::ObjectId addGroup(Archive::ObjectId id, Group::Kind kind,
                               std::initializer_list<FixOrGroupKey> members = {})
    {
        edit([&] {
            auto group = Archive::ObjectPtr<Group>::create(kind);
            for (const FixOrGroupKey& key : members)
                group->insertMember(key, -1);
            Archive::addObject(getArrayIdForType<Group>(), id, group);
            for (const FixOrGroupKey& key : members) {
                if (key.kind() == FixOrGroupKey::Group)
                    UsageTracker::addReference(5, key.id(), 5, id);
            }
        });
        return id;
    }

    std::vector<FixOrGroupKey> membersOf(Archive::ObjectId id) const
    {
        return Archive::findObject<Group>(id, dbId)->members();
    }

    static FixOrGroupKey fixture(std::uint32_t id) { return FixOrGroupKey::fixture(id); }
    static FixOrGroupKey group(std::uint32_t id) { return FixOrGroupKey::group(id); }
};

TEST_F(GroupContentsCommandsTest, OnlyAcceptedKeysGoIn)
{
    const Archive::ObjectId a = addGroup(10, Group::Ordinary, {fixture(1), fixture(2)});
    const Archive::ObjectId b = addGroup(11, Group::Ordinary, {group(a)});
    struct Case
    {
        const char* what;
        std::list<FixOrGroupKey> keys;
        std::list<FixOrGroupKey> accepted;
    };
    const std::vector<Case> cases = {
        {"all members already", {fixture(1), fixture(2)}, {}},
        {"a mix", {fixture(2), fixture(3), fixture(1), fixture(4)}, {fixture(3), fixture(4)}},
        {"a key twice", {fixture(5), fixture(5)}, {fixture(5)}},
        {"the group itself", {group(a)}, {}},
        {"a group holding it", {group(b)}, {}},
        {"a DALI key in an ordinary group", {FixOrGroupKey::daliFixture(6, 1)}, {}},
    };
    for (const Case& c : cases) {
        InsertKeysIntoGroupCommand command(int(a), c.keys, -1);
        EXPECT_EQ(command.prepare(), !c.accepted.empty()) << c.what;
        EXPECT_EQ(command.keys(), c.accepted) << c.what;
        EXPECT_EQ(command.text(), QStringLiteral("Edit Group Contents"));
    }
    const Archive::ObjectId builtIn = addGroup(12, Group::BuiltIn);
    EXPECT_FALSE(InsertKeysIntoGroupCommand(int(builtIn), {fixture(3)}, -1).prepare());
    EXPECT_FALSE(InsertKeysIntoGroupCommand(400, {fixture(3)}, -1).prepare());

    ASSERT_TRUE(push(std::make_unique<InsertKeysIntoGroupCommand>(
        int(a), std::list<FixOrGroupKey>{fixture(2), fixture(3), fixture(3)}, -1)));
    EXPECT_EQ(membersOf(a), (std::vector<FixOrGroupKey>{fixture(1), fixture(2), fixture(3)}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(GroupContentsCommandsTest, InsertedKeysKeepTheirPositionsOnEveryRedo)
{
    const Archive::ObjectId a =
        addGroup(10, Group::Ordinary, {fixture(1), fixture(2), fixture(3), fixture(4)});
    const Archive::ObjectId nested = addGroup(13, Group::Ordinary, {fixture(9)});
    ASSERT_TRUE(push(std::make_unique<InsertKeysIntoGroupCommand>(
        int(a), std::list<FixOrGroupKey>{fixture(7), group(nested)}, 2)));
    const std::vector<FixOrGroupKey> inserted = {fixture(1),    fixture(2), fixture(7),
                                                 group(nested), fixture(3), fixture(4)};
    EXPECT_EQ(membersOf(a), inserted);
    EXPECT_EQ(UsageTracker::getReferences(5, nested, 5), (std::set<std::uint32_t>{a}));
    stack.undo();
    EXPECT_EQ(membersOf(a),
              (std::vector<FixOrGroupKey>{fixture(1), fixture(2), fixture(3), fixture(4)}));
    EXPECT_TRUE(UsageTracker::getReferences(5, nested, 5).empty());
    stack.redo();
    EXPECT_EQ(membersOf(a), inserted);
    EXPECT_EQ(UsageTracker::getReferences(5, nested, 5), (std::set<std::uint32_t>{a}));
}

TEST_F(GroupContentsCommandsTest, RemovedMembersReturnToTheirPlaces)
{
    const Archive::ObjectId nested = addGroup(13, Group::Ordinary, {fixture(9)});
    const std::vector<FixOrGroupKey> before = {fixture(1), fixture(2), group(nested), fixture(4),
                                               fixture(5)};
    const Archive::ObjectId a = addGroup(
        10, Group::Ordinary, {fixture(1), fixture(2), group(nested), fixture(4), fixture(5)});
    auto command = std::make_unique<RemoveKeysFromGroupCommand>(
        int(a), std::list<FixOrGroupKey>{fixture(4), group(nested), fixture(4), fixture(8)});
    ASSERT_EQ(command->entries().size(), 2u);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(membersOf(a), (std::vector<FixOrGroupKey>{fixture(1), fixture(2), fixture(5)}));
    EXPECT_TRUE(UsageTracker::getReferences(5, nested, 5).empty());
    stack.undo();
    EXPECT_EQ(membersOf(a), before);
    EXPECT_EQ(UsageTracker::getReferences(5, nested, 5), (std::set<std::uint32_t>{a}));
    stack.redo();
    stack.undo();
    EXPECT_EQ(membersOf(a), before);

    EXPECT_FALSE(RemoveKeysFromGroupCommand(int(a), {fixture(8)}).prepare());
    EXPECT_FALSE(RemoveKeysFromGroupCommand(401, {fixture(1)}).prepare());
}

TEST_F(GroupContentsCommandsTest, RebuildsCoverTimelinesOfTheGroupAndOfGroupsHoldingIt)
{
    const Archive::ObjectId inner = addGroup(10, Group::Ordinary, {fixture(1)});
    const Archive::ObjectId outer = addGroup(11, Group::Ordinary, {group(inner)});
    const Archive::ObjectId unrelated = addGroup(12, Group::Ordinary, {fixture(3)});
    const Archive::ObjectId playsInner = addTimeline();
    const Archive::ObjectId playsOuter = addTimeline();
    const Archive::ObjectId playsOther = addTimeline();
    addElement(playsInner, elementOn(plainElementType, {group(inner)}), 0, 1000);
    addElement(playsOuter, elementOn(plainElementType, {group(outer)}), 0, 1000);
    addElement(playsOther, elementOn(plainElementType, {group(unrelated)}), 0, 1000);

    auto command = std::make_unique<InsertKeysIntoGroupCommand>(
        int(inner), std::list<FixOrGroupKey>{fixture(2)}, -1);
    auto* raw = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(raw->rebuilds().count(playsInner), 1u);
    EXPECT_EQ(raw->rebuilds().count(playsOuter), 1u);
    EXPECT_EQ(raw->rebuilds().count(playsOther), 0u);
    EXPECT_FALSE(raw->rebuilds().at(playsInner).codes().empty());
}

} // namespace
