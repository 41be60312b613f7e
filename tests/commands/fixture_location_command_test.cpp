// The fixture move command on an activated engine: refused moves, moves inside a space that change
// positions only, moves into another space that keep the plan position (up to the offset) and
// take the fixture out of the old space's group and static scenes, and an undo that puts every
// location, usage record, member and look back.
#include "commands/fixture_command_test.h"

#include "commands/set_fixture_instance_location_command.h"

#include "operations/fixture_objects.h"

#include "model/programming/scene.h"

namespace {

using namespace CommandsTest;

class FixtureLocationCommand : public FixtureSetCommands
{
protected:
    template <class... Args> bool move(Args&&... args)
    {
        auto command = std::make_unique<SetFixtureInstanceLocationCommand>(
            std::forward<Args>(args)..., *engine);
        const bool pushed = undoManager().push(command);
        processEvents();
        return pushed;
    }
};

TEST_F(FixtureLocationCommand, StandingStillIsRefused)
{
    const FixtureModelKey key = addModel(1);
    const Archive::ObjectId a = addChildSpace(spaceId, QPointF(100, 0));
    const Archive::ObjectId b = addChildSpace(spaceId, QPointF(0, 200));
    const bitvector placed = placeIn(key, a, {QPoint(5, 5), QPoint(20, 5)});
    const int before = stack().count();
    EXPECT_FALSE(move(placed, QPointF(0, 0)));
    EXPECT_FALSE(move(placed, a, QPointF(0, 0)));
    EXPECT_FALSE(move(bitvector(4000), QPointF(3, 0)));
    EXPECT_FALSE(move(placed, 29u, QPointF(3, 0))) << "no such space";
    EXPECT_EQ(stack().count(), before);
    EXPECT_TRUE(move(placed, b, QPointF(0, 0))) << "no offset, but another space";
}

TEST_F(FixtureLocationCommand, InsideItsSpaceOnlyThePositionChanges)
{
    const FixtureModelKey key = addModel(1);
    const Archive::ObjectId a = addChildSpace(spaceId, QPointF(100, 0));
    const bitvector placed = placeIn(key, a, {QPoint(5, 5)});
    const std::uint32_t instance = placed.find_first();
    const std::uint32_t fixture = instances().at(instance).first;
    const std::uint32_t scene = staticSceneIn(a, fixture);
    const std::uint32_t group = spaceGroupOf(a, fixture);

    ASSERT_TRUE(move(placed, QPointF(2.5, -1)));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Move Fixture"));
    EXPECT_EQ(locationOf(instance), SpaceLocation(a, QPointF(7.5, 4)));
    EXPECT_EQ(levelsOf(scene), 1u);
    EXPECT_EQ(groupMembers(group).size(), 1u);
    EXPECT_TRUE(inSpace(a, instance));
    stack().undo();
    EXPECT_EQ(locationOf(instance), SpaceLocation(a, QPointF(5, 5)));
}

TEST_F(FixtureLocationCommand, IntoAnotherSpaceKeepsThePlanPointAndLeavesTheOldSpace)
{
    const FixtureModelKey key = addModel(1, 2);
    const Archive::ObjectId a = addChildSpace(spaceId, QPointF(100, 0));
    const Archive::ObjectId b = addChildSpace(spaceId, QPointF(0, 200));
    const bitvector first = placeIn(key, a, {QPoint(5, 5)});
    const std::uint32_t one = first.find_first();
    const std::uint32_t fixture = instances().at(one).first;
    const std::uint32_t two = addInstance(fixture, a, QPointF(30, 40));
    const std::uint32_t sceneA = staticSceneIn(a, fixture);
    const std::uint32_t sceneRoot = staticSceneIn(spaceId, fixture);
    const std::uint32_t groupA = spaceGroupOf(a, fixture);
    processEvents();
    bitvector both(4000);
    both.set(one);
    both.set(two);

    ASSERT_TRUE(move(both, b, QPointF(1, 1)));
    EXPECT_EQ(locationOf(one), SpaceLocation(b, QPointF(106, -194)));
    EXPECT_EQ(locationOf(two), SpaceLocation(b, QPointF(131, -159)));
    EXPECT_TRUE(inSpace(b, one));
    EXPECT_TRUE(inSpace(b, two));
    EXPECT_FALSE(inSpace(a, one));
    EXPECT_EQ(levelsOf(sceneA), 0u) << "the old space's scene loses the fixture";
    EXPECT_EQ(levelsOf(sceneRoot), 2u) << "the parent plays both spaces";
    EXPECT_TRUE(groupMembers(groupA).empty());

    stack().undo();
    processEvents();
    EXPECT_EQ(locationOf(one), SpaceLocation(a, QPointF(5, 5)));
    EXPECT_EQ(locationOf(two), SpaceLocation(a, QPointF(30, 40)));
    EXPECT_TRUE(inSpace(a, one));
    EXPECT_FALSE(inSpace(b, two));
    EXPECT_EQ(levelsOf(sceneA), 2u);
    EXPECT_EQ(groupMembers(groupA).size(), 1u);
    stack().redo();
    EXPECT_EQ(locationOf(two), SpaceLocation(b, QPointF(131, -159)));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
