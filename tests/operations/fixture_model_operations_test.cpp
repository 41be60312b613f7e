// Fixture models entering and leaving the project, with a small library read by the library's
// own loader: functions matched by name, personality files of the user's own definitions taken
// into the resources, removal and restore, and the lookups that refuse with a message.
#include "operations/fixture_model_operations.h"
#include "operations/pendax_operations.h"

#include "operations_project.h"

#include "fixture_library/library_test_support.h"
#include "project/pendax_project_resource_manager.h"
#include "project/resource_kind.h"

#include "model/function.h"

#include "support/recording_user_interface.h"

#include <gtest/gtest.h>

namespace {

using LibraryTest::Definition;
using LibraryTest::definitionText;

class FixtureModelOperationsTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        Definition par;
        par.name = QStringLiteral("Par");
        par.model = 2;
        folders.write(QStringLiteral("system/fixtures/acme/par.txt"), definitionText(par));
        Definition wash;
        wash.name = QStringLiteral("Wash");
        wash.model = 3;
        wash.legacyColours = true;
        folders.write(QStringLiteral("system/fixtures/acme/wash.txt"), definitionText(wash));
        Definition mine;
        mine.name = QStringLiteral("Mine");
        mine.model = 4;
        mine.uuid = QStringLiteral("{0b7a3c52-51a8-4b4e-9f5e-3d7a8e1c2f10}");
        minePath = folders.write(QStringLiteral("user/Fixtures/mine.txt"), definitionText(mine));
        library = folders.load();
        ASSERT_NE(library->findFixtureModel(parKey), nullptr);
        ASSERT_NE(library->findFixtureModel(washKey), nullptr);
        ASSERT_NE(library->findFixtureModel(mineKey), nullptr);
        ASSERT_EQ(library->installedSource(mineKey), 3);
        ASSERT_EQ(library->installedSource(parKey), 5);

        edit([] {
            UsageTracker::activateProject();
            Archive::ObjectId id = PendaxProjectResourceManager::fixedId;
            Archive::addObject(37, id, Archive::ObjectPtr<PendaxProjectResourceManager>::create());
        });
        previousUserInterface = PendaxOperations::userInterface();
        PendaxOperations::setUserInterface(&ui);
    }
    void TearDown() override
    {
        PendaxOperations::setUserInterface(previousUserInterface);
        ProjectTest::TearDown();
    }

    const FixtureModel& libraryModel(const FixtureModelKey& key)
    {
        return *library->findFixtureModel(key);
    }
    std::uint32_t add(const FixtureModelKey& key)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] { id = PendaxOperations::addFixtureModel(*library, libraryModel(key)); });
        return id;
    }
    std::map<QString, std::uint32_t> projectFunctions()
    {
        std::map<QString, std::uint32_t> functions;
        Archive::ObjectIterator<Function> it;
        while (it.next())
            functions[it.get()->name()] = it.id();
        return functions;
    }
    const PendaxProjectResourceManager& resources()
    {
        manager = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
            PendaxProjectResourceManager::fixedId);
        return *manager;
    }
    std::int32_t personalityUses(const QUuid& key)
    {
        const ResourceRecord* record = resources().record(key);
        return record ? record->useCounts[7] : -1;
    }
    int libraryIndexOf(const QString& name)
    {
        return library->functions().firstFunctionNamed(name);
    }

    const FixtureModelKey parKey{1, 2, 0};
    const FixtureModelKey washKey{1, 3, 0};
    const FixtureModelKey mineKey{1, 4, 0};
    LibraryTest::LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
    QString minePath;
    RecordingUserInterface ui;
    AppUserInterface* previousUserInterface = nullptr;
    Archive::ConstObjectPtr<PendaxProjectResourceManager> manager;
};

TEST_F(FixtureModelOperationsTest, FunctionIndicesGrowToAPowerOfTwo)
{
    FixtureModel model;
    std::vector<FixtureModelElement> elements(2);
    elements[0].parameters[3] = Parameter();
    elements[1].parameters[64] = Parameter();
    model.setElements(elements);
    const auto indices = PendaxOperations::modelFunctionIndices(model);
    EXPECT_EQ(indices.size(), 128u);
    EXPECT_EQ(indices.count(), 2u);
    EXPECT_TRUE(indices.test(3) && indices.test(64));
    EXPECT_EQ(PendaxOperations::modelFunctionIndices(FixtureModel()).size(), 64u);
}

