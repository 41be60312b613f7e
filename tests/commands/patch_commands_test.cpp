// The patch commands on an activated engine with the real patch cache: the channel limit with
// replaced records freed first, new fixtures patched back to back, orphans deleted and brought
// back, a fixture patched again never taken for an orphan, a patch moved onto another fixture
// with its RDM UIDs, stale record sets refused, and undo and redo that give back the same objects.
#include "commands/fixture_command_test.h"

#include "commands/create_and_patch_fixtures_command.h"
#include "commands/move_patch_to_fixture_command.h"
#include "commands/patch_fixtures_command.h"
#include "commands/unpatch_fixtures_command.h"

#include "operations/fixture_objects.h"
#include "operations/patch_operations.h"
#include "output/patch_usage_calculator.h"

#include "model/controller.h"

namespace {

using namespace CommandsTest;

class PatchCommands : public FixtureSetCommands
{
protected:
    void setChannelLimit(std::uint32_t limit)
    {
        Archive::EditTransaction transaction(project->databaseId());
        if (auto controller = Archive::editObject<Controller>(0)) {
            controller->setCapacity(limit);
        } else {
            auto added = Archive::ObjectPtr<Controller>::create();
            added->setKind(7);
            added->setCapacity(limit);
            Archive::ObjectId id = 0;
            Archive::addObject(getArrayIdForType<Controller>(), id, added);
        }
        transaction.commit();
    }

    static std::uint32_t channelTotal() { return PatchUsageCalculator(0).total; }

    static std::vector<std::uint64_t> uidsOf(Archive::ObjectId fixtureId)
    {
        return Archive::ConstObjectPtr<Fixture>::find(fixtureId)->rdmUids();
    }

    bool createAndPatch(const FixtureModelKey& key, std::uint64_t count, std::uint32_t universeId,
                        std::uint16_t address, const PatchRecordContainer& replaced = {},
                        CreateAndPatchFixturesCommand::PatchedCallback onPatched = nullptr)
    {
        auto command = std::make_unique<CreateAndPatchFixturesCommand>(
            key, count, universeId, address, replaced, *engine, std::move(onPatched));
        const bool pushed = undoManager().push(command);
        processEvents();
        return pushed;
    }

