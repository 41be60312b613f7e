#include "library_test_support.h"

#include "model/function.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_core/print_capture.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

// Records what the library asks of its tree model, in order.
class RecordingLibraryModel : public FixtureLibraryModelInterface
{
public:
    explicit RecordingLibraryModel(QStringList* calls) : m_calls(calls) {}
    void rebuild() override { *m_calls << QStringLiteral("rebuild"); }
    void saveFavourites() override { *m_calls << QStringLiteral("saveFavourites"); }
    void addFavourite(const FixtureModelKey& key) override
    {
        *m_calls << QStringLiteral("addFavourite ") + key.toString();
    }
    void removeFavourite(const FixtureModelKey& key) override
    {
        *m_calls << QStringLiteral("removeFavourite ") + key.toString();
    }
    bool isFavourite(const FixtureModelKey&) const override { return false; }
    QAbstractItemModel* itemModel() override { return nullptr; }

private:
    QStringList* m_calls;
};

const QString uuidX = QStringLiteral("{0000000a-0000-4000-8000-0000000000aa}");
const QString uuidY = QStringLiteral("{0000000b-0000-4000-8000-0000000000bb}");
const QString uuidT = QStringLiteral("{0000000c-0000-4000-8000-0000000000cc}");

class LibraryProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {1, 0xBFFFFFFFu, QStringLiteral("function"), 2000},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 2000},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("library project test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);

        FixtureLibrary::setLibraryModelFactory(
            [this](FixtureLibrary&) { return std::make_unique<RecordingLibraryModel>(&calls); });
        Definition x;
        x.name = QStringLiteral("X");
        x.manufacturer = 100;
        x.model = 3;
        x.uuid = uuidX;
        folders.write(QStringLiteral("user/Fixtures/x.txt"), definitionText(x));
        Definition y = x;
        y.name = QStringLiteral("Y");
        y.uuid = uuidY;
        folders.write(QStringLiteral("user/Fixtures/y.txt"), definitionText(y));
        Definition installed;
        installed.name = QStringLiteral("Installed");
        folders.write(QStringLiteral("system/fixtures/acme/i.txt"), definitionText(installed));
        library = folders.load();
        calls.clear();
    }

    void TearDown() override
    {
        library.reset();
        FixtureLibrary::setLibraryModelFactory({});
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    Archive::ObjectId addFunction(const QString& name, std::uint8_t category)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(1, id, Archive::ObjectPtr<Function>::create(Function(name, category)),
                           dbId);
        transaction.commit();
        return id;
    }

    // A project model: one element whose parameter is keyed by the project function's id.
    void addProjectModel(const FixtureModelKey& key, const QString& uuid, const QString& name,
                         Archive::ObjectId functionId)
    {
        FixtureModel model;
        model.spec().key = key;
        model.spec().uuid = QUuid(uuid);
        model.spec().name = name;
        FixtureModelElement element;
        Parameter parameter;
        parameter.type = Parameter::Ltp8Bit;
        element.parameters.emplace(functionId, parameter);
        model.setElements({element});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(34, id, Archive::ObjectPtr<FixtureModel>::create(model), dbId);
        transaction.commit();
    }

    FixtureModelKey keyOf(const QString& uuid) const
    {
        for (const auto& entry : library->entries())
            if (entry->uuid == QUuid(uuid))
                return entry->key;
        return FixtureModelKey();
    }

    int dbId = -1;
    QStringList calls;
    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
};

TEST_F(LibraryProjectTest, InstalledTypeIsNotAdded)
{
    const Archive::ObjectId intensity = addFunction(QStringLiteral("Intensity"), 1);
    addProjectModel(FixtureModelKey(1, 2, 0), QString(), QStringLiteral("Project copy"), intensity);
    library->activateProject();
    EXPECT_EQ(library->librarySource(FixtureModelKey(1, 2, 0)), FixtureLibraryTypes::Installed);
    EXPECT_EQ(library->findFixtureModel(FixtureModelKey(1, 2, 0))->spec().name,
              QStringLiteral("Installed"));
    EXPECT_TRUE(library->projectModelKeys().empty());
}

TEST_F(LibraryProjectTest, MissingTypeBecomesAProjectCopyUntilDeactivation)
{
    const Archive::ObjectId pan = addFunction(QStringLiteral("Pan"), 2);
    const FixtureModelKey key(1, 9, 1);
    addProjectModel(key, QString(), QStringLiteral("Gone from disk"), pan);
    library->activateProject();
    const FixtureModel* model = library->findFixtureModel(key);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(library->librarySource(key), FixtureLibraryTypes::Project);
    EXPECT_EQ(library->fixtureFilePath(key), QString());
    // The parameter is keyed by the library's function number of the same name.
    ASSERT_EQ(model->elements().size(), 1u);
    EXPECT_TRUE(model->elements()[0].hasParameter(
        std::uint32_t(library->functionIndex(QStringLiteral("Pan")))));
    EXPECT_EQ(calls, QStringList{QStringLiteral("rebuild")});

    library->deactivateProject();
    EXPECT_EQ(library->findFixtureModel(key), nullptr);
    EXPECT_TRUE(library->projectModelKeys().empty());
    EXPECT_EQ(calls, QStringList({QStringLiteral("rebuild"), QStringLiteral("saveFavourites"),
                                  QStringLiteral("rebuild")}));
}

