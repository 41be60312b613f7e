// The fixture creation and instance deletion commands on an activated engine with a real
// project: numbers, orders, default groups, selection and the creation event; undo and redo
// that bring back the same objects; refusals; a step that fails inside its transaction; and
// instances deleted with or without their fixtures.
#include "commands/fixture_command_test.h"

#include "commands/change_fixture_type_command.h"
#include "commands/commit_discovered_fixtures_command.h"
#include "commands/create_fixture_command.h"
#include "commands/create_fixture_instance_command.h"
#include "commands/delete_fixture_instance_command.h"
#include "commands/reassign_fixture_instance_command.h"

#include "archive/archive_exception.h"

namespace {

using namespace CommandsTest;

// A first execution that fails inside its transaction, after the work.
class FailingCreateFixtureCommand : public CreateFixtureCommand
{
public:
    using CreateFixtureCommand::CreateFixtureCommand;

protected:
    void doRedo() override
    {
        CreateFixtureCommand::doRedo();
        failOnce(failNext, 2);
    }

public:
    bool failNext = true;
};

// An undo that fails inside its transaction, once.
class FailingUndoInstanceCommand : public CreateFixtureInstanceCommand
{
public:
    using CreateFixtureInstanceCommand::CreateFixtureInstanceCommand;

protected:
    void doUndo() override
    {
        CreateFixtureInstanceCommand::doUndo();
        failOnce(failNext, 4);
    }

public:
    bool failNext = true;
};

TEST_F(FixtureCommands, CreationNumbersOrdersGroupsSelectsAndAnnounces)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0), QPoint(20, 0)}));
    EXPECT_EQ(stack().text(0), QStringLiteral("New Fixture"));
    const auto made = fixtures();
    ASSERT_EQ(made.size(), 3u);
    std::vector<std::uint32_t> numbers, orders;
    for (const auto& [id, state] : made) {
        numbers.push_back(state.number);
        orders.push_back(state.order);
        EXPECT_NE(instanceOf(id), Archive::INVALID_OBJECT);
    }
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(orders, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(instances().size(), 3u);
    const auto groupId = UsageTracker::findModelGroup(key);
    ASSERT_NE(groupId, Archive::INVALID_OBJECT);
    EXPECT_EQ(groupMembers(groupId).size(), 3u);
    std::vector<std::size_t> ids;
    for (const auto& entry : made)
        ids.push_back(entry.first);
    EXPECT_EQ(selected(2), ids);
    processEvents();
    EXPECT_EQ(events.arrays, std::vector<int>{2});
    EXPECT_EQ(events.counts, std::vector<std::size_t>{3});

    // Undo takes the fixtures and the group it made; redo brings back the same objects.
    const auto members = groupMembers(groupId);
    const auto placed = instances();
    stack().undo();
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(instances().empty());
    EXPECT_FALSE(Archive::ConstObjectPtr<Group>::find(groupId));
    EXPECT_TRUE(selected(2).empty());
    stack().redo();
    EXPECT_EQ(fixtures(), made);
    EXPECT_EQ(instances(), placed);
    EXPECT_EQ(groupMembers(groupId), members);
    EXPECT_EQ(UsageTracker::findModelGroup(key), groupId);
    processEvents();
    EXPECT_EQ(events.arrays.size(), 1u) << "the event follows the first execution only";
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FixtureCommands, CreationTakesTheLowestFreeNumbers)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0), QPoint(20, 0)}));
    Archive::ObjectId second = Archive::INVALID_OBJECT;
    for (const auto& [id, state] : fixtures())
        if (state.number == 2)
            second = id;
    ASSERT_TRUE(removeInstances({instanceOf(second)}));
    ASSERT_TRUE(create(key, {QPoint(0, 10), QPoint(10, 10)}));
    std::vector<std::uint32_t> numbers;
    for (const auto& entry : fixtures())
        numbers.push_back(entry.second.number);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // The group keeps the first creation's two and the second's two.
    EXPECT_EQ(groupMembers(UsageTracker::findModelGroup(key)).size(), 4u);
}

