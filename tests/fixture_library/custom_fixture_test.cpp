// Custom fixtures made from library types: the text edits, the file, the stored copy and the
// refusals that leave folder and store as they were.
#include "library_test_support.h"

#include "model/fixture_definition_text.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString uuidLineOf(const QUuid& uuid)
{
    return QStringLiteral("uuid = ") + uuid.toString() + QLatin1Char('\n');
}

class CustomFixtureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installProjectDefinitions(folders, QStringLiteral("system/fixtures/generic"));
        library = folders.load();
        expectNoLoadErrors(folders.errors);
    }

    QString customFolder() const { return folders.path(QStringLiteral("user/Fixtures/Custom")); }
    QString customFile(const QString& name) const
    {
        return customFolder() + QLatin1Char('/') + name;
    }

    // Creates the custom fixture, expecting success; its key.
    FixtureModelKey create(const FixtureModelKey& source, const QString& name)
    {
        FixtureModelKey key;
        QString error;
        EXPECT_TRUE(library->createCustomFixture(source, name, &key, &error))
            << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        return key;
    }

    // Expects the refusal with the text, with no new file in the user folder and no new type.
    void expectRefused(const FixtureModelKey& source, const QString& name, const QString& text)
    {
        const QStringList before = filesBelow(folders.userFolder());
        const std::size_t entries = library->entries().size();
        FixtureModelKey key;
        QString error;
        EXPECT_FALSE(library->createCustomFixture(source, name, &key, &error));
        EXPECT_EQ(error, text);
        EXPECT_EQ(filesBelow(folders.userFolder()), before);
        EXPECT_EQ(library->entries().size(), entries);
    }

    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
};