TEST_F(LibraryProjectTest, FavouritesGoToTheTreeModelWhichIsThenRebuilt)
{
    library->addFavourite(FixtureModelKey(0, 1, 0));
    library->removeFavourite(FixtureModelKey(5, 1023, 127));
    EXPECT_EQ(
        calls,
        QStringList({QStringLiteral("addFavourite fmk:0/1/0"), QStringLiteral("rebuild"),
                     QStringLiteral("removeFavourite fmk:5/1023/127"), QStringLiteral("rebuild")}));
}

TEST_F(LibraryProjectTest, CustomTypeAdoptsTheProjectKeyAndOthersGetFreeIds)
{
    const Archive::ObjectId intensity = addFunction(QStringLiteral("Intensity"), 1);
    const FixtureModelKey projectKey(100, 7, 0);
    addProjectModel(projectKey, uuidX, QStringLiteral("X in project"), intensity);
    EXPECT_FALSE(library->hasFixtureModel(projectKey));
    library->activateProject();
    EXPECT_EQ(keyOf(uuidX), projectKey);
    EXPECT_EQ(library->findFixtureModel(projectKey)->spec().name, QStringLiteral("X in project"));
    EXPECT_EQ(library->librarySource(projectKey), FixtureLibraryTypes::Project);
    EXPECT_EQ(library->installedSource(projectKey), FixtureLibraryTypes::Custom);
    EXPECT_EQ(library->fixtureFilePath(projectKey),
              folders.path(QStringLiteral("user/Fixtures/x.txt")));
    EXPECT_EQ(keyOf(uuidY), FixtureModelKey(100, 0, 0));
    EXPECT_EQ(library->findFixtureModel(FixtureModelKey(100, 0, 0))->spec().key,
              FixtureModelKey(100, 0, 0));

    library->deactivateProject();
    EXPECT_EQ(keyOf(uuidX).value(), 0xFFFF8064u);
    EXPECT_EQ(keyOf(uuidY).value(), 0xFFFF8064u);
    EXPECT_EQ(library->findFixtureModelByUuid(QUuid(uuidY))->spec().key.value(), 0xFFFF8064u);
    EXPECT_EQ(library->librarySource(FixtureModelKey::fromValue(0xFFFF8064u)),
              FixtureLibraryTypes::Custom);
    EXPECT_FALSE(library->hasFixtureModel(projectKey));
}

TEST_F(LibraryProjectTest, TakenIdZeroGivesTheNextFreeOne)
{
    const Archive::ObjectId intensity = addFunction(QStringLiteral("Intensity"), 1);
    addProjectModel(FixtureModelKey(100, 7, 0), uuidX, QStringLiteral("X"), intensity);
    addProjectModel(FixtureModelKey(100, 0, 0),
                    QStringLiteral("{0000000d-0000-4000-8000-0000000000dd}"),
                    QStringLiteral("Other"), intensity);
    library->activateProject();
    EXPECT_EQ(keyOf(uuidY), FixtureModelKey(100, 1, 0));
}

TEST_F(LibraryProjectTest, TwoActivationsGiveTheSameIds)
{
    library->activateProject();
    const FixtureModelKey first = keyOf(uuidX);
    const FixtureModelKey second = keyOf(uuidY);
    library->deactivateProject();
    library->activateProject();
    EXPECT_EQ(keyOf(uuidX), first);
    EXPECT_EQ(keyOf(uuidY), second);
    EXPECT_EQ(first.modelId() + second.modelId(), 1);
    EXPECT_TRUE(first.isComplete());
}

