// Aliases, removal and reloading of the user's and downloaded fixture files, and favourites.
#include "library_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

class UserFixtureFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installProjectDefinitions(folders, QStringLiteral("system/fixtures/generic"));
        Definition rdm;
        rdm.name = QStringLiteral("Rdm Par");
        rdm.model = 3;
        rdm.extra << QStringLiteral("estaid = 1a2b") << QStringLiteral("rdmmodelid = 10")
                  << QStringLiteral("rdmmodeid = 2");
        downloaded =
            folders.write(QStringLiteral("downloads/fixtures/acme/rdm.txt"), definitionText(rdm));
        Definition plain;
        plain.name = QStringLiteral("Plain Par");
        plain.model = 4;
        folders.write(QStringLiteral("downloads/fixtures/acme/plain.txt"), definitionText(plain));
        library = folders.load();
        expectNoLoadErrors(folders.errors);
    }

    // An alias request: the copied type's key, the alias's name, size and shape.
    FixtureModel aliasOf(const FixtureModelKey& key, const QString& name, std::uint16_t width,
                         std::uint16_t height, std::uint8_t shape) const
    {
        FixtureModel model = *library->findFixtureModel(key);
        model.spec().name = name;
        model.spec().elementWidth = width;
        model.spec().elementHeight = height;
        model.spec().elementShape = shape;
        return model;
    }

    const FixtureLibrary::ModelEntry* entryOf(const QUuid& uuid) const
    {
        for (const auto& entry : library->entries())
            if (entry->uuid == uuid)
                return entry.get();
        return nullptr;
    }

    QString aliasFile(const QString& name) const
    {
        return folders.path(QStringLiteral("user/Aliases/") + name);
    }

    // The alias's stored copy, found by the UUID of the alias file.
    const FixtureModel* aliasModel(const QString& fileName)
    {
        for (const auto& entry : library->entries()) {
            const auto found = entry->records.find(FixtureLibraryTypes::Alias);
            if (found != entry->records.end() && found->second.filePath == aliasFile(fileName))
                return &found->second.model;
        }
        return nullptr;
    }

    LibraryFolders folders;
    QString downloaded;
    std::unique_ptr<FixtureLibrary> library;
};

TEST_F(UserFixtureFilesTest, AnAliasFileHoldsItsLinesAndReloadsToTheSameAlias)
{
    QString error;
    ASSERT_TRUE(
        library->createAlias(aliasOf(rgbKey, QStringLiteral("Stage Left"), 255, 150, 0), &error))
        << error.toStdString();
    const FixtureModel* alias = aliasModel(QStringLiteral("stage_left.txt"));
    ASSERT_NE(alias, nullptr);
    const QUuid uuid = alias->spec().uuid;
    EXPECT_EQ(TestFiles::readFile(aliasFile(QStringLiteral("stage_left.txt"))),
              QStringLiteral("fixture = Stage Left\naliasid = fmk:0/13/0\nuuid = %1\n"
                             "dimensions = 25.5x15\nshape = square\n")
                  .arg(uuid.toString())
                  .toUtf8());
    EXPECT_EQ(alias->spec().name, QStringLiteral("Stage Left"));
    EXPECT_EQ(alias->spec().key.manuId(), 100);
    EXPECT_TRUE(alias->spec().key.isComplete());
    EXPECT_EQ(library->librarySource(alias->spec().key), FixtureLibraryTypes::Alias);
    EXPECT_EQ(alias->elements(), library->findFixtureModel(rgbKey)->elements());

    const std::unique_ptr<FixtureLibrary> again = folders.load();
    expectNoLoadErrors(folders.errors);
    const FixtureModel* reread = again->findFixtureModelByUuid(uuid);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->spec().name, alias->spec().name);
    EXPECT_EQ(reread->spec().elementWidth, 255);
    EXPECT_EQ(reread->spec().elementHeight, 150);
    EXPECT_EQ(reread->spec().elementShape, 0);
    EXPECT_EQ(reread->elements(), alias->elements());
    EXPECT_EQ(again->librarySource(reread->spec().key), FixtureLibraryTypes::Alias);

    // The same name again gets a file of its own.
    ASSERT_TRUE(
        library->createAlias(aliasOf(rgbKey, QStringLiteral("Stage Left"), 200, 200, 1), &error));
    EXPECT_NE(aliasModel(QStringLiteral("stage_left_1.txt")), nullptr);
}