TEST_F(CustomFixtureTest, AnInstalledTypeKeepsItsIdentityAsCommentsAndReloadsUnderTheNewName)
{
    const FixtureModelKey key = create(dimmerKey, QStringLiteral("My Dimmer"));
    EXPECT_EQ(key.manuId(), 100);
    EXPECT_EQ(key.modeId(), 0);
    EXPECT_TRUE(key.isComplete());
    EXPECT_EQ(library->librarySource(key), FixtureLibraryTypes::Custom);

    const FixtureModel* stored = library->findFixtureModel(key);
    ASSERT_NE(stored, nullptr);
    const QString path = customFile(QStringLiteral("My Dimmer.txt"));
    EXPECT_EQ(library->fixtureFilePath(key), path);
    const QString text = QString::fromUtf8(TestFiles::readFile(path));
    EXPECT_TRUE(text.startsWith(QStringLiteral("fixture = My Dimmer\n//fixture = Dimmer\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("manuid = 100\n//manuid = 0\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n//modelid = 5\n//modeid = 0\n")));
    EXPECT_TRUE(text.endsWith(uuidLineOf(stored->spec().uuid)));

    const FixtureModel& source = *library->findFixtureModel(dimmerKey);
    EXPECT_EQ(stored->spec().name, QStringLiteral("My Dimmer"));
    EXPECT_NE(stored->spec().uuid, source.spec().uuid);
    EXPECT_EQ(stored->elements(), source.elements());

    // The file read again is the same type: the source's definition under the new identity.
    const std::unique_ptr<FixtureLibrary> again = folders.load();
    expectNoLoadErrors(folders.errors);
    const FixtureModel* reread = again->findFixtureModelByUuid(stored->spec().uuid);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->spec().name, QStringLiteral("My Dimmer"));
    EXPECT_EQ(reread->spec().key.manuId(), 100);
    EXPECT_EQ(reread->elements(), source.elements());
    EXPECT_EQ(reread->patchMap(), source.patchMap());
    EXPECT_EQ(reread->spec().elementWidth, source.spec().elementWidth);
    EXPECT_EQ(again->librarySource(reread->spec().key), FixtureLibraryTypes::Custom);
}

TEST_F(CustomFixtureTest, ACopiedCustomFixtureLosesItsUuidLineAndGetsANewOneAtTheEnd)
{
    const FixtureModelKey first = create(dimmerKey, QStringLiteral("First"));
    const QUuid firstUuid = library->findFixtureModel(first)->spec().uuid;
    const FixtureModelKey second = create(first, QStringLiteral("Second"));
    EXPECT_NE(second, first);
    const QUuid secondUuid = library->findFixtureModel(second)->spec().uuid;
    EXPECT_NE(secondUuid, firstUuid);

    const QString text =
        QString::fromUtf8(TestFiles::readFile(customFile(QStringLiteral("Second.txt"))));
    EXPECT_TRUE(text.startsWith(QStringLiteral("fixture = Second\n//fixture = First\n")));
    EXPECT_FALSE(text.contains(firstUuid.toString()));
    EXPECT_TRUE(text.endsWith(uuidLineOf(secondUuid)));
    // The first copy's lines (its own and the installed type's) are gone: only the new one.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("(?m)^uuid ="))), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("manuid = 100\n//manuid = 0\n")));
}

TEST_F(CustomFixtureTest, ABuiltInTypeTakesItsTextFromThePackedLibrary)
{
    LibraryFolders packed;
    packProjectDefinitions(packed);
    library = packed.load();
    ASSERT_EQ(library->librarySource(dimmerKey), FixtureLibraryTypes::BuiltIn);
    EXPECT_EQ(library->readPackedFixture(dimmerKey),
              QString::fromUtf8(projectDefinition(QStringLiteral("generic_dimmer.txt"))));
    EXPECT_TRUE(library->readPackedFixture(FixtureModelKey(0, 999, 0)).isEmpty());

    FixtureModelKey key;
    QString error;
    ASSERT_TRUE(library->createCustomFixture(dimmerKey, QStringLiteral("Packed"), &key, &error))
        << error.toStdString();
    const QString text = QString::fromUtf8(
        TestFiles::readFile(packed.path(QStringLiteral("user/Fixtures/Custom/Packed.txt"))));
    EXPECT_TRUE(text.startsWith(QStringLiteral("fixture = Packed\n//fixture = Dimmer\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("//modelid = 5\n")));
}

TEST_F(CustomFixtureTest, AScrambledDownloadIsReadUnscrambled)
{
    Definition definition;
    definition.name = QStringLiteral("Packed Par");
    folders.write(QStringLiteral("downloads/fixtures/acme/par.dat"),
                  scrambled(definitionText(definition)));
    library = folders.load();
    const FixtureModelKey key = create(FixtureModelKey(1, 2, 0), QStringLiteral("From Dat"));
    const QString text =
        QString::fromUtf8(TestFiles::readFile(customFile(QStringLiteral("From Dat.txt"))));
    EXPECT_TRUE(text.startsWith(QStringLiteral("fixture = From Dat\n//fixture = Packed Par\n")));
    EXPECT_NE(library->findFixtureModel(key), nullptr);
}

TEST_F(CustomFixtureTest, AConvertedTwinIsWrittenWithHueChannelsAndItsTables)
{
    const FixtureModel& twin = *library->findFixtureModel(rgbaTwinKey);
    const FixtureModelKey key = create(rgbaTwinKey, QStringLiteral("Hue Par"));
    const QString text =
        QString::fromUtf8(TestFiles::readFile(customFile(QStringLiteral("Hue Par.txt"))));
    EXPECT_TRUE(text.startsWith(QStringLiteral("fixture = Hue Par\n//fixture = RGBA Dimmer\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("parameter = Intensity\n")));
    for (const char* gone :
         {"parameter = Cyan", "parameter = Magenta", "parameter = Yellow", "parameter = Amber"})
        EXPECT_FALSE(text.contains(QLatin1String(gone))) << gone;
    EXPECT_TRUE(
        text.contains(QStringLiteral("hueparams = Red, Green, Blue, Amber\n\nhuewhite = ")));
    EXPECT_TRUE(text.contains(QStringLiteral("huetable = ")));

    const std::unique_ptr<FixtureLibrary> again = folders.load();
    expectNoLoadErrors(folders.errors);
    const FixtureModel* reread =
        again->findFixtureModelByUuid(library->findFixtureModel(key)->spec().uuid);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->hueTables(), twin.hueTables());
    ASSERT_EQ(reread->elements().size(), 1u);
    EXPECT_TRUE(reread->elements().front().hasFlag(FixtureModelElement::HueTables));
    EXPECT_EQ(reread->elements().front().footprint(-1, true),
              twin.elements().front().footprint(-1, true));
}

TEST_F(CustomFixtureTest, TwinTextsDropPersonalityAndCarrySixteenBitChannelsWithAPlus)
{
    QByteArray text = projectDefinition(QStringLiteral("generic_legacy_rgba.txt"));
    text.replace("parameter = Cyan\ntype = ltp8bit", "parameter = Cyan\ntype = ltp16bit");
    text.replace("class = led\n", "class = led\npersonality = 3\ngenerator = 1.2\n");
    folders.write(QStringLiteral("system/fixtures/generic/generic_legacy_rgba.txt"), text);
    library = folders.load();
    ASSERT_NE(library->findFixtureModel(rgbaTwinKey), nullptr);
    create(rgbaTwinKey, QStringLiteral("Wide"));
    const QString written =
        QString::fromUtf8(TestFiles::readFile(customFile(QStringLiteral("Wide.txt"))));
    EXPECT_TRUE(written.contains(QStringLiteral("hueparams = Red+, Green, Blue, Amber\n")));
    EXPECT_FALSE(written.contains(QStringLiteral("personality")));
    EXPECT_FALSE(written.contains(QStringLiteral("generator")));
    const std::unique_ptr<FixtureLibrary> again = folders.load();
    expectNoLoadErrors(folders.errors);
}

TEST_F(CustomFixtureTest, KeywordsAreFoundAtLineStartsOnly)
{
    // A comment naming "fixture" before the name line, and RDM lines holding "modeid".
    QByteArray text =
        "// A fixture = comment line\n" + projectDefinition(QStringLiteral("generic_dimmer.txt"));
    text.replace("modeid = 0\n", "");
    text.replace("class = conventional\n",
                 "class = conventional\nestaid = 1a2b\nrdmmodelid = 10\nrdmmodeid = 2\n");
    folders.write(QStringLiteral("system/fixtures/generic/generic_dimmer.txt"), text);
    library = folders.load();
    expectNoLoadErrors(folders.errors);
    const FixtureModelKey key = create(dimmerKey, QStringLiteral("Lines"));
    const QString written =
        QString::fromUtf8(TestFiles::readFile(customFile(QStringLiteral("Lines.txt"))));
    EXPECT_TRUE(written.startsWith(
        QStringLiteral("// A fixture = comment line\nfixture = Lines\n//fixture = Dimmer\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("\nrdmmodelid = 10\nrdmmodeid = 2\n")));
    const std::unique_ptr<FixtureLibrary> again = folders.load();
    expectNoLoadErrors(folders.errors);
    EXPECT_NE(again->findFixtureModelByUuid(library->findFixtureModel(key)->spec().uuid), nullptr);
}

TEST_F(CustomFixtureTest, AnExistingNameFailsOnTheFinalFileName)
{
    create(dimmerKey, QStringLiteral("Twice"));
    const QString exists = QStringLiteral("The custom fixture could not be saved as a file with "
                                          "the same name already exists (%1)");
    // Each names the file "Twice.txt".
    for (const QString& name :
         {QStringLiteral("Twice"), QStringLiteral("Twice.txt"), QStringLiteral(" Twice ")})
        expectRefused(dimmerKey, name, exists.arg(name));
    // Checked before the source: nothing is read or written.
    expectRefused(FixtureModelKey(0, 999, 0), QStringLiteral("Twice"),
                  exists.arg(QStringLiteral("Twice")));
}

TEST_F(CustomFixtureTest, NamesBecomeOneFileInsideTheCustomFolder)
{
    create(dimmerKey, QStringLiteral("../Escape"));
    create(dimmerKey, QStringLiteral("a/b\\c:d"));
    EXPECT_EQ(filesBelow(folders.userFolder()),
              (QStringList{customFile(QStringLiteral("._Escape.txt")),
                           customFile(QStringLiteral("a_b_c_d.txt"))}));
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("user/Fixtures/Escape.txt"))));

    const QString unusable = QStringLiteral("The name \"%1\" cannot be used as a file name");
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral(".."),
                                QStringLiteral("  "), QStringLiteral("Two\nmanuid = 0")})
        expectRefused(dimmerKey, name, unusable.arg(name));
}

TEST_F(CustomFixtureTest, SourcesThatGiveNoTextAreRefused)
{
    FixtureModel projectOnly = *library->findFixtureModel(dimmerKey);
    projectOnly.spec().key = FixtureModelKey(0, 700, 0);
    projectOnly.spec().uuid = QUuid();
    library->addModel(projectOnly, FixtureLibraryTypes::Project, QString());
    FixtureModel foreign = projectOnly;
    foreign.spec().key = FixtureModelKey(0, 701, 0);
    library->addModel(foreign, FixtureLibraryTypes::Downloaded, folders.path("downloads/x.xml"));
    FixtureModel gone = foreign;
    gone.spec().key = FixtureModelKey(0, 702, 0);
    library->addModel(gone, FixtureLibraryTypes::Downloaded, folders.path("downloads/gone.txt"));

    const struct
    {
        FixtureModelKey key;
        const char* error;
    } cases[] = {
        {FixtureModelKey(0, 999, 0), "Failed to locate original fixture personality"},
        {FixtureModelKey(0, 999, 64), "Failed to locate original fixture personality"},
        {FixtureModelKey(0, 700, 0), "It is not possible to create a custom fixture from a "
                                     "fixture that only exists in the project"},
        {FixtureModelKey(0, 701, 0), "Fixture file has an unrecognised extension"},
        {FixtureModelKey(0, 702, 0), "Fixture file doesn't exist or failed to open it for reading"},
    };
    for (const auto& c : cases)
        expectRefused(c.key, QStringLiteral("New"), QLatin1String(c.error));
}

TEST_F(CustomFixtureTest, TextsWithoutTheLinesToEditAreRefused)
{
    const FixtureModelKey custom = create(dimmerKey, QStringLiteral("Mine"));
    const QString installed =
        folders.path(QStringLiteral("system/fixtures/generic/generic_dimmer.txt"));
    const QByteArray original = TestFiles::readFile(installed);
    const struct
    {
        QString path;
        QByteArray removed;
        FixtureModelKey key;
        const char* error;
    } cases[] = {
        {installed, "manuid = 0\n", dimmerKey,
         "No manufacturer id was found in the fixture Dimmer"},
        {installed, "modelid = 5\n", dimmerKey, "No model id was found in the fixture Dimmer"},
        {installed, "fixture = Dimmer\n", dimmerKey,
         "No fixture name was found in the fixture Dimmer"},
        {customFile(QStringLiteral("Mine.txt")), "uuid = ", custom,
         "No uuid was found in the fixture Mine"},
    };
    for (const auto& c : cases) {
        QByteArray text = TestFiles::readFile(c.path);
        text.replace(c.removed, "");
        TestFiles::writeFile(c.path, text);
        expectRefused(c.key, QStringLiteral("Edited"), QLatin1String(c.error));
        TestFiles::writeFile(installed, original);
    }
}

} // namespace
