#include "library_test_support.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

using namespace LibraryTest;
using FixtureLibraryTypes::LibrarySource;

namespace {

class LibraryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { library = folders.load(); }

    FixtureModel model(const Definition& definition)
    {
        QByteArray text = definitionText(definition);
        QBuffer device(&text);
        device.open(QIODevice::ReadOnly);
        std::optional<FixtureModel> read = library->loadFixtureModel(
            &device, FixtureLibraryTypes::Installed, nullptr, true, nullptr);
        EXPECT_TRUE(read.has_value()) << text.constData();
        return read ? *read : FixtureModel();
    }

    FixtureModel named(const QString& name, const QStringList& extra = {})
    {
        Definition definition;
        definition.name = name;
        definition.extra = extra;
        return model(definition);
    }

    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
    const FixtureModelKey key = FixtureModelKey(1, 2, 0);
};

TEST_F(LibraryStoreTest, DownloadedCopyWinsOverInstalled)
{
    library->addModel(named(QStringLiteral("Installed")), FixtureLibraryTypes::Installed,
                      QStringLiteral("/lib/installed.txt"));
    library->addModel(named(QStringLiteral("Downloaded")), FixtureLibraryTypes::Downloaded,
                      QStringLiteral("/lib/downloaded.txt"));
    ASSERT_NE(library->findFixtureModel(key), nullptr);
    EXPECT_EQ(library->findFixtureModel(key)->spec().name, QStringLiteral("Downloaded"));
    EXPECT_EQ(library->librarySource(key), 4);
    EXPECT_EQ(library->installedSource(key), 4);
    EXPECT_EQ(library->fixtureFilePath(key), QStringLiteral("/lib/downloaded.txt"));
    EXPECT_EQ(library->entries().size(), 1u);
}

TEST_F(LibraryStoreTest, ProjectCopyWinsOverCustom)
{
    library->addModel(named(QStringLiteral("Custom")), FixtureLibraryTypes::Custom,
                      QStringLiteral("/user/Fixtures/custom.txt"));
    library->addModel(named(QStringLiteral("Project")), FixtureLibraryTypes::Project, QString());
    EXPECT_EQ(library->findFixtureModel(key)->spec().name, QStringLiteral("Project"));
    EXPECT_EQ(library->librarySource(key), 0);
    EXPECT_EQ(library->installedSource(key), 3);
    EXPECT_EQ(library->fixtureFilePath(key), QStringLiteral("/user/Fixtures/custom.txt"));
}

TEST_F(LibraryStoreTest, BuiltInOnlyHasNoFilePath)
{
    library->addModel(named(QStringLiteral("Built in")), FixtureLibraryTypes::BuiltIn, QString());
    EXPECT_EQ(library->fixtureFilePath(key), QString());
    EXPECT_EQ(library->librarySource(key), 6);
    EXPECT_EQ(library->installedSource(key), 6);
}

TEST_F(LibraryStoreTest, ProjectOnlyHasNoInstalledSource)
{
    library->addModel(named(QStringLiteral("Project")), FixtureLibraryTypes::Project, QString());
    EXPECT_EQ(library->librarySource(key), 0);
    EXPECT_EQ(library->installedSource(key), -1);
}

TEST_F(LibraryStoreTest, AddingTheSameSourceAgainOverwritesItsRecord)
{
    library->addModel(named(QStringLiteral("First")), FixtureLibraryTypes::Custom,
                      QStringLiteral("/a.txt"));
    library->addModel(named(QStringLiteral("Second")), FixtureLibraryTypes::Custom,
                      QStringLiteral("/b.txt"));
    ASSERT_EQ(library->entries().size(), 1u);
    EXPECT_EQ((*library->entries().begin())->records.size(), 1u);
    EXPECT_EQ(library->findFixtureModel(key)->spec().name, QStringLiteral("Second"));
    EXPECT_EQ(library->fixtureFilePath(key), QStringLiteral("/b.txt"));
}

TEST_F(LibraryStoreTest, MissesAnswerTheirDefaults)
{
    const FixtureModelKey missing(1, 3, 0);
    EXPECT_EQ(library->findFixtureModel(missing), nullptr);
    EXPECT_EQ(library->findFixtureModel(GlobalFixtureModelKey(QUuid::createUuid())), nullptr);
    EXPECT_EQ(library->findFixtureModelByUuid(QUuid()), nullptr);
    EXPECT_FALSE(library->hasFixtureModel(missing));
    EXPECT_FALSE(library->getFixtureModelData(missing).key.isValid());
    EXPECT_TRUE(library->getFixtureModelData(missing).name.isEmpty());
    EXPECT_FALSE(library->getFixtureModelDataForRdm(RdmKey(1, 2, 3)).key.isValid());
    EXPECT_EQ(library->librarySource(missing), -1);
    EXPECT_EQ(library->installedSource(missing), -1);
    EXPECT_EQ(library->fixtureFilePath(missing), QString());
    EXPECT_EQ(library->functionIndex(QStringLiteral("No such function")), -1);
    EXPECT_EQ(library->manufacturerNameForRdm(RdmKey(0x7777, 1, 0)), QString());
}

