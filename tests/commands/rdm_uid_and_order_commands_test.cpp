// RDM UIDs of fixtures (add, remove, apply a controller's overrides) against the usage records
// that map each UID to one fixture, and the effect order with the rebuilds of the timelines
// that play the fixture's space and every space around it.
#include "edit_commands_project.h"

#include "commands/add_rdm_uid_to_fixture_command.h"
#include "commands/apply_rdm_uid_overrides_command.h"
#include "commands/remove_rdm_uid_from_fixture_command.h"
#include "commands/set_fixture_order_command.h"

#include "operations/timeline_rebuild_collection.h"

#include <vector>

namespace {

class RdmUidCommandsTest : public CommandsTest::EditCommandsProject
{
protected:
    bool add(Archive::ObjectId fixture, std::uint64_t uid)
    {
        return push(std::make_unique<AddRdmUidToFixtureCommand>(fixture, uid));
    }
    bool remove(Archive::ObjectId fixture, std::uint64_t uid)
    {
        return push(std::make_unique<RemoveRdmUidFromFixtureCommand>(fixture, uid));
    }
    static std::vector<std::uint64_t> uidsOf(Archive::ObjectId fixture)
    {
        return Archive::findObject<Fixture>(fixture)->rdmUids();
    }
    static std::int64_t sequenceOf(Archive::ObjectId fixture)
    {
        return Archive::findObject<Fixture>(fixture).sequence();
    }
};

TEST_F(RdmUidCommandsTest, AUidBelongsToOneFixture)
{
    const Archive::ObjectId a = addFixture(1);
    const Archive::ObjectId b = addFixture(2);
    ASSERT_TRUE(add(a, 9));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Add RDM UID to Fixture"));
    ASSERT_TRUE(add(a, 5));
    EXPECT_FALSE(add(a, 9)) << "the fixture holds it";
    EXPECT_FALSE(add(b, 9)) << "another fixture holds it";
    EXPECT_FALSE(add(a + 40, 11)) << "no such fixture";
    ASSERT_TRUE(add(a, 7));
    EXPECT_EQ(uidsOf(a), (std::vector<std::uint64_t>{5, 7, 9}));
    EXPECT_EQ(UsageTracker::findFixtureByKey(7), a);
    stack().undo();
    EXPECT_EQ(uidsOf(a), (std::vector<std::uint64_t>{5, 9}));
    EXPECT_EQ(UsageTracker::findFixtureByKey(7), Archive::INVALID_OBJECT);
}

TEST_F(RdmUidCommandsTest, RemovingAndUndoingPutsTheUidBackInPlace)
{
    const Archive::ObjectId a = addFixture(1);
    for (const std::uint64_t uid : {3u, 6u, 8u})
        ASSERT_TRUE(add(a, uid));
    EXPECT_FALSE(remove(a, 4));
    ASSERT_TRUE(remove(a, 6));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Remove RDM UID from Fixture"));
    EXPECT_EQ(uidsOf(a), (std::vector<std::uint64_t>{3, 8}));
    EXPECT_EQ(UsageTracker::findFixtureByKey(6), Archive::INVALID_OBJECT);
    stack().undo();
    EXPECT_EQ(uidsOf(a), (std::vector<std::uint64_t>{3, 6, 8}));
    EXPECT_EQ(UsageTracker::findFixtureByKey(6), a);
}

TEST_F(RdmUidCommandsTest, OverridesApplyOnlyToTheStateTheyWereRecordedFor)
{
    const Archive::ObjectId a = addFixture(1);
    const Archive::ObjectId b = addFixture(2);
    const Archive::ObjectId c = addFixture(3);
    const Archive::ObjectId d = addFixture(4);
    const Archive::ObjectId e = addFixture(5);
    ASSERT_TRUE(add(e, 50));
    RdmUidOverrideMap overrides;
    overrides[a] = {{10, 11, 10}, sequenceOf(a)};
    // Another fixture asks for a UID that a takes: a has the lower id. Its stamp differs only in
    // the top eight bits (the slot's re-use count), which do not count.
    overrides[b] = {{11, 12}, sequenceOf(b) ^ 0xFF000000};
    overrides[c] = {{20}, RdmUidOverride::noSequence};
    // Recorded one edit before the fixture's present state: the low 24 bits differ.
    overrides[d] = {{30}, sequenceOf(d) ^ 0x1};
    overrides[e] = {{50}, sequenceOf(e)};
    overrides[e + 30] = {{60}, 0};
    auto command = std::make_unique<ApplyRdmUidOverridesCommand>(overrides);
    EXPECT_EQ(command->uids(), (ApplyRdmUidOverridesCommand::UidMap{{a, {10, 11}}, {b, {12}}}));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Apply RDM UID Overrides"));
    EXPECT_EQ(uidsOf(a), (std::vector<std::uint64_t>{10, 11}));
    EXPECT_EQ(uidsOf(b), (std::vector<std::uint64_t>{12}));
    EXPECT_EQ(UsageTracker::findFixtureByKey(11), a);
    stack().undo();
    EXPECT_TRUE(uidsOf(a).empty());
    EXPECT_TRUE(uidsOf(b).empty());
    EXPECT_EQ(UsageTracker::findFixtureByKey(11), Archive::INVALID_OBJECT);
    EXPECT_EQ(uidsOf(e), (std::vector<std::uint64_t>{50}));
    EXPECT_EQ(UsageTracker::findFixtureByKey(50), e);
}

TEST_F(RdmUidCommandsTest, OverridesWhoseUidsAreAllHeldPushNothing)
{
    const Archive::ObjectId a = addFixture(1);
    ASSERT_TRUE(add(a, 5));
    const int steps = stack().count();
    RdmUidOverrideMap overrides;
    overrides[a] = {{5}, sequenceOf(a)};
    EXPECT_FALSE(push(std::make_unique<ApplyRdmUidOverridesCommand>(overrides)));
    overrides[a] = {{}, sequenceOf(a)};
    EXPECT_FALSE(push(std::make_unique<ApplyRdmUidOverridesCommand>(overrides)));
    EXPECT_FALSE(push(std::make_unique<ApplyRdmUidOverridesCommand>(RdmUidOverrideMap())));
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(RdmUidCommandsTest, OrdersOutOfRangeOrUnchangedPushNothing)
{
    const Archive::ObjectId a = addFixture(1, 4);
    for (const int order : {0, 2001, 4, -1}) {
        SCOPED_TRACE(order);
        EXPECT_FALSE(push(std::make_unique<SetFixtureOrderCommand>(
            SetFixtureOrderCommand::OrderMap{{a, order}, {a + 70, 9}})));
    }
    ASSERT_TRUE(push(
        std::make_unique<SetFixtureOrderCommand>(SetFixtureOrderCommand::OrderMap{{a, 2000}})));
    EXPECT_EQ(stack().undoText(), QString());
    EXPECT_EQ(Archive::findObject<Fixture>(a)->effectOrder(), 2000u);
    stack().undo();
    EXPECT_EQ(Archive::findObject<Fixture>(a)->effectOrder(), 4u);
}

TEST_F(RdmUidCommandsTest, AnOrderInANestedSpaceRebuildsItAndTheSpacesAroundIt)
{
    const QPolygonF square(QRectF(0, 0, 300, 300));
    const Archive::ObjectId outer = addSpace(0, QPointF(), square);
    const Archive::ObjectId inner = addSpace(outer, QPointF(10, 10), square);
    const Archive::ObjectId beside = addSpace(0, QPointF(400, 0), square);
    const Archive::ObjectId fixture = addFixture(1, 1);
    addInstance(fixture, inner, QPointF(20, 20));
    ASSERT_EQ(UsageTracker::getContainingSpace(fixture), inner);
    const std::set<std::uint32_t> around{
        std::uint32_t(addTimelinePlaying(PendaxOperations::rowKeyOfKind(22, inner))),
        std::uint32_t(addTimelinePlaying(PendaxOperations::rowKeyOfKind(22, outer)))};
    addTimelinePlaying(PendaxOperations::rowKeyOfKind(22, beside));
    takeBuilt();

    ASSERT_TRUE(push(
        std::make_unique<SetFixtureOrderCommand>(SetFixtureOrderCommand::OrderMap{{fixture, 3}})));
    EXPECT_EQ(takeBuilt(), around);
    stack().undo();
    EXPECT_EQ(takeBuilt(), around);
    stack().redo();
    EXPECT_EQ(takeBuilt(), around);
}

} // namespace
