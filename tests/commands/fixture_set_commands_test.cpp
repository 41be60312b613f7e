// Deleting and combining fixtures on an activated engine: what goes first, what stays, what the
// selection holds before and after each step, and undo and redo that give back the same objects
// with their patch, instances and references.
#include "commands/fixture_command_test.h"

#include "commands/combine_fixture_instances_command.h"
#include "commands/delete_fixtures_command.h"

namespace {

using namespace CommandsTest;

class FixtureSetCommandsTest : public FixtureSetCommands
{
protected:
    static std::uint32_t ownerOf(std::uint32_t instanceId)
    {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(instanceId);
        return instance ? instance->getFixtureId() : Archive::INVALID_OBJECT;
    }
};

TEST_F(FixtureSetCommandsTest, EmptySelectionDeletesNothing)
{
    EXPECT_FALSE(pushCommand<DeleteFixturesCommand>(bitvector(2000)));
    EXPECT_FALSE(pushCommand<DeleteFixturesCommand>(fixtureSet({7}))) << "no such fixture";
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(FixtureSetCommandsTest, DeletionTakesPatchInstancesAndReferencesAndUndoGivesThemBack)
{
    const FixtureModelKey key = addModel(1, 2);
    const std::uint32_t universeId = emptyUniverse();
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0)}));
    processEvents();
    const bitvector created = lastCreation().createdFixtureIds();
    const std::uint32_t placed = created.find_first();
    const std::uint32_t kept = created.find_next(placed);
    const std::uint32_t first = instanceOf(placed);
    const std::uint32_t second = addInstance(placed, spaceId, QPointF(50, 50));
    const std::uint32_t unplaced = unplacedFixture(key);
    patchAt(placed, universeId, 1);
    patchAt(unplaced, universeId, 20);
    patchAt(kept, universeId, 40);
    const std::uint32_t scene = staticSceneIn(spaceId, placed);
    const std::uint32_t group = spaceGroupOf(spaceId, placed);
    const auto fixturesBefore = fixtures();
    const auto instancesBefore = instances();
    const auto patchBefore = patchOf(universeId);
    const std::size_t membersBefore = groupMembers(group).size();
    selection->select(2, kept, SelectionManager::Deselect);
    selection->select(2, placed, SelectionManager::ClearAndSelect);
    selection->select(4, second, SelectionManager::Select);
    ASSERT_EQ(selected(2), (std::vector<std::size_t>{placed}));

    ASSERT_TRUE(pushCommand<DeleteFixturesCommand>(fixtureSet({placed, unplaced})));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Delete Fixtures"));
    EXPECT_FALSE(exists(placed));
    EXPECT_FALSE(exists(unplaced));
    EXPECT_TRUE(exists(kept));
    EXPECT_FALSE(Archive::ConstObjectPtr<FixtureInstance>::find(first));
    EXPECT_FALSE(Archive::ConstObjectPtr<FixtureInstance>::find(second));
    EXPECT_EQ(addressesOf(kept), (std::vector<Address>{{universeId, 40}, {universeId, 43}}));
    EXPECT_EQ(patchOf(universeId).size(), 2u);
    EXPECT_EQ(levelsOf(scene), 0u);
    EXPECT_TRUE(groupMembers(group).empty());
    EXPECT_TRUE(selected(2).empty());
    EXPECT_EQ(selected(4), (std::vector<std::size_t>{instanceOf(kept)}));

    undo();
    EXPECT_EQ(fixtures(), fixturesBefore);
    EXPECT_EQ(instances(), instancesBefore);
    EXPECT_EQ(patchOf(universeId), patchBefore);
    EXPECT_EQ(addressesOf(unplaced), (std::vector<Address>{{universeId, 20}, {universeId, 23}}));
    EXPECT_EQ(levelsOf(scene), 2u);
    EXPECT_EQ(groupMembers(group).size(), membersBefore);
    EXPECT_TRUE(selected(2).empty()) << "undo does not reselect";
    EXPECT_EQ(selected(4), (std::vector<std::size_t>{instanceOf(kept)}));
    redo();
    EXPECT_FALSE(exists(placed));
    EXPECT_EQ(patchOf(universeId).size(), 2u);
    undo();
    EXPECT_EQ(fixtures(), fixturesBefore);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FixtureSetCommandsTest, CombiningIsRefusedAcrossSpaces)
{
    const FixtureModelKey key = addModel(1);
    const Archive::ObjectId other = addChildSpace(spaceId, QPointF(100, 0));
    ASSERT_TRUE(create(key, {QPoint(0, 0)}));
    processEvents();
    const std::uint32_t target = lastCreation().createdFixtureIds().find_first();
    const bitvector elsewhere = placeIn(key, other, {QPoint(5, 5)});
    EXPECT_FALSE(pushCommand<CombineFixtureInstancesCommand>(elsewhere, target));
    bitvector mixed = elsewhere;
    mixed.set(instanceOf(target));
    EXPECT_FALSE(pushCommand<CombineFixtureInstancesCommand>(mixed, target));
    EXPECT_FALSE(
        pushCommand<CombineFixtureInstancesCommand>(instanceSet({instanceOf(target)}), 1999))
        << "no such target";
    // The target's own instances change nothing but still make one step.
    const auto before = instances();
    EXPECT_TRUE(
        pushCommand<CombineFixtureInstancesCommand>(instanceSet({instanceOf(target)}), target));
    EXPECT_EQ(instances(), before);
}