TEST_F(FixtureCommands, CreationRefusals)
{
    const FixtureModelKey key = addModel(1);
    struct Case
    {
        const char* what;
        FixtureModelKey key;
        std::uint32_t space;
        std::vector<QPoint> positions;
    };
    const std::vector<Case> cases = {
        {"no positions", key, spaceId, {}},
        {"a key of no model", FixtureModelKey(9, 9, 9), spaceId, {QPoint()}},
        {"a missing space", key, 29, {QPoint()}},
        {"an extreme position", key, spaceId, {QPoint(0, 0), QPoint(1 << 30, 0)}},
    };
    for (const Case& c : cases) {
        auto command = std::make_unique<CreateFixtureCommand>(c.key, c.space, c.positions, *engine);
        EXPECT_FALSE(undoManager().push(command)) << c.what;
    }
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(ui.messages.isEmpty()) << "silent refusals";

    // More elements than the project holds: refused with the capacity message.
    const std::uint64_t freeElements = PendaxOperations::remainingCapacity(3);
    const int perFixture = int(freeElements / 1000) + 1;
    const FixtureModelKey large = addModel(2, perFixture);
    std::vector<QPoint> many(1000);
    for (int i = 0; i < 1000; ++i)
        many[std::size_t(i)] = QPoint(i, 0);
    EXPECT_FALSE(create(large, many));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(
        ui.messages[0].text.startsWith(QStringLiteral("There is insufficient capacity to create")))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(fixtures().empty());
}

TEST_F(FixtureCommands, FailedFirstExecutionIsReportedOnceRolledBackAndInert)
{
    const FixtureModelKey key = addModel(1);
    std::unique_ptr<CreateFixtureCommand> command = std::make_unique<FailingCreateFixtureCommand>(
        key, spaceId, std::vector<QPoint>{QPoint(), QPoint(5, 5)}, *engine);
    ASSERT_TRUE(undoManager().push(command));
    EXPECT_EQ(errors, QStringList{QStringLiteral("New Fixture command")});
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(instances().empty());
    EXPECT_EQ(UsageTracker::findModelGroup(key), Archive::INVALID_OBJECT);
    processEvents();
    EXPECT_TRUE(events.arrays.empty());
    // Undo and redo find nothing to work on and report nothing.
    stack().undo();
    stack().redo();
    stack().undo();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(instances().empty());
}

TEST_F(FixtureCommands, NewInstancesOrderOnlyAnUnplacedFixture)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0)}));
    const auto made = fixtures();
    const Archive::ObjectId placed = made.begin()->first;
    const Archive::ObjectId unplaced = std::next(made.begin())->first;
    // The second fixture loses its only instance but stays, being patched.
    patch(unplaced);
    ASSERT_TRUE(removeInstances({instanceOf(unplaced)}));
    ASSERT_TRUE(Archive::ConstObjectPtr<Fixture>::find(unplaced));
    EXPECT_EQ(std::int32_t(fixtures().at(unplaced).order), -1);

    FixtureInstanceSettings settings;
    settings.spaceId = spaceId;
    auto push = [&](Archive::ObjectId fixtureId) {
        auto command = std::make_unique<CreateFixtureInstanceCommand>(
            fixtureId, settings, std::vector<QPoint>{QPoint(40, 40), QPoint(50, 40)}, *engine);
        return undoManager().push(command);
    };
    ASSERT_TRUE(push(unplaced));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("New Fixture Instance"));
    EXPECT_EQ(fixtures().at(unplaced).order, 2u) << "one past the space's highest order (1)";
    ASSERT_TRUE(push(placed));
    EXPECT_EQ(fixtures().at(placed).order, 1u);
    EXPECT_EQ(instances().size(), 5u);
    const auto* last =
        static_cast<const CreateFixtureInstanceCommand*>(stack().command(stack().count() - 1));
    std::vector<std::size_t> newIds;
    const bitvector& createdIds = last->createdInstanceIds();
    for (auto bit = createdIds.find_first(); bit != bitvector::npos;
         bit = createdIds.find_next(bit))
        newIds.push_back(bit);
    EXPECT_EQ(selected(4), newIds);

    // Record and swap: redo, undo, redo gives the first redo's objects with the same ids.
    const auto afterRedo = instances();
    const auto fixturesAfter = fixtures();
    stack().undo();
    stack().undo();
    EXPECT_EQ(instances().size(), 1u);
    EXPECT_EQ(std::int32_t(fixtures().at(unplaced).order), -1);
    EXPECT_TRUE(selected(4).empty());
    stack().redo();
    stack().redo();
    EXPECT_EQ(instances(), afterRedo);
    EXPECT_EQ(fixtures(), fixturesAfter);

    auto stale = std::make_unique<CreateFixtureInstanceCommand>(
        1999, settings, std::vector<QPoint>{QPoint()}, *engine);
    EXPECT_FALSE(undoManager().push(stale)) << "a fixture that does not exist";
}