TEST_F(UserFixtureFilesTest, AnAliasOfACustomFixtureIsRefused)
{
    FixtureModelKey custom;
    QString error;
    ASSERT_TRUE(library->createCustomFixture(dimmerKey, QStringLiteral("Mine"), &custom, &error));
    const std::size_t entries = library->entries().size();
    EXPECT_FALSE(
        library->createAlias(aliasOf(custom, QStringLiteral("Copy"), 200, 200, 1), &error));
    EXPECT_EQ(error, QStringLiteral("Cannot create an alias of a custom fixture."));
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("user/Aliases"))));
    EXPECT_EQ(library->entries().size(), entries);
}

TEST_F(UserFixtureFilesTest, RewritingAnAliasKeepsItsUuidAndCopiedType)
{
    QString error;
    ASSERT_TRUE(
        library->createAlias(aliasOf(rgbKey, QStringLiteral("Old Name"), 200, 200, 1), &error));
    FixtureModel changed = *aliasModel(QStringLiteral("old_name.txt"));
    const QUuid uuid = changed.spec().uuid;
    const FixtureModelKey key = changed.spec().key;
    changed.spec().name = QStringLiteral("New Name");
    changed.spec().elementWidth = 300;
    changed.spec().elementShape = 0;
    ASSERT_TRUE(library->rewriteAlias(changed));

    EXPECT_FALSE(QFileInfo::exists(aliasFile(QStringLiteral("old_name.txt"))));
    EXPECT_EQ(TestFiles::readFile(aliasFile(QStringLiteral("new_name.txt"))),
              QStringLiteral("fixture = New Name\naliasid = fmk:0/13/0\nuuid = %1\n"
                             "dimensions = 30x20\nshape = square\n")
                  .arg(uuid.toString())
                  .toUtf8());
    const FixtureModel* stored = library->findFixtureModelByUuid(uuid);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->spec().name, QStringLiteral("New Name"));
    EXPECT_EQ(stored->spec().key, key);
    EXPECT_EQ(stored->spec().elementWidth, 300);
    EXPECT_EQ(library->fixtureFilePath(key), aliasFile(QStringLiteral("new_name.txt")));
}

TEST_F(UserFixtureFilesTest, AnAliasWhoseFileLiesElsewhereIsNotRewritten)
{
    const QString outside = TestFiles::writeFile(
        folders.path(QStringLiteral("elsewhere/alias.txt")), "aliasid = fmk:0/13/0\n");
    FixtureModel alias = *library->findFixtureModel(rgbKey);
    alias.spec().key = FixtureModelKey(100, 9, 0);
    alias.spec().uuid = QUuid::createUuid();
    library->addModel(alias, FixtureLibraryTypes::Alias, outside);
    alias.spec().name = QStringLiteral("Moved");
    EXPECT_FALSE(library->rewriteAlias(alias));
    EXPECT_EQ(TestFiles::readFile(outside), QByteArray("aliasid = fmk:0/13/0\n"));
    EXPECT_FALSE(QFileInfo::exists(aliasFile(QStringLiteral("moved.txt"))));
}

TEST_F(UserFixtureFilesTest, InstalledAndProjectOnlyTypesAreNotRemoved)
{
    FixtureModel projectOnly = *library->findFixtureModel(dimmerKey);
    projectOnly.spec().key = FixtureModelKey(0, 700, 0);
    projectOnly.spec().uuid = QUuid();
    projectOnly.spec().name = QStringLiteral("Only Here");
    library->addModel(projectOnly, FixtureLibraryTypes::Project, QString());
    const QString outside =
        TestFiles::writeFile(folders.path(QStringLiteral("elsewhere/x.txt")), "x");
    FixtureModel foreign = projectOnly;
    foreign.spec().key = FixtureModelKey(0, 701, 0);
    library->addModel(foreign, FixtureLibraryTypes::Downloaded, outside);

    const struct
    {
        FixtureModelKey key;
        const char* error;
    } cases[] = {
        {dimmerKey, "Cannot remove fixture Dimmer from the installed library"},
        {FixtureModelKey(0, 700, 0), "Cannot remove fixture Only Here that only exists in the "
                                     "project"},
        {FixtureModelKey(0, 701, 0), "Failed to find a source for fixture (manufacturer 0, "
                                     "model 701)"},
        {FixtureModelKey(0, 999, 0), "Failed to find a source for fixture (manufacturer 0, "
                                     "model 999)"},
        // No one type has an unassigned key.
        {FixtureLibrary::unassignedCustomKey(), "Failed to find a source for fixture "
                                                "(manufacturer 100, model 1023)"},
    };
    for (const auto& c : cases) {
        const std::size_t entries = library->entries().size();
        QString error;
        EXPECT_FALSE(library->removeFixture(c.key, &error));
        EXPECT_EQ(error, QLatin1String(c.error));
        EXPECT_EQ(library->entries().size(), entries);
    }
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(
        folders.path(QStringLiteral("system/fixtures/generic/generic_dimmer.txt"))));

    LibraryFolders packed;
    packProjectDefinitions(packed);
    library = packed.load();
    QString error;
    EXPECT_FALSE(library->removeFixture(dimmerKey, &error));
    EXPECT_EQ(error, QStringLiteral("Cannot remove fixture Dimmer from the installed library"));
}

