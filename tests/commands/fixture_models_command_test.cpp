// The fixture library models command on an activated engine with a fixture library loaded from
// definition files the test writes (one of them a definition of the user's own): keys that change
// nothing, models still in use, the model capacity counted as adds less removes, the custom
// file's reference released and taken again, and ids kept across undo and redo.
#include "commands/fixture_command_test.h"

#include "commands/add_and_remove_fixture_models_command.h"

#include "fixture_library/library_test_support.h"
#include "project/pendax_project_resource_manager.h"

namespace {

using namespace CommandsTest;
using LibraryTest::Definition;
using LibraryTest::definitionText;

// A step that fails inside its transaction, after the work, when told to.
class FailingModelsCommand : public AddAndRemoveFixtureModelsCommand
{
public:
    using AddAndRemoveFixtureModelsCommand::AddAndRemoveFixtureModelsCommand;

protected:
    void doRedo() override
    {
        AddAndRemoveFixtureModelsCommand::doRedo();
        failOnce(failRedo, 34);
    }
    void doUndo() override
    {
        AddAndRemoveFixtureModelsCommand::doUndo();
        failOnce(failUndo, 34);
    }

public:
    bool failRedo = false;
    bool failUndo = false;
};

class FixtureModelsCommand : public FixtureCommands
{
protected:
    void SetUp() override
    {
        FixtureCommands::SetUp();
        for (const auto& [name, number] : std::vector<std::pair<QString, int>>{
                 {QStringLiteral("Par"), 2}, {QStringLiteral("Wash"), 3}}) {
            Definition definition;
            definition.name = name;
            definition.model = number;
            folders.write(QStringLiteral("system/fixtures/acme/%1.txt").arg(name),
                          definitionText(definition));
        }
        Definition mine;
        mine.name = QStringLiteral("Mine");
        mine.model = 4;
        mine.uuid = QStringLiteral("{0b7a3c52-51a8-4b4e-9f5e-3d7a8e1c2f10}");
        folders.write(QStringLiteral("user/Fixtures/mine.txt"), definitionText(mine));
        library = folders.load();
        ASSERT_NE(library->findFixtureModel(mineKey), nullptr);
        installed = FixtureLibraryAccess::instance();
        FixtureLibraryAccess::setInstance(library.get());
        if (!Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
                PendaxProjectResourceManager::fixedId)) {
            Archive::EditTransaction transaction(project->databaseId());
            Archive::ObjectId id = PendaxProjectResourceManager::fixedId;
            Archive::addObject(37, id, Archive::ObjectPtr<PendaxProjectResourceManager>::create());
            transaction.commit();
        }
    }
    void TearDown() override
    {
        FixtureLibraryAccess::setInstance(installed);
        FixtureCommands::TearDown();
    }

    bool configure(const std::vector<FixtureModelKey>& add,
                   const std::vector<FixtureModelKey>& remove)
    {
        auto command = std::make_unique<AddAndRemoveFixtureModelsCommand>(add, remove, *engine);
        return undoManager().push(command);
    }
    static std::uint32_t idOf(const FixtureModelKey& key)
    {
        return UsageTracker::findFixtureModel(key);
    }
    static std::int32_t personalityUses(const QUuid& key)
    {
        const auto manager = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
            PendaxProjectResourceManager::fixedId);
        const ResourceRecord* record = manager->record(key);
        return record ? record->useCounts[7] : -1;
    }
    static std::size_t modelCount()
    {
        std::size_t count = 0;
        Archive::ObjectIterator<FixtureModel> it;
        while (it.next())
            ++count;
        return count;
    }

    const FixtureModelKey parKey{1, 2, 0};
    const FixtureModelKey washKey{1, 3, 0};
    const FixtureModelKey mineKey{1, 4, 0};
    LibraryTest::LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
    FixtureLibraryAccess* installed = nullptr;
};

TEST_F(FixtureModelsCommand, KeysThatChangeNothingPushNothing)
{
    const FixtureModelKey present = addModel(2); // the project's own model of key (1, 2, 0)
    const FixtureModelKey used = addModel(20);
    ASSERT_TRUE(create(used, {QPoint(0, 0)}));
    const int before = stack().count();
    EXPECT_FALSE(configure({present}, {}));
    EXPECT_FALSE(configure({FixtureModelKey(1, 99, 0)}, {FixtureModelKey(1, 98, 0)}))
        << "not in the library, not in the project";
    EXPECT_FALSE(configure({}, {used})) << "a model in use stays";
    EXPECT_EQ(stack().count(), before);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_NE(idOf(used), Archive::INVALID_OBJECT);
}