TEST_F(FixtureCommands, DeletingInstancesKeepsPatchedAndPartlyPlacedFixtures)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0), QPoint(20, 0)}));
    const auto made = fixtures();
    auto it = made.begin();
    const Archive::ObjectId loose = (it++)->first;
    const Archive::ObjectId patched = (it++)->first;
    const Archive::ObjectId twice = it->first;
    patch(patched);
    FixtureInstanceSettings settings;
    settings.spaceId = spaceId;
    auto extra = std::make_unique<CreateFixtureInstanceCommand>(
        twice, settings, std::vector<QPoint>{QPoint(30, 30)}, *engine);
    ASSERT_TRUE(undoManager().push(extra));
    const auto before = fixtures();
    const auto placedBefore = instances();
    const auto groupMembersBefore = groupMembers(UsageTracker::findModelGroup(key));

    selection->select(2, loose, SelectionManager::ClearAndSelect);
    ASSERT_TRUE(removeInstances({instanceOf(loose), instanceOf(patched), instanceOf(twice)}));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Delete Fixture"));
    const auto after = fixtures();
    EXPECT_FALSE(after.count(loose)) << "unpatched and without instances: deleted";
    ASSERT_TRUE(after.count(patched));
    EXPECT_EQ(std::int32_t(after.at(patched).order), -1);
    ASSERT_TRUE(after.count(twice));
    EXPECT_EQ(after.at(twice).order, before.at(twice).order) << "still placed: untouched";
    EXPECT_EQ(instances().size(), 1u);
    EXPECT_TRUE(selected(2).empty());

    stack().undo();
    EXPECT_EQ(fixtures(), before);
    EXPECT_EQ(instances(), placedBefore);
    EXPECT_EQ(groupMembers(UsageTracker::findModelGroup(key)), groupMembersBefore);
    stack().redo();
    EXPECT_EQ(fixtures(), after);

    EXPECT_FALSE(removeInstances({})) << "an empty set";
    EXPECT_FALSE(removeInstances({3999})) << "an instance that does not exist";
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FixtureCommands, TypeChangeRefusesSilently)
{
    const FixtureModelKey key = addModel(1, 2);
    const FixtureModelKey threeElements = addModel(2, 3);
    const FixtureModelKey dali = addModel(3, 2, 3, 9);
    ASSERT_TRUE(create(key, {QPoint()}));
    const Archive::ObjectId fixtureId = fixtures().begin()->first;
    EXPECT_FALSE(retype(fixtureId, key)) << "its own model";
    EXPECT_FALSE(retype(fixtureId, threeElements)) << "another element count";
    EXPECT_FALSE(retype(fixtureId, dali)) << "a DALI model for a fixture that is not";
    EXPECT_FALSE(retype(fixtureId, FixtureModelKey(9, 9, 9))) << "no model of the project";
    EXPECT_FALSE(retype(1999, addModel(4, 2))) << "a fixture that does not exist";
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FixtureCommands, TypeChangeKeepsWhatStillFitsOfThePatch)
{
    const FixtureModelKey ten = addModel(1, 1, 10);
    const FixtureModelKey eight = addModel(2, 1, 8);
    const FixtureModelKey twelve = addModel(3, 1, 12);
    const FixtureModelKey otherTen = addModel(4, 1, 10);
    struct Case
    {
        const char* what;
        FixtureModelKey key;
        // The channel count of the one record left, 0 for none.
        std::uint16_t channels;
    };
    for (const Case& c :
         {Case{"smaller", eight, 8}, Case{"larger", twelve, 0}, Case{"as large", otherTen, 10}}) {
        ASSERT_TRUE(create(ten, {QPoint(), QPoint(10, 0)})) << c.what;
        const Archive::ObjectId fixtureId = fixtures().rbegin()->first;
        const auto elementId = Archive::ConstObjectPtr<Fixture>::find(fixtureId)->elementIds()[0];
        const Archive::ObjectId universeId = patch(fixtureId, 5, 10);
        const auto patchBefore = patchOf(universeId);
        const auto groupBefore = groupMembers(UsageTracker::findModelGroup(ten));
        const auto fixturesBefore = fixtures();
        const QString nameBefore = Archive::ConstObjectPtr<Fixture>::find(fixtureId)->getUserName();

        ASSERT_TRUE(retype(fixtureId, c.key)) << c.what;
        EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Change Fixture Type"));
        const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
        EXPECT_EQ(fixture->fixtureModelId(), UsageTracker::findFixtureModel(c.key));
        const auto patchAfter = patchOf(universeId);
        if (c.channels == 0) {
            EXPECT_TRUE(patchAfter.empty()) << c.what;
        } else {
            ASSERT_EQ(patchAfter.size(), 1u) << c.what;
            EXPECT_EQ(patchAfter.begin()->elementId, elementId) << c.what;
            EXPECT_EQ(patchAfter.begin()->startChannel, 5) << c.what;
            EXPECT_EQ(patchAfter.begin()->channelCount, c.channels) << c.what;
        }
        // The other fixtures of the old model keep its default group.
        EXPECT_EQ(groupMembers(UsageTracker::findModelGroup(ten)).size(), groupBefore.size() - 1)
            << c.what;
        EXPECT_EQ(groupMembers(UsageTracker::findModelGroup(c.key)).size(), 1u) << c.what;

        stack().undo();
        EXPECT_EQ(fixtures(), fixturesBefore) << c.what;
        EXPECT_EQ(patchOf(universeId), patchBefore) << c.what;
        EXPECT_EQ(groupMembers(UsageTracker::findModelGroup(ten)), groupBefore) << c.what;
        EXPECT_EQ(Archive::ConstObjectPtr<Fixture>::find(fixtureId)->getUserName(), nameBefore);
        stack().redo();
        EXPECT_EQ(patchOf(universeId), patchAfter) << c.what;
        stack().clear();
    }
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FixtureCommands, TypeChangeOfTheLastUserFreesItsGroup)
{
    const FixtureModelKey first = addModel(1);
    const FixtureModelKey second = addModel(2);
    ASSERT_TRUE(create(first, {QPoint()}));
    const Archive::ObjectId fixtureId = fixtures().begin()->first;
    const auto oldGroup = UsageTracker::findModelGroup(first);
    ASSERT_TRUE(retype(fixtureId, second));
    EXPECT_EQ(UsageTracker::findModelGroup(first), Archive::INVALID_OBJECT);
    EXPECT_FALSE(Archive::ConstObjectPtr<Group>::find(oldGroup));
    EXPECT_NE(UsageTracker::findModelGroup(second), Archive::INVALID_OBJECT);
    stack().undo();
    EXPECT_EQ(UsageTracker::findModelGroup(first), oldGroup);
    EXPECT_EQ(UsageTracker::findModelGroup(second), Archive::INVALID_OBJECT);
    EXPECT_EQ(groupMembers(oldGroup).size(), 1u);
}