    bool patchFixtures(const PatchRecordContainer& added, const PatchRecordContainer& replaced)
    {
        auto command = std::make_unique<PatchFixturesCommand>(added, replaced, *engine, nullptr);
        const bool pushed = undoManager().push(command);
        processEvents();
        return pushed;
    }
};

// A first execution that fails inside its transaction, after the work.
class FailingCreateAndPatchCommand : public CreateAndPatchFixturesCommand
{
public:
    using CreateAndPatchFixturesCommand::CreateAndPatchFixturesCommand;

protected:
    void doRedo() override
    {
        CreateAndPatchFixturesCommand::doRedo();
        failOnce(failNext, 2);
    }

public:
    bool failNext = true;
};

struct LimitCase
{
    std::uint32_t limit;
    bool passes;
};

TEST_F(PatchCommands, ChannelLimitCountsTheNewPatchAgainstTheControllersMaximum)
{
    const FixtureModelKey key = addModel(1, 1, 3);
    // Two fixtures of three channels: six channels.
    for (const LimitCase& c : {LimitCase{0, true}, LimitCase{6, true}, LimitCase{5, false}}) {
        setChannelLimit(c.limit);
        ui.messages.clear();
        const int before = stack().index();
        EXPECT_EQ(createAndPatch(key, 2, emptyUniverse(), 1), c.passes) << c.limit;
        EXPECT_EQ(stack().index(), before + (c.passes ? 1 : 0));
        if (c.passes) {
            EXPECT_TRUE(ui.messages.isEmpty());
            undo();
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.messages[0].text,
                  QStringLiteral("There is insufficient capacity to add this patch."));
        EXPECT_EQ(
            ui.messages[0].informativeText,
            QStringLiteral("Adding this patch will exceed the maximum of 5 patched channels."));
    }
}

TEST_F(PatchCommands, ReplacedRecordsAreFreedBeforeTheNewPatchIsCounted)
{
    const FixtureModelKey key = addModel(1, 1, 3);
    const std::uint32_t universeId = emptyUniverse();
    ASSERT_TRUE(createAndPatch(key, 2, universeId, 1));
    setChannelLimit(6);
    const auto created =
        static_cast<const CreateAndPatchFixturesCommand*>(stack().command(0))->createdFixtureIds();
    const Archive::ObjectId a = Archive::ObjectId(created.find_first());
    // A third fixture on top of a full patch is refused ...
    EXPECT_FALSE(createAndPatch(key, 1, universeId, 20));
    EXPECT_EQ(ui.messages.size(), 1);
    // ... but the same footprint in place of the first fixture's passes, and the first fixture,
    // left without patch and place, goes.
    EXPECT_TRUE(createAndPatch(key, 1, universeId, 1, recordsOf(a)));
    EXPECT_FALSE(exists(a));
    EXPECT_EQ(channelTotal(), 6u);
    undo();
    EXPECT_TRUE(exists(a));
    EXPECT_EQ(addressesOf(a), (std::vector<Address>{{universeId, 1}}));
}

TEST_F(PatchCommands, NewFixturesArePatchedBackToBackSelectedAndAnnounced)
{
    const FixtureModelKey key = addModel(1, 2, 3); // two elements, six channels
    const std::uint32_t universeId = emptyUniverse();
    std::vector<std::size_t> heard;
    ASSERT_TRUE(createAndPatch(key, 3, universeId, 10, {},
                               [&](const PatchRecordContainer& r) { heard.push_back(r.size()); }));
    EXPECT_EQ(stack().text(0), QStringLiteral("Patch Fixtures"));
    EXPECT_EQ(heard, (std::vector<std::size_t>{6}));
    const auto made = fixtures();
    ASSERT_EQ(made.size(), 3u);
    std::vector<Address> firsts;
    std::vector<std::uint32_t> numbers;
    for (const auto& [id, state] : made) {
        numbers.push_back(state.number);
        EXPECT_EQ(instanceOf(id), Archive::INVALID_OBJECT);
        const auto addresses = addressesOf(id);
        ASSERT_EQ(addresses.size(), 2u);
        EXPECT_EQ(addresses[1].second, addresses[0].second + 3);
        firsts.push_back(addresses[0]);
    }
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(firsts, (std::vector<Address>{{universeId, 10}, {universeId, 16}, {universeId, 22}}));
    std::vector<std::size_t> ids;
    for (const auto& entry : made)
        ids.push_back(entry.first);
    EXPECT_EQ(selected(2), ids);
    processEvents();
    EXPECT_EQ(events.arrays, (std::vector<int>{2}));
    EXPECT_EQ(events.counts, (std::vector<std::size_t>{3}));

    const auto patch = patchOf(universeId);
    undo();
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(patchOf(universeId).empty());
    EXPECT_TRUE(selected(2).empty());
    redo();
    EXPECT_EQ(fixtures(), made);
    EXPECT_EQ(patchOf(universeId), patch);
    EXPECT_EQ(heard.size(), 1u) << "only the first execution reports";
    EXPECT_EQ(events.arrays.size(), 1u);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PatchCommands, OrphansOfTheReplacedRangeGoAndComeBackWithTheirRecords)
{
    const FixtureModelKey key = addModel(1, 1, 3);
    const std::uint32_t universeId = emptyUniverse();
    const Archive::ObjectId orphan = unplacedFixture(key);
    ASSERT_TRUE(create(key, {QPoint(0, 0)}));
    processEvents();
    const Archive::ObjectId placed = lastCreation().createdFixtureIds().find_first();
    patchAt(orphan, universeId, 1);
    patchAt(placed, universeId, 4);
    PatchRecordContainer replaced = recordsOf(orphan);
    for (const auto& entry : recordsOf(placed))
        replaced.insert(entry);
    // Without a callback the commit is complete: no error report.
    ASSERT_TRUE(createAndPatch(key, 2, universeId, 1, replaced));
    EXPECT_FALSE(exists(orphan));
    EXPECT_TRUE(exists(placed)) << "a fixture on the plan is no orphan";
    EXPECT_TRUE(recordsOf(placed).empty());
    EXPECT_TRUE(errors.isEmpty());
    undo();
    EXPECT_TRUE(exists(orphan));
    EXPECT_EQ(addressesOf(orphan), (std::vector<Address>{{universeId, 1}}));
    EXPECT_EQ(addressesOf(placed), (std::vector<Address>{{universeId, 4}}));
    redo();
    EXPECT_FALSE(exists(orphan));
}

TEST_F(PatchCommands, PatchingKeepsARepatchedFixtureAndRefusesStaleOrEmptySets)
{
    const FixtureModelKey key = addModel(1, 1, 3);
    const std::uint32_t universeId = emptyUniverse();
    const Archive::ObjectId fixture = unplacedFixture(key);
    patchAt(fixture, universeId, 1);
    const PatchRecordContainer before = recordsOf(fixture);

    EXPECT_FALSE(patchFixtures(PatchRecordContainer(), before));
    ASSERT_TRUE(patchFixtures(fixturePatch(fixture, universeId, 30), before));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Patch Fixtures"));
    EXPECT_TRUE(exists(fixture)) << "a fixture patched again is never an orphan";
    EXPECT_EQ(addressesOf(fixture), (std::vector<Address>{{universeId, 30}}));
    // The records it replaced are gone: a second command built from them is stale.
    EXPECT_FALSE(patchFixtures(fixturePatch(fixture, universeId, 60), before));
    EXPECT_FALSE(pushCommand<UnpatchFixturesCommand>(before));
    undo();
    EXPECT_EQ(addressesOf(fixture), (std::vector<Address>{{universeId, 1}}));
    redo();
    EXPECT_EQ(addressesOf(fixture), (std::vector<Address>{{universeId, 30}}));
}

TEST_F(PatchCommands, UnpatchingDeletesOrphansOnlyAndUndoRestoresThem)
{
    const FixtureModelKey key = addModel(1, 2, 3);
    const std::uint32_t universeId = emptyUniverse();
    const Archive::ObjectId orphan = unplacedFixture(key);
    const Archive::ObjectId twice = unplacedFixture(key);
    patchAt(orphan, universeId, 1);
    patchAt(twice, universeId, 10);
    patchAt(twice, universeId, 20);
    EXPECT_FALSE(pushCommand<UnpatchFixturesCommand>(PatchRecordContainer()));

    PatchRecordContainer records = recordsOf(orphan);
    for (const auto& entry : fixturePatch(twice, universeId, 10))
        records.insert(entry);
    selection->select(2, orphan, SelectionManager::Select);
    ASSERT_TRUE(pushCommand<UnpatchFixturesCommand>(records));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Unpatch Fixtures"));
    EXPECT_FALSE(exists(orphan));
    EXPECT_TRUE(selected(2).empty());
    EXPECT_TRUE(exists(twice)) << "its elements keep their second patch";
    EXPECT_EQ(addressesOf(twice), (std::vector<Address>{{universeId, 20}, {universeId, 23}}));
    const auto afterRedo = fixtures();
    undo();
    EXPECT_TRUE(exists(orphan));
    EXPECT_EQ(addressesOf(orphan), (std::vector<Address>{{universeId, 1}, {universeId, 4}}));
    EXPECT_EQ(addressesOf(twice).size(), 4u);
    redo();
    EXPECT_EQ(fixtures(), afterRedo);
}

TEST_F(PatchCommands, MovingAPatchKeepsTheChannelsMergesTheUidsAndDeletesTheSource)
{
    const FixtureModelKey key = addModel(1, 1, 3);
    const std::uint32_t universeId = emptyUniverse();
    const Archive::ObjectId source = unplacedFixture(key, {50, 10, 30});
    ASSERT_TRUE(create(key, {QPoint(0, 0)}));
    processEvents();
    const Archive::ObjectId target = lastCreation().createdFixtureIds().find_first();
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::editObject<Fixture>(target)->addRdmUid(30);
        Archive::editObject<Fixture>(target)->addRdmUid(40);
        transaction.commit();
    }
    patchAt(source, universeId, 7);
    const std::uint32_t total = channelTotal();