TEST_F(LibraryStoreTest, UnknownManufacturerName)
{
    EXPECT_EQ(library->manufacturerName(4711), QStringLiteral("Unknown manufacturer (Id 4711)"));
    EXPECT_EQ(library->manufacturerName(1), QStringLiteral("Acme"));
}

TEST_F(LibraryStoreTest, FirstRdmRegistrationWins)
{
    const QStringList rdm = {QStringLiteral("rdmkey = 1a2b,10,1")};
    Definition first;
    first.name = QStringLiteral("First");
    first.uuid = QStringLiteral("{00000001-0000-4000-8000-000000000001}");
    first.extra = rdm;
    Definition second = first;
    second.name = QStringLiteral("Second");
    second.model = 3;
    second.uuid = QStringLiteral("{00000002-0000-4000-8000-000000000002}");
    library->addModel(model(first), FixtureLibraryTypes::Installed, QString());
    library->addModel(model(second), FixtureLibraryTypes::Installed, QString());
    library->addModel(model(second), FixtureLibraryTypes::Downloaded, QString());
    const RdmKey identity(0x1A2B, 0x10, 1);
    EXPECT_EQ(library->getFixtureModelDataForRdm(identity).name, QStringLiteral("First"));
    ASSERT_EQ(library->rdmIndex().count(identity), 1u);
    EXPECT_EQ(
        library->rdmIndex().at(identity),
        GlobalFixtureModelKey(QUuid(QStringLiteral("{00000001-0000-4000-8000-000000000001}"))));
    EXPECT_EQ(library->manufacturerNameForRdm(identity), QStringLiteral("Acme"));
}

TEST_F(LibraryStoreTest, RdmReferenceIsTheKeyWithoutUuid)
{
    library->addModel(named(QStringLiteral("Keyed"), {QStringLiteral("rdmkey = 5,6,7")}),
                      FixtureLibraryTypes::Installed, QString());
    EXPECT_EQ(library->rdmIndex().at(RdmKey(5, 6, 7)), GlobalFixtureModelKey(key));
    EXPECT_EQ(library->getFixtureModelDataForRdm(RdmKey(5, 6, 7)).name, QStringLiteral("Keyed"));
}

TEST_F(LibraryStoreTest, ManufacturerNameForRdmFallsBackToTheEstaId)
{
    QByteArray table = "Lumen Works = 7;ESTAId=4c57\nOther = 8;ESTAId=4c57\n";
    QBuffer device(&table);
    device.open(QIODevice::ReadOnly);
    library->loadManufacturers(&device);
    // The first manufacturer in ESTA-id order; equal ESTA ids keep their arrival order.
    EXPECT_EQ(library->manufacturerNameForRdm(RdmKey(0x4C57, 1, 0)), QStringLiteral("Lumen Works"));
}

TEST_F(LibraryStoreTest, UpdateSourceRules)
{
    Definition definition;
    definition.uuid = QStringLiteral("{0000000a-0000-4000-8000-00000000000a}");
    definition.name = QStringLiteral("Original");
    library->addModel(model(definition), FixtureLibraryTypes::Custom, QStringLiteral("/old.txt"));

    FixtureModel empty = model(definition);
    empty.setElements({});
    EXPECT_FALSE(library->updateSource(empty, FixtureLibraryTypes::Custom, QStringLiteral("/x")));
    EXPECT_EQ(library->fixtureFilePath(key), QStringLiteral("/old.txt"));
    EXPECT_FALSE(
        library->updateSource(model(definition), FixtureLibraryTypes::Alias, QStringLiteral("/x")));

    // Found by UUID: the record keeps the key it had.
    definition.name = QStringLiteral("Re-read");
    definition.model = 9;
    EXPECT_TRUE(library->updateSource(model(definition), FixtureLibraryTypes::Custom,
                                      QStringLiteral("/new.txt")));
    const FixtureModel* held = library->findFixtureModel(key);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->spec().name, QStringLiteral("Re-read"));
    EXPECT_EQ(held->spec().key, key);
    EXPECT_EQ(library->fixtureFilePath(key), QStringLiteral("/new.txt"));
}

TEST_F(LibraryStoreTest, EqualKeysKeepArrivalOrder)
{
    for (int i = 1; i <= 3; ++i) {
        Definition definition;
        definition.name = QStringLiteral("Copy %1").arg(i);
        definition.uuid = QStringLiteral("{0000000%1-0000-4000-8000-000000000000}").arg(4 - i);
        library->addModel(model(definition), FixtureLibraryTypes::Installed, QString());
    }
    QStringList order;
    for (const auto& entry : library->entries().get<FixtureLibrary::ByKey>())
        order << entry->records.begin()->second.model.spec().name;
    EXPECT_EQ(order, QStringList({QStringLiteral("Copy 1"), QStringLiteral("Copy 2"),
                                  QStringLiteral("Copy 3")}));
    EXPECT_EQ(library->findFixtureModel(key)->spec().name, QStringLiteral("Copy 1"));
}