// The static scenes' looks pass through the scene editor's value slots: values without a slot
// go, and undo brings the former look back.
TEST_F(FixtureCommands, TypeChangeNormalisesTheStaticScenesLooks)
{
    const FixtureModelKey first = addModel(1);
    const FixtureModelKey second = addModel(2);
    ASSERT_TRUE(create(first, {QPoint()}));
    const Archive::ObjectId fixtureId = fixtures().begin()->first;
    const std::uint32_t element =
        Archive::ConstObjectPtr<Fixture>::find(fixtureId)->elementIds().at(0);
    Look look;
    for (const std::uint8_t parameter : {0, 2}) {
        Lkel lkel;
        lkel.setType(LKEL_LEVEL);
        lkel.setElementId(std::uint16_t(element));
        lkel.setParamIndex(parameter);
        look.appendLkel(lkel);
    }
    Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto scene = Archive::ObjectPtr<StaticScene>::create();
        scene->setLook(look);
        Archive::addObject(getArrayIdForType<StaticScene>(), sceneId, scene);
        transaction.commit();
    }
    const auto lookOf = [sceneId] {
        return Archive::ConstObjectPtr<StaticScene>::find(sceneId)->look().lkels;
    };
    ASSERT_NE(sceneEditor, nullptr);
    sceneEditor->enabled = true;

    ASSERT_TRUE(retype(fixtureId, second));
    EXPECT_EQ(sceneEditor->table.rebuilds, 1);
    ASSERT_EQ(lookOf().size(), 1u);
    EXPECT_EQ(lookOf().front().getParamIndex(), 0);
    stack().undo();
    EXPECT_EQ(lookOf(), look.lkels);
    stack().redo();
    EXPECT_EQ(lookOf().size(), 1u);
    // Redo swaps the recorded edits back: the slots are not asked again.
    EXPECT_EQ(sceneEditor->table.rebuilds, 1);
}