    EXPECT_FALSE(pushCommand<MovePatchToFixtureCommand>(target, target));
    EXPECT_FALSE(pushCommand<MovePatchToFixtureCommand>(target, source)) << "target has no patch";
    ASSERT_TRUE(pushCommand<MovePatchToFixtureCommand>(source, target));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Patch Fixture"));
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(addressesOf(target), (std::vector<Address>{{universeId, 7}}));
    EXPECT_EQ(channelTotal(), total);
    EXPECT_EQ(uidsOf(target), (std::vector<std::uint64_t>{10, 30, 40, 50}));
    EXPECT_EQ(UsageTracker::findFixtureByKey(50), target);

    undo();
    ASSERT_TRUE(exists(source));
    EXPECT_EQ(addressesOf(source), (std::vector<Address>{{universeId, 7}}));
    EXPECT_TRUE(recordsOf(target).empty());
    EXPECT_EQ(uidsOf(target), (std::vector<std::uint64_t>{30, 40}));
    EXPECT_EQ(uidsOf(source), (std::vector<std::uint64_t>{10, 30, 50}));
    EXPECT_EQ(UsageTracker::findFixtureByKey(50), source);
    redo();
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(uidsOf(target), (std::vector<std::uint64_t>{10, 30, 40, 50}));
}