TEST_F(LibraryProjectTest, UnknownProjectFunctionIsAppendedWithoutItsName)
{
    const Archive::ObjectId sparkle = addFunction(QStringLiteral("Sparkle"), 8);
    addProjectModel(FixtureModelKey(1, 9, 0), QString(), QStringLiteral("Sparkler"), sparkle);
    const int before = library->functions().count();
    library->activateProject();
    ASSERT_EQ(library->functions().count(), before + 1);
    EXPECT_EQ(library->functions().functionName(before), QStringLiteral("Sparkle"));
    EXPECT_EQ(library->functions().function(before)->category(), 8);
    EXPECT_EQ(library->functions().function(before)->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(library->functionIndex(QStringLiteral("Sparkle")), -1);
    EXPECT_TRUE(library->findFixtureModel(FixtureModelKey(1, 9, 0))
                    ->elements()[0]
                    .hasParameter(std::uint32_t(before)));
    // Functions appended for a project stay after it closes.
    library->deactivateProject();
    EXPECT_EQ(library->functions().count(), before + 1);
}

TEST_F(LibraryProjectTest, MissingProjectFunctionSkipsItsParameter)
{
    PrintCapture capture;
    const Archive::ObjectId intensity = addFunction(QStringLiteral("Intensity"), 1);
    FixtureModel model;
    model.spec().key = FixtureModelKey(1, 9, 0);
    model.spec().name = QStringLiteral("Dangling");
    FixtureModelElement element;
    element.parameters.emplace(intensity, Parameter());
    element.parameters.emplace(1999, Parameter());
    model.setElements({element});
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(34, id, Archive::ObjectPtr<FixtureModel>::create(model), dbId);
        transaction.commit();
    }
    library->activateProject();
    const FixtureModel* added = library->findFixtureModel(FixtureModelKey(1, 9, 0));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->elements()[0].parameters.size(), 1u);
    const std::vector<std::string> lines = PrintCapture::texts();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("missing function 1999") != std::string::npos;
    }));
}

TEST_F(LibraryProjectTest, TemplateTypesDrawTheirOwnIds)
{
    Definition t;
    t.name = QStringLiteral("Template type");
    t.manufacturer = 800;
    t.model = 5;
    t.mode = 0;
    t.uuid = uuidT;
    QByteArray text = definitionText(t);
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    std::optional<FixtureModel> model =
        library->loadFixtureModel(&device, FixtureLibraryTypes::Installed, nullptr, true, nullptr);
    ASSERT_TRUE(model.has_value());
    model->spec().key = FixtureModelKey(800, 1023, 127);
    library->addModel(*model, FixtureLibraryTypes::Template, QStringLiteral("/templates/t"));
    library->activateProject();
    EXPECT_EQ(keyOf(uuidT), FixtureModelKey(800, 0, 0));
    EXPECT_EQ(library->findFixtureModel(FixtureModelKey(800, 0, 0))->spec().key,
              FixtureModelKey(800, 0, 0));
    // Manufacturer 100 counts on its own.
    EXPECT_EQ(keyOf(uuidX).modelId() + keyOf(uuidY).modelId(), 1);
    library->deactivateProject();
    EXPECT_EQ(keyOf(uuidT), FixtureModelKey(800, 1023, 127));
}

TEST(ClaimModelIdTest, ClaimsMarkIdsTaken)
{
    bitvector ids;
    EXPECT_EQ(FixtureLibrary::claimModelId(ids, 5), 5u);
    ASSERT_EQ(ids.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(ids.test(std::size_t(i))) << i;
    EXPECT_FALSE(ids.test(5));
    EXPECT_EQ(FixtureLibrary::claimModelId(ids, 1023), 0u);
    EXPECT_EQ(FixtureLibrary::claimModelId(ids, 5), 5u);
    EXPECT_EQ(FixtureLibrary::claimModelId(ids, 1023), 1u);
    bitvector full(6, false);
    EXPECT_EQ(FixtureLibrary::claimModelId(full, 1023), 6u);
    EXPECT_EQ(full.size(), 7u);
}

TEST(ClaimModelIdTest, NeverWrapsAndNeverHandsOut1023)
{
    bitvector ids;
    for (std::uint32_t i = 0; i < 1023; ++i)
        ASSERT_EQ(FixtureLibrary::claimModelId(ids, 1023), i);
    EXPECT_EQ(FixtureLibrary::claimModelId(ids, 1023), 1023u);
    EXPECT_EQ(ids.size(), 1023u);
    EXPECT_TRUE(ids.none());
}

TEST_F(LibraryProjectTest, ExhaustedIdsLeaveTheKeyIncompleteAndLogOnce)
{
    PrintCapture capture;
    const Archive::ObjectId intensity = addFunction(QStringLiteral("Intensity"), 1);
    // Project models take every id 0 to 1022 of manufacturer 100.
    for (int i = 0; i < 1023; ++i) {
        FixtureModel model;
        model.spec().key = FixtureModelKey(100, std::uint16_t(i), 0);
        model.spec().name = QStringLiteral("P%1").arg(i);
        model.spec().uuid = QUuid::createUuid();
        FixtureModelElement element;
        element.parameters.emplace(intensity, Parameter());
        model.setElements({element});
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(34, id, Archive::ObjectPtr<FixtureModel>::create(model), dbId);
        transaction.commit();
    }
    library->activateProject();
    EXPECT_EQ(keyOf(uuidX).value(), 0xFFFF8064u);
    EXPECT_EQ(keyOf(uuidY).value(), 0xFFFF8064u);
    EXPECT_NE(library->findFixtureModelByUuid(QUuid(uuidX)), nullptr);
    const std::vector<std::string> lines = PrintCapture::texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("no free model id") != std::string::npos;
                            }),
              1);
}

} // namespace