TEST_F(FixtureCommands, ReassignOntoExistingFixtures)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0), QPoint(20, 0)}));
    const auto made = fixtures();
    auto it = made.begin();
    const Archive::ObjectId loose = (it++)->first;
    const Archive::ObjectId patched = (it++)->first;
    const Archive::ObjectId target = it->first;
    patch(patched);
    const Archive::ObjectId looseInstance = instanceOf(loose);
    EXPECT_FALSE(reassign(looseInstance, loose)) << "the fixture it belongs to";
    EXPECT_FALSE(reassign(Archive::ObjectId(3999), target)) << "an instance that does not exist";
    // A fixture in another space.
    const Archive::ObjectId otherSpace = addSpace();
    auto placeElsewhere = std::make_unique<CreateFixtureCommand>(
        key, otherSpace, std::vector<QPoint>{QPoint()}, *engine);
    ASSERT_TRUE(undoManager().push(placeElsewhere));
    Archive::ObjectId foreign = Archive::INVALID_OBJECT;
    for (const auto& [id, owner] : instances())
        if (owner.second == otherSpace)
            foreign = owner.first;
    EXPECT_FALSE(reassign(looseInstance, foreign)) << "a fixture of another space";
    const int pushed = stack().count();

    // The only instance of an unpatched fixture: the fixture goes.
    const auto before = fixtures();
    ASSERT_TRUE(reassign(looseInstance, target));
    EXPECT_EQ(stack().text(pushed), QStringLiteral("Reassign Fixture Instance"));
    EXPECT_FALSE(fixtures().count(loose));
    EXPECT_EQ(instances().at(looseInstance).first, target);
    EXPECT_EQ(selected(4), std::vector<std::size_t>{looseInstance});
    stack().undo();
    EXPECT_EQ(fixtures(), before);
    EXPECT_EQ(instances().at(looseInstance).first, loose);

    // The only instance of a patched fixture: the fixture stays, without instances.
    ASSERT_TRUE(reassign(instanceOf(patched), target));
    EXPECT_TRUE(fixtures().count(patched));
    EXPECT_EQ(instanceOf(patched), Archive::INVALID_OBJECT);

    // A target placed nowhere is accepted.
    ASSERT_TRUE(reassign(looseInstance, patched));
    EXPECT_EQ(instances().at(looseInstance).first, patched);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FixtureCommands, ReassignOntoANewFixture)
{
    const FixtureModelKey key = addModel(1);
    const FixtureModelKey other = addModel(2);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0)}));
    const Archive::ObjectId source = fixtures().begin()->first;
    const Archive::ObjectId instanceId = instanceOf(source);
    EXPECT_FALSE(reassign(instanceId, FixtureModelKey(9, 9, 9))) << "a model not in the project";

    const auto before = fixtures();
    ASSERT_TRUE(reassign(instanceId, other));
    const auto* command =
        static_cast<const ReassignFixtureInstanceCommand*>(stack().command(stack().count() - 1));
    const Archive::ObjectId made = command->fixtureId();
    const auto after = fixtures();
    ASSERT_TRUE(after.count(made));
    EXPECT_FALSE(after.count(source)) << "its only instance moved away";
    // The number is taken before the source goes, so 1 and 2 are still in use.
    EXPECT_EQ(after.at(made).number, 3u) << "the lowest free number";
    EXPECT_EQ(after.at(made).order, 3u) << "one past the space's highest order";
    EXPECT_EQ(after.at(made).model, UsageTracker::findFixtureModel(other));
    EXPECT_EQ(instances().at(instanceId).first, made);
    EXPECT_EQ(groupMembers(UsageTracker::findModelGroup(other)).size(), 1u);
    stack().undo();
    EXPECT_EQ(fixtures(), before);
    EXPECT_EQ(UsageTracker::findModelGroup(other), Archive::INVALID_OBJECT);
    stack().redo();
    EXPECT_EQ(fixtures(), after);
    EXPECT_EQ(instances().at(instanceId).first, made);
}