TEST_F(PatchCommands, FailedFirstCreationStaysOnTheStackAndDoesNothingAfterwards)
{
    const FixtureModelKey key = addModel(1, 1, 3);
    const std::uint32_t universeId = emptyUniverse();
    int heard = 0;
    std::unique_ptr<CreateAndPatchFixturesCommand> command =
        std::make_unique<FailingCreateAndPatchCommand>(
            key, 2, universeId, 1, PatchRecordContainer(), *engine,
            [&](const PatchRecordContainer&) { ++heard; });
    undoManager().push(command);
    processEvents();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(fixtures().empty());
    EXPECT_EQ(heard, 0);
    undo();
    redo();
    undo();
    redo();
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(patchOf(universeId).empty());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(events.arrays.empty());
}

TEST_F(PatchCommands, CapacityIsCheckedForFixturesBeforeThePatchLimit)
{
    const FixtureModelKey key = addModel(1, 1, 3);
    const std::uint32_t universeId = emptyUniverse();
    setChannelLimit(1);
    {
        // The project's fixtures up to its last free id but one.
        Archive::EditTransaction transaction(project->databaseId());
        const std::uint32_t modelId = UsageTracker::findFixtureModel(key);
        for (std::uint64_t n = PendaxOperations::remainingCapacity(2); n > 1; --n)
            PendaxOperations::createFixture(modelId);
        transaction.commit();
    }
    EXPECT_FALSE(createAndPatch(key, 2, universeId, 1));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("fixture"))) << "fixtures come first";
    EXPECT_FALSE(ui.messages[0].text.contains(QStringLiteral("patch")));
    EXPECT_FALSE(createAndPatch(key, 1, universeId, 1));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[1].text,
              QStringLiteral("There is insufficient capacity to add this patch."));
    setChannelLimit(3);
    EXPECT_TRUE(createAndPatch(key, 1, universeId, 1));
    EXPECT_EQ(PendaxOperations::remainingCapacity(2), 0u);
}

} // namespace