TEST_F(FixtureModelOperationsTest, ExistingFunctionIsReusedAndSharedOneCreatedOnce)
{
    // The project already has an "Intensity" function under an id of its own.
    std::uint32_t existing = Archive::INVALID_OBJECT;
    edit([&] {
        existing = UsageTracker::allocateFunctionId();
        Archive::ObjectId id = existing;
        Archive::addObject(1, id,
                           Archive::ObjectPtr<Function>::create(QStringLiteral("Intensity"), 1));
    });
    ASSERT_NE(existing, Archive::INVALID_OBJECT);

    // Every function of a model ends up as exactly one project function of its name, mapped
    // from the library index; the existing Intensity is reused, not copied.
    const auto expectMapped = [&](const FixtureModelKey& key) {
        const auto functions = projectFunctions();
        const auto indices = PendaxOperations::modelFunctionIndices(libraryModel(key));
        for (auto i = indices.find_first(); i != boost::dynamic_bitset<>::npos;
             i = indices.find_next(i)) {
            const QString name = library->functions().function(int(i))->name();
            ASSERT_EQ(functions.count(name), 1u) << name.toStdString();
            EXPECT_EQ(UsageTracker::getFunctionMappings().at(std::uint32_t(i)), functions.at(name));
        }
    };
    const std::uint32_t intensity = std::uint32_t(libraryIndexOf(QStringLiteral("Intensity")));
    const auto parIndices = PendaxOperations::modelFunctionIndices(libraryModel(parKey));
    ASSERT_TRUE(parIndices.test(intensity));
    const auto parId = add(parKey);
    EXPECT_EQ(projectFunctions().size(), parIndices.count());
    EXPECT_EQ(projectFunctions().at(QStringLiteral("Intensity")), existing);
    expectMapped(parKey);
    const auto par = Archive::ConstObjectPtr<FixtureModel>::find(parId);
    ASSERT_TRUE(par);
    EXPECT_TRUE(par->elements().at(0).hasParameter(existing));
    EXPECT_EQ(UsageTracker::findFixtureModel(parKey), parId);

    // The wash shares the par's functions and brings one of its own (Amber), made once.
    const std::size_t missing =
        PendaxOperations::missingModelFunctions(libraryModel(washKey)).count();
    EXPECT_EQ(missing, 1u);
    add(washKey);
    EXPECT_EQ(projectFunctions().size(), parIndices.count() + missing);
    expectMapped(washKey);
    EXPECT_EQ(PendaxOperations::missingModelFunctions(libraryModel(washKey)).count(), 0u);
}

TEST_F(FixtureModelOperationsTest, OwnDefinitionFileBecomesAResourceOthersKeepNullKey)
{
    const auto parId = add(parKey);
    const auto mineId = add(mineKey);
    const auto par = Archive::ConstObjectPtr<FixtureModel>::find(parId);
    const auto mine = Archive::ConstObjectPtr<FixtureModel>::find(mineId);
    EXPECT_TRUE(par->extraUuid().isNull());
    ASSERT_FALSE(mine->extraUuid().isNull());
    EXPECT_EQ(mine->extraText2(), library->fixtureFilePath(mineKey));
    EXPECT_EQ(QFileInfo(mine->extraText2()).canonicalFilePath(),
              QFileInfo(minePath).canonicalFilePath());
    const ResourceRecord* record = resources().record(mine->extraUuid());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->typeMask, std::uint32_t(FixturePersonalityResource));
    EXPECT_EQ(personalityUses(mine->extraUuid()), 1);
    EXPECT_EQ(resources().count(), 1);
}