TEST_F(FixtureSetCommandsTest, CombinedSourcesAreDeletedOrKeptByTheirPatch)
{
    const FixtureModelKey key = addModel(1, 2);
    const std::uint32_t universeId = emptyUniverse();
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0), QPoint(20, 0), QPoint(30, 0)}));
    processEvents();
    const bitvector created = lastCreation().createdFixtureIds();
    const std::uint32_t target = created.find_first();
    const std::uint32_t unpatched = created.find_next(target);
    const std::uint32_t patched = created.find_next(unpatched);
    const std::uint32_t partial = created.find_next(patched);
    const std::uint32_t iUnpatched = instanceOf(unpatched);
    const std::uint32_t iPatched = instanceOf(patched);
    const std::uint32_t iPartial = instanceOf(partial);
    const std::uint32_t iPartialKept = addInstance(partial, spaceId, QPointF(40, 40));
    patchAt(patched, universeId, 1);
    const std::uint32_t scene = staticSceneIn(spaceId, patched);
    const std::uint32_t group = spaceGroupOf(spaceId, patched);
    selection->select(4, iUnpatched, SelectionManager::ClearAndSelect);
    selection->select(4, iPartial, SelectionManager::Select);
    const auto instancesBefore = instances();

    ASSERT_TRUE(pushCommand<CombineFixtureInstancesCommand>(
        instanceSet({iUnpatched, iPatched, iPartial}), target));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Combine Fixture Instances"));
    for (const auto instance : {iUnpatched, iPatched, iPartial})
        EXPECT_EQ(ownerOf(instance), target);
    EXPECT_EQ(ownerOf(iPartialKept), partial);
    EXPECT_FALSE(exists(unpatched));
    ASSERT_TRUE(exists(patched)) << "a patched source stays";
    EXPECT_EQ(addressesOf(patched), (std::vector<Address>{{universeId, 1}, {universeId, 4}}));
    EXPECT_EQ(levelsOf(scene), 0u);
    EXPECT_TRUE(groupMembers(group).empty());
    EXPECT_TRUE(exists(partial));
    EXPECT_EQ(selected(4), (std::vector<std::size_t>{iUnpatched, iPartial}));

    undo();
    EXPECT_TRUE(exists(unpatched));
    EXPECT_EQ(instances(), instancesBefore);
    EXPECT_EQ(levelsOf(scene), 2u);
    EXPECT_EQ(groupMembers(group).size(), 1u);
    EXPECT_EQ(selected(4), (std::vector<std::size_t>{iUnpatched, iPartial}));
    selection->select(4, iPatched, SelectionManager::ClearAndSelect);
    redo();
    EXPECT_FALSE(exists(unpatched));
    EXPECT_EQ(selected(4), (std::vector<std::size_t>{iPatched}));
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