TEST_F(UserFixtureFilesTest, RemovingAUserTypeDeletesFileRecordAndRdmRegistration)
{
    const FixtureModelKey key(1, 3, 0);
    const RdmKey rdm(0x1a2b, 0x10, 2);
    ASSERT_EQ(library->getFixtureModelDataForRdm(rdm).key, key);
    const std::size_t entries = library->entries().size();
    QString error;
    ASSERT_TRUE(library->removeFixture(key, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(downloaded));
    EXPECT_EQ(library->findFixtureModel(key), nullptr);
    EXPECT_EQ(library->entries().size(), entries - 1);
    EXPECT_EQ(library->rdmIndex().count(rdm), 0u);
    EXPECT_FALSE(library->getFixtureModelDataForRdm(rdm).key.isValid());

    FixtureModelKey custom;
    ASSERT_TRUE(library->createCustomFixture(dimmerKey, QStringLiteral("Mine"), &custom, &error));
    const QString path = library->fixtureFilePath(custom);
    ASSERT_TRUE(library->removeFixture(custom, &error));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(library->findFixtureModel(custom), nullptr);

    // A file that went away meanwhile.
    const FixtureModelKey plain(1, 4, 0);
    const QString plainPath = library->fixtureFilePath(plain);
    QFile::remove(plainPath);
    EXPECT_FALSE(library->removeFixture(plain, &error));
    EXPECT_EQ(error, QStringLiteral("Fixture file %1 doesn't exist").arg(plainPath));
    EXPECT_NE(library->findFixtureModel(plain), nullptr);
}

TEST_F(UserFixtureFilesTest, RemovingALegacyDownloadTakesItsTwinAlong)
{
    LibraryFolders only;
    only.write(QStringLiteral("downloads/fixtures/generic/rgba.txt"),
               projectDefinition(QStringLiteral("generic_legacy_rgba.txt")));
    library = only.load();
    ASSERT_NE(library->findFixtureModel(FixtureModelKey(0, 11, 64)), nullptr);
    QString error;
    ASSERT_TRUE(library->removeFixture(FixtureModelKey(0, 11, 0), &error));
    EXPECT_TRUE(library->entries().empty());
}

TEST_F(UserFixtureFilesTest, RemovingAManufacturerReportsTypesThatStay)
{
    QString error;
    EXPECT_TRUE(library->removeManufacturerFixtures(1, &error)) << error.toStdString();
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(1, 3, 0)));
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(1, 4, 0)));

    Definition download;
    download.manufacturer = 0;
    download.model = 300;
    folders.write(QStringLiteral("downloads/fixtures/generic/extra.txt"), definitionText(download));
    library = folders.load();
    EXPECT_FALSE(library->removeManufacturerFixtures(0, &error));
    EXPECT_EQ(error, QStringLiteral("It was not possible to remove all fixtures belonging to "
                                    "Generic"));
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(0, 300, 0)));
    EXPECT_TRUE(library->hasFixtureModel(dimmerKey));
}