TEST_F(FixtureCommands, AFailedUndoLeavesTheProjectAndTheNextRedoAlone)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint()}));
    const Archive::ObjectId fixtureId = fixtures().begin()->first;
    FixtureInstanceSettings settings;
    settings.spaceId = spaceId;
    std::unique_ptr<CreateFixtureInstanceCommand> command =
        std::make_unique<FailingUndoInstanceCommand>(fixtureId, settings,
                                                     std::vector<QPoint>{QPoint(9, 9)}, *engine);
    ASSERT_TRUE(undoManager().push(command));
    const auto withInstance = instances();
    ASSERT_EQ(withInstance.size(), 2u);

    stack().undo();
    EXPECT_EQ(errors, QStringList{QStringLiteral("New Fixture Instance command")});
    EXPECT_EQ(instances(), withInstance) << "rolled back";
    // The stack counts the undo as done; the redo after it has nothing to bring back.
    stack().redo();
    EXPECT_EQ(instances(), withInstance);
    stack().undo();
    EXPECT_EQ(instances().size(), 1u);
    stack().redo();
    EXPECT_EQ(instances(), withInstance);
    EXPECT_EQ(errors.size(), 1);
}

DiscoveredFixtures::Entry discovered(std::uint32_t address, const FixtureModelKey& key,
                                     std::vector<std::uint64_t> uids = {},
                                     std::uint32_t fixtureId = Archive::INVALID_OBJECT)
{
    DiscoveredFixtures::Entry entry;
    entry.address = address;
    entry.footprint = 3;
    entry.personality = 0;
    entry.modelKey = key;
    entry.deviceKeys = std::move(uids);
    entry.fixtureId = fixtureId;
    return entry;
}