TEST_F(LibraryStoreTest, TableMergeRules)
{
    QByteArray manufacturers = "Acme Lighting = 1;ESTAId=0042\nAcme Lighting = 1;ESTAId=0042\n";
    QBuffer device(&manufacturers);
    device.open(QIODevice::ReadOnly);
    library->loadManufacturers(&device);
    EXPECT_EQ(library->manufacturerName(1), QStringLiteral("Acme Lighting"));
    EXPECT_EQ(library->findManufacturer(1)->estaId, 0x42);
    EXPECT_EQ(library->manufacturers().size(), 4u);
    EXPECT_EQ(library->manufacturerNameForRdm(RdmKey(0x42, 0, 0)), QStringLiteral("Acme Lighting"));

    const int before = library->functions().count();
    const int pan = library->functionIndex(QStringLiteral("Pan"));
    QByteArray functions = "Pan = b\nZoom = s\n";
    QBuffer functionDevice(&functions);
    functionDevice.open(QIODevice::ReadOnly);
    library->loadFunctions(&functionDevice);
    EXPECT_EQ(library->functionIndex(QStringLiteral("Pan")), pan);
    EXPECT_EQ(library->functions().function(pan)->category(), Function::CategoryBeam);
    EXPECT_EQ(library->functions().count(), before + 1);
    EXPECT_EQ(library->functionIndex(QStringLiteral("Zoom")), before);
}

TEST(LibraryConstructionTest, PathsAndUserFolders)
{
    QTemporaryDir root;
    const QString user = root.path() + QStringLiteral("/deep/user");
    FixtureLibrary library(QStringLiteral("/sys"), user, QStringLiteral("/dl"));
    EXPECT_EQ(library.systemFixturesPath(), QStringLiteral("/sys/fixtures"));
    EXPECT_EQ(library.userFixturesPath(), user + QStringLiteral("/Fixtures"));
    EXPECT_EQ(library.downloadedFixturesPath(), QStringLiteral("/dl/fixtures"));
    EXPECT_EQ(library.aliasesPath(), user + QStringLiteral("/Aliases"));
    EXPECT_TRUE(QDir(user + QStringLiteral("/Fixtures")).exists());
    EXPECT_TRUE(QDir(user + QStringLiteral("/Gobos")).exists());
    EXPECT_FALSE(QDir(user + QStringLiteral("/Aliases")).exists());
    EXPECT_EQ(library.libraryModel(), nullptr);

    FixtureLibrary empty{QString(), QString(), QString()};
    EXPECT_EQ(empty.systemFixturesPath(), QStringLiteral("/fixtures"));
}

TEST(GlobalFixtureModelKeyTest, OrderEqualityTextAndVariant)
{
    const GlobalFixtureModelKey keyed(FixtureModelKey(1, 2, 3));
    const GlobalFixtureModelKey high(FixtureModelKey::fromValue(0xFFFFFFFEu));
    const GlobalFixtureModelKey byUuid(
        QUuid(QStringLiteral("{00000000-0000-4000-8000-000000000001}")));
    EXPECT_LT(keyed, high);
    EXPECT_LT(high, byUuid);
    EXPECT_EQ(GlobalFixtureModelKey(), GlobalFixtureModelKey(FixtureModelKey()));
    EXPECT_FALSE(std::get<FixtureModelKey>(GlobalFixtureModelKey()).isValid());

    EXPECT_EQ(GlobalFixtureModelKeys::toString(keyed), QStringLiteral("fmk:1/2/3"));
    EXPECT_EQ(GlobalFixtureModelKeys::toString(byUuid),
              QStringLiteral("{00000000-0000-4000-8000-000000000001}"));
    for (const GlobalFixtureModelKey& value : {keyed, byUuid}) {
        GlobalFixtureModelKey read;
        ASSERT_TRUE(
            GlobalFixtureModelKeys::fromString(GlobalFixtureModelKeys::toString(value), read));
        EXPECT_EQ(read, value);
        EXPECT_EQ(GlobalFixtureModelKeys::fromVariant(GlobalFixtureModelKeys::toVariant(value)),
                  value);
    }
    GlobalFixtureModelKey unchanged = keyed;
    EXPECT_FALSE(GlobalFixtureModelKeys::fromString(QStringLiteral("None"), unchanged));
    EXPECT_FALSE(GlobalFixtureModelKeys::fromString(QStringLiteral("{nonsense}"), unchanged));
    EXPECT_EQ(unchanged, keyed);
    EXPECT_EQ(GlobalFixtureModelKeys::fromVariant(QVariant(42)), GlobalFixtureModelKey());
    EXPECT_EQ(QMetaType::type("GlobalFixtureModelKey"), GlobalFixtureModelKeys::metaTypeId());
}

} // namespace