TEST_F(FixtureModelOperationsTest, RemoveThenRestoreGivesIdAndUseCountBackFunctionsStay)
{
    const auto mineId = add(mineKey);
    const QUuid resource = Archive::ConstObjectPtr<FixtureModel>::find(mineId)->extraUuid();
    const auto functionsBefore = projectFunctions();
    const auto committed = Archive::ConstObjectPtr<FixtureModel>::find(mineId);

    PendaxOperations::RemovedFixtureModels removed;
    boost::dynamic_bitset<> ids(64);
    ids.set(mineId);
    edit([&] { PendaxOperations::removeFixtureModels(ids, removed); });
    EXPECT_FALSE(Archive::ConstObjectPtr<FixtureModel>::find(mineId));
    EXPECT_EQ(UsageTracker::findFixtureModel(mineKey), Archive::INVALID_OBJECT);
    EXPECT_EQ(personalityUses(resource), 0);
    EXPECT_EQ(projectFunctions(), functionsBefore);
    ASSERT_EQ(removed.size(), 1u);

    edit([&] { PendaxOperations::restoreFixtureModels(removed); });
    EXPECT_TRUE(removed.empty());
    const auto restored = Archive::ConstObjectPtr<FixtureModel>::find(mineId);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->spec().key, mineKey);
    EXPECT_EQ(restored->elements().size(), committed->elements().size());
    EXPECT_EQ(UsageTracker::findFixtureModel(mineKey), mineId);
    EXPECT_EQ(personalityUses(resource), 1);
}

TEST_F(FixtureModelOperationsTest, MissingModelShowsWhereItWasLookedFor)
{
    std::uint32_t modelId = 0;
    const FixtureModelKey unknown(77, 321, 0);
    EXPECT_EQ(
        PendaxOperations::findModelForAdding(*library, unknown, QStringLiteral("Add"), modelId),
        nullptr);
    EXPECT_EQ(modelId, Archive::INVALID_OBJECT);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Add"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Unable to locate the fixture personality in the library."));
    EXPECT_EQ(ui.messages[0].informativeText, QStringLiteral("Manufacturer: 77\nModel 321"));
}

TEST_F(FixtureModelOperationsTest, FindModelForAddingAnswersProjectOrLibraryModel)
{
    const auto parId = add(parKey);
    std::uint32_t modelId = 0;
    const FixtureModel* inProject =
        PendaxOperations::findModelForAdding(*library, parKey, QString(), modelId);
    EXPECT_EQ(modelId, parId);
    ASSERT_NE(inProject, nullptr);
    EXPECT_EQ(inProject->id, parId);
    EXPECT_EQ(PendaxOperations::findModelForAdding(*library, washKey, QString(), modelId),
              &libraryModel(washKey));
    EXPECT_EQ(modelId, Archive::INVALID_OBJECT);
    EXPECT_TRUE(ui.messages.isEmpty());

    boost::dynamic_bitset<> collected(8);
    EXPECT_EQ(PendaxOperations::collectModelForAdding(*library, washKey, collected),
              &libraryModel(washKey));
    EXPECT_EQ(collected.size(), 64u);
    EXPECT_EQ(collected, PendaxOperations::missingModelFunctions(libraryModel(washKey)));
    EXPECT_GE(collected.count(), 1u);
    EXPECT_EQ(
        PendaxOperations::collectModelForAdding(*library, FixtureModelKey(9, 9, 9), collected),
        nullptr);
}

TEST_F(FixtureModelOperationsTest, TooFewFunctionIdsGiveTheFunctionCapacityMessage)
{
    // Leave one free function id; the wash needs more.
    ASSERT_GE(PendaxOperations::missingModelFunctions(libraryModel(washKey)).count(), 2u);
    edit([] {
        while (UsageTracker::countFreeFunctionIds() > 1)
            UsageTracker::allocateFunctionId();
    });
    std::uint32_t modelId = 0;
    EXPECT_EQ(
        PendaxOperations::findModelForAdding(*library, washKey, QStringLiteral("Add"), modelId),
        nullptr);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("There is insufficient capacity to create the function(s)."));
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You can only create 1 more function(s) in this project."));

    // The import stops at the first index without a free id; what it made stays.
    bool imported = true;
    edit([&] {
        imported = PendaxOperations::importModelFunctions(*library, libraryModel(washKey));
    });
    EXPECT_FALSE(imported);
    EXPECT_EQ(projectFunctions().size(), 1u);
}

TEST_F(FixtureModelOperationsTest, UnusedModelsGoReferencedOnesStay)
{
    const auto parId = add(parKey);
    const auto washId = add(washKey);
    edit([&] { UsageTracker::addReference(34, washId, 2, 0); });
    PendaxOperations::RemovedFixtureModels removed;
    boost::dynamic_bitset<> ids(64);
    ids.set(parId);
    ids.set(washId);
    edit([&] { PendaxOperations::removeUnusedModels(ids, removed); });
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->id, parId);
    edit([&] { PendaxOperations::removeModelIfUnused(washId, removed); });
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureModel>::find(washId));
}

} // namespace