TEST_F(FixtureCommands, DiscoveryCommitRefusesSilently)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint()}));
    const Archive::ObjectId universeId = patch(fixtures().begin()->first, 40);
    const UniverseAddress address = Archive::ConstObjectPtr<Universe>::find(universeId)->address();
    auto push = [&](const DiscoveredFixtures& found) {
        auto command = std::make_unique<CommitDiscoveredFixturesCommand>(*engine, address, found,
                                                                         PatchRecordContainer());
        return undoManager().push(command);
    };
    EXPECT_FALSE(push(DiscoveredFixtures())) << "no entries";
    DiscoveredFixtures clash;
    clash.addEntry(discovered(0, key));
    clash.addEntry(discovered(2, key));
    EXPECT_FALSE(push(clash)) << "overlapping entries";
    DiscoveredFixtures unknown;
    unknown.addEntry(discovered(0, FixtureModelKey(9, 9, 9)));
    EXPECT_FALSE(push(unknown)) << "a model neither the project nor the library knows";
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(fixtures().size(), 1u);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FixtureCommands, DiscoveryCommitReplacesThePatchAtTheAddresses)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(), QPoint(10, 0)}));
    const auto made = fixtures();
    const Archive::ObjectId orphan = made.begin()->first;
    const Archive::ObjectId named = std::next(made.begin())->first;
    // The orphan loses its only instance and is patched at the discovered addresses.
    const Archive::ObjectId universeId = patch(orphan, 0);
    ASSERT_TRUE(removeInstances({instanceOf(orphan)}));
    {
        // Another fixture holds the UID that the discovery finds.
        Archive::EditTransaction transaction(project->databaseId());
        Archive::editObject<Fixture>(named)->addRdmUid(0x1234);
        UsageTracker::setFixtureKey(0x1234, named);
        transaction.commit();
    }
    const auto before = fixtures();
    const auto patchBefore = patchOf(universeId);
    const UniverseAddress address = Archive::ConstObjectPtr<Universe>::find(universeId)->address();

    DiscoveredFixtures found;
    found.addEntry(discovered(0, key, {0x1234}));
    found.addEntry(discovered(6, key, {}, named));
    auto command = std::make_unique<CommitDiscoveredFixturesCommand>(
        *engine, address, found, PatchCache::instance()->recordsOfUniverse(universeId));
    ASSERT_TRUE(undoManager().push(command));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Commit Discovered Fixtures"));
    const auto after = fixtures();
    EXPECT_FALSE(after.count(orphan)) << "no instance and its patch replaced: deleted";
    ASSERT_EQ(after.size(), 2u) << "one new fixture; the named one is re-patched";
    Archive::ObjectId created = Archive::INVALID_OBJECT;
    for (const auto& entry : after)
        if (entry.first != named)
            created = entry.first;
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x1234), created);
    EXPECT_FALSE(Archive::ConstObjectPtr<Fixture>::find(named)->hasRdmUid(0x1234));
    EXPECT_TRUE(Archive::ConstObjectPtr<Fixture>::find(created)->hasRdmUid(0x1234));
    std::map<std::uint32_t, std::uint16_t> starts;
    for (const PatchRecord& record : patchOf(universeId))
        starts[Archive::ConstObjectPtr<FixtureElement>::find(record.elementId)->fixtureId()] =
            record.startChannel;
    EXPECT_EQ(starts, (std::map<std::uint32_t, std::uint16_t>{{created, 0}, {named, 6}}));

    stack().undo();
    EXPECT_EQ(fixtures(), before);
    EXPECT_EQ(patchOf(universeId), patchBefore);
    EXPECT_EQ(UsageTracker::findFixtureByKey(0x1234), named);
    stack().redo();
    EXPECT_EQ(fixtures(), after);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FixtureCommands, DiscoveryCommitAddsALibraryModelOnceAndRedoesWithoutTheLibrary)
{
    OneModelLibrary library;
    library.model.spec().key = FixtureModelKey(1, 500, 0);
    library.model.spec().name = QStringLiteral("Found");
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 3)};
    library.model.setElements({element});
    FixtureLibraryAccess* installed = FixtureLibraryAccess::instance();
    FixtureLibraryAccess::setInstance(&library);
    const std::uint32_t universeId = [&] {
        Archive::EditTransaction transaction(project->databaseId());
        const std::uint32_t id =
            PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, nextUniverse++});
        transaction.commit();
        return id;
    }();
    const UniverseAddress address = Archive::ConstObjectPtr<Universe>::find(universeId)->address();
    DiscoveredFixtures found;
    found.addEntry(discovered(0, library.model.spec().key));
    found.addEntry(discovered(3, library.model.spec().key));
    auto command = std::make_unique<CommitDiscoveredFixturesCommand>(*engine, address, found,
                                                                     PatchRecordContainer());
    ASSERT_TRUE(undoManager().push(command));
    const std::uint32_t modelId = UsageTracker::findFixtureModel(library.model.spec().key);
    ASSERT_NE(modelId, Archive::INVALID_OBJECT);
    const auto after = fixtures();
    EXPECT_EQ(after.size(), 2u);
    for (const auto& entry : after)
        EXPECT_EQ(entry.second.model, modelId) << "one model for both entries";
    EXPECT_EQ(patchOf(universeId).size(), 2u);

    stack().undo();
    EXPECT_EQ(UsageTracker::findFixtureModel(library.model.spec().key), Archive::INVALID_OBJECT);
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(patchOf(universeId).empty());
    FixtureLibraryAccess::setInstance(installed);
    stack().redo();
    EXPECT_EQ(fixtures(), after);
    EXPECT_EQ(UsageTracker::findFixtureModel(library.model.spec().key), modelId);
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