TEST_F(FixtureModelsCommand, AddedAndRemovedModelsKeepTheirIdsAndTheFileReference)
{
    const FixtureModelKey spare = addModel(30);
    const std::uint32_t spareId = idOf(spare);
    ASSERT_TRUE(configure({parKey, mineKey, parKey}, {spare}));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Configure Fixture Library"));
    const std::uint32_t parId = idOf(parKey);
    const std::uint32_t mineId = idOf(mineKey);
    ASSERT_NE(parId, Archive::INVALID_OBJECT);
    ASSERT_NE(mineId, Archive::INVALID_OBJECT);
    EXPECT_EQ(idOf(spare), Archive::INVALID_OBJECT);
    const QUuid file = Archive::ConstObjectPtr<FixtureModel>::find(mineId)->extraUuid();
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(personalityUses(file), 1);

    stack().undo();
    EXPECT_EQ(idOf(parKey), Archive::INVALID_OBJECT);
    EXPECT_EQ(idOf(mineKey), Archive::INVALID_OBJECT);
    EXPECT_EQ(idOf(spare), spareId);
    EXPECT_EQ(personalityUses(file), 0);
    stack().redo();
    EXPECT_EQ(idOf(parKey), parId);
    EXPECT_EQ(idOf(mineKey), mineId);
    EXPECT_EQ(idOf(spare), Archive::INVALID_OBJECT);
    EXPECT_EQ(personalityUses(file), 1);
    stack().undo();
    stack().redo();
    EXPECT_EQ(idOf(mineKey), mineId);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FixtureModelsCommand, ThreeAddsAndTwoRemovesNeedRoomForOne)
{
    std::vector<FixtureModelKey> spares;
    while (modelCount() < 61)
        spares.push_back(addModel(std::uint16_t(100 + spares.size())));
    const std::vector<FixtureModelKey> adds{parKey, washKey, mineKey};
    const std::vector<FixtureModelKey> removes{spares[0], spares[1]};
    ASSERT_TRUE(configure(adds, removes));
    EXPECT_EQ(modelCount(), 62u);
    stack().undo();
    EXPECT_EQ(modelCount(), 61u);
    // The removed models' ids stay taken until the step commits: at 63 models the three new
    // ones would not get an id, so the step is refused before it starts.
    addModel(500);
    addModel(501);
    EXPECT_FALSE(configure(adds, removes));
    ASSERT_EQ(ui.messages.size(), 1);
    addModel(502);
    ASSERT_EQ(modelCount(), 64u);
    EXPECT_FALSE(configure(adds, removes));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(
        ui.messages[1].text,
        QStringLiteral("There is insufficient capacity to create the fixture personalities."));
    EXPECT_EQ(idOf(parKey), Archive::INVALID_OBJECT);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FixtureModelsCommand, FailedStepsLeaveTheProjectAndTheSetAsideModelsInStep)
{
    const FixtureModelKey spare = addModel(30);
    const std::uint32_t spareId = idOf(spare);
    // A failed first step: nothing added or removed, and nothing happens afterwards.
    auto first = std::make_unique<FailingModelsCommand>(
        std::vector<FixtureModelKey>{parKey}, std::vector<FixtureModelKey>{spare}, *engine);
    first->failRedo = true;
    undoManager().push(first);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(idOf(parKey), Archive::INVALID_OBJECT);
    EXPECT_EQ(idOf(spare), spareId);
    stack().undo();
    stack().redo();
    EXPECT_EQ(idOf(parKey), Archive::INVALID_OBJECT);
    EXPECT_EQ(idOf(spare), spareId);
    EXPECT_EQ(errors.size(), 1);

    // A failed undo keeps the redo's models set aside: the next undo still restores them.
    auto second = std::make_unique<FailingModelsCommand>(
        std::vector<FixtureModelKey>{washKey}, std::vector<FixtureModelKey>{spare}, *engine);
    FailingModelsCommand* command = second.get();
    ASSERT_TRUE(undoManager().push(second));
    const std::uint32_t washId = idOf(washKey);
    ASSERT_NE(washId, Archive::INVALID_OBJECT);
    command->failUndo = true;
    stack().undo(); // fails: the project keeps the step's result
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(idOf(washKey), washId);
    stack().redo(); // skipped: project and stack agree again
    stack().undo();
    EXPECT_EQ(idOf(washKey), Archive::INVALID_OBJECT);
    EXPECT_EQ(idOf(spare), spareId);
    stack().redo();
    EXPECT_EQ(idOf(washKey), washId);
    EXPECT_EQ(idOf(spare), Archive::INVALID_OBJECT);
    EXPECT_EQ(errors.size(), 2);
}

} // namespace