TEST_F(UserFixtureFilesTest, ReloadingReadsOnlyFilesOfTheUserAndDownloadsFolders)
{
    QByteArray text = TestFiles::readFile(downloaded);
    text.replace("fixture = Rdm Par", "fixture = Renamed Par");
    TestFiles::writeFile(downloaded, text);
    EXPECT_TRUE(library->reloadFile(downloaded));
    EXPECT_EQ(library->findFixtureModel(FixtureModelKey(1, 3, 0))->spec().name,
              QStringLiteral("Renamed Par"));

    // Outside the three folders, or a table that loads nothing here: nothing is read.
    Definition elsewhere;
    elsewhere.model = 40;
    const std::size_t entries = library->entries().size();
    for (const QString& path :
         {TestFiles::writeFile(folders.path(QStringLiteral("elsewhere/x.txt")),
                               definitionText(elsewhere)),
          folders.path(QStringLiteral("system/fixtures/generic/generic_dimmer.txt")),
          folders.path(QStringLiteral("downloads/fixtures/../../elsewhere/x.txt")),
          TestFiles::writeFile(folders.path(QStringLiteral("user/Fixtures/colours.txt")), "x"),
          folders.path(QStringLiteral("user/Fixtures/missing.txt"))})
        EXPECT_FALSE(library->reloadFile(path)) << path.toStdString();
    EXPECT_EQ(library->entries().size(), entries);
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(1, 40, 0)));
}

TEST_F(UserFixtureFilesTest, ReloadingATableReadsTheDownloadsAndThenTheUserTable)
{
    folders.write(QStringLiteral("downloads/fixtures/manufacturers.txt"), "Acme Downloaded = 1\n"
                                                                          "Beta = 2\n");
    EXPECT_TRUE(
        library->reloadFile(folders.path(QStringLiteral("downloads/fixtures/manufacturers.txt"))));
    EXPECT_EQ(library->manufacturerName(1), QStringLiteral("Acme Downloaded"));
    folders.write(QStringLiteral("user/Fixtures/manufacturers.txt"), "Acme Mine = 1\n");
    EXPECT_TRUE(
        library->reloadFile(folders.path(QStringLiteral("user/Fixtures/manufacturers.txt"))));
    EXPECT_EQ(library->manufacturerName(1), QStringLiteral("Acme Mine"));
    EXPECT_TRUE(
        library->reloadFile(folders.path(QStringLiteral("downloads/fixtures/manufacturers.txt"))));
    EXPECT_EQ(library->manufacturerName(1), QStringLiteral("Acme Mine"));
    EXPECT_EQ(library->manufacturerName(2), QStringLiteral("Beta"));
}

TEST_F(UserFixtureFilesTest, ReloadingAModelKeepsItsKeyAndUuid)
{
    FixtureModelKey custom;
    QString error;
    ASSERT_TRUE(library->createCustomFixture(dimmerKey, QStringLiteral("Mine"), &custom, &error));
    const QUuid uuid = library->findFixtureModel(custom)->spec().uuid;
    const QString path = library->fixtureFilePath(custom);
    QByteArray text = TestFiles::readFile(path);
    text.replace("fixture = Mine", "fixture = Edited");
    TestFiles::writeFile(path, text);
    ASSERT_TRUE(library->reloadModel(custom));
    const FixtureModel* reread = library->findFixtureModel(custom);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->spec().name, QStringLiteral("Edited"));
    EXPECT_EQ(reread->spec().key, custom);
    EXPECT_EQ(reread->spec().uuid, uuid);

    EXPECT_FALSE(library->reloadModel(dimmerKey));
    EXPECT_FALSE(library->reloadModel(FixtureModelKey(0, 999, 0)));
}

TEST(FixtureLibraryFavouritesTest, KeysAreAddedOnceAndRemoved)
{
    LibraryFolders folders;
    const std::unique_ptr<FixtureLibrary> library = folders.load();
    library->addFavourite(FixtureModelKey(0, 5, 0));
    library->addFavourite(FixtureModelKey(0, 5, 0));
    library->addFavourite(FixtureModelKey(1, 2, 0));
    EXPECT_EQ(library->favourites(),
              (std::set<FixtureModelKey>{FixtureModelKey(0, 5, 0), FixtureModelKey(1, 2, 0)}));
    library->removeFavourite(FixtureModelKey(0, 5, 0));
    library->removeFavourite(FixtureModelKey(7, 7, 7));
    EXPECT_EQ(library->favourites(), (std::set<FixtureModelKey>{FixtureModelKey(1, 2, 0)}));
}

} // namespace
