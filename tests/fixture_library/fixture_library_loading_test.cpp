#include "library_test_support.h"

#include "zelkor_core/print_capture.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace LibraryTest;

namespace {

constexpr int standardCount = 28;

class LibraryLoadingTest : public ::testing::Test
{
protected:
    QString writeDefinition(const QString& relative, const Definition& definition)
    {
        return folders.write(relative, definitionText(definition));
    }

    static Definition named(const QString& name, int model = 2, int mode = 0)
    {
        Definition definition;
        definition.name = name;
        definition.model = model;
        definition.mode = mode;
        return definition;
    }

    LibraryFolders folders;
};

TEST_F(LibraryLoadingTest, TablesAreReadSystemThenDownloadsThenUser)
{
    folders.write(QStringLiteral("downloads/fixtures/manufacturers.txt"), "Acme Downloads = 1\n");
    folders.write(QStringLiteral("user/Fixtures/manufacturers.txt"),
                  "Acme User = 1;ESTAId=0101\nBeta = 2\n");
    folders.write(QStringLiteral("downloads/fixtures/functions.txt"), "Zoom = s\n");
    folders.write(QStringLiteral("user/Fixtures/functions.txt"), "Zoom = b\nFocus = s\n");
    auto library = folders.load();
    EXPECT_EQ(library->manufacturerName(1), QStringLiteral("Acme User"));
    EXPECT_EQ(library->findManufacturer(1)->estaId, 0x0101);
    EXPECT_EQ(library->manufacturerName(2), QStringLiteral("Beta"));
    EXPECT_EQ(library->functionIndex(QStringLiteral("Zoom")), standardCount);
    EXPECT_EQ(library->functions().function(standardCount)->category(), Function::CategoryBeam);
    EXPECT_EQ(library->functionIndex(QStringLiteral("Focus")), standardCount + 1);
    // The user folder's tables are tables, never definitions.
    EXPECT_TRUE(folders.errors.messages().empty());
    EXPECT_TRUE(library->entries().empty());
}

TEST_F(LibraryLoadingTest, HueTableFunctionsAreAlwaysAppended)
{
    folders.write(QStringLiteral("user/Fixtures/functions.txt"), "Hue Table 3 = c\n");
    auto library = folders.load();
    const FunctionList& functions = library->functions();
    ASSERT_EQ(functions.count(), standardCount + 1 + 10);
    for (int n = 0; n < 10; ++n) {
        const int index = standardCount + 1 + n;
        EXPECT_EQ(functions.functionName(index), QStringLiteral("Hue Table %1").arg(n));
        EXPECT_EQ(functions.function(index)->category(), 128);
        EXPECT_EQ(functions.function(index)->id, Archive::INVALID_OBJECT);
        EXPECT_EQ(library->functionIndex(QStringLiteral("Hue Table %1").arg(n)), index);
    }
    // The table's own "Hue Table 3" is still listed, but its name finds the appended one.
    EXPECT_EQ(functions.functionName(standardCount), QStringLiteral("Hue Table 3"));
    EXPECT_EQ(library->functionIndex(QStringLiteral("Hue Table 3")), standardCount + 1 + 3);
}

TEST_F(LibraryLoadingTest, FolderRulesForDefinitionFiles)
{
    writeDefinition(QStringLiteral("system/fixtures/top.txt"), named(QStringLiteral("Top"), 1));
    writeDefinition(QStringLiteral("system/fixtures/acme/inside.txt"),
                    named(QStringLiteral("Inside"), 2));
    writeDefinition(QStringLiteral("system/fixtures/acme/deeper/upper.TXT"),
                    named(QStringLiteral("Upper"), 3));
    writeDefinition(QStringLiteral("downloads/fixtures/top.txt"), named(QStringLiteral("DTop"), 4));
    writeDefinition(QStringLiteral("downloads/fixtures/acme/d.txt"), named(QStringLiteral("D"), 5));
    folders.write(QStringLiteral("downloads/fixtures/acme/scrambled.dat"),
                  scrambled(definitionText(named(QStringLiteral("Packed"), 6))));
    folders.write(QStringLiteral("downloads/fixtures/acme/mixed.Dat"),
                  scrambled(definitionText(named(QStringLiteral("Mixed"), 7))));
    writeDefinition(QStringLiteral("user/Fixtures/mine.txt"), named(QStringLiteral("Mine"), 8));
    writeDefinition(QStringLiteral("user/Fixtures/colours.txt"),
                    named(QStringLiteral("Colours"), 9));
    writeDefinition(QStringLiteral("user/Fixtures/sub/huecomponents.txt"),
                    named(QStringLiteral("Hue"), 10));
    writeDefinition(QStringLiteral("user/Fixtures/sub/notes.text"), named(QStringLiteral("N"), 11));
    auto library = folders.load();
    EXPECT_TRUE(folders.errors.messages().empty());

    const auto sourceOf = [&library](int model) {
        return library->librarySource(FixtureModelKey(1, std::uint16_t(model), 0));
    };
    EXPECT_EQ(sourceOf(1), -1);
    EXPECT_EQ(sourceOf(2), FixtureLibraryTypes::Installed);
    EXPECT_EQ(sourceOf(3), -1);
    EXPECT_EQ(sourceOf(4), -1);
    EXPECT_EQ(sourceOf(5), FixtureLibraryTypes::Downloaded);
    EXPECT_EQ(sourceOf(6), FixtureLibraryTypes::Downloaded);
    EXPECT_EQ(sourceOf(7), -1);
    EXPECT_EQ(sourceOf(8), FixtureLibraryTypes::Custom);
    EXPECT_EQ(sourceOf(9), -1);
    EXPECT_EQ(sourceOf(10), -1);
    EXPECT_EQ(sourceOf(11), -1);
    EXPECT_EQ(library->fixtureFilePath(FixtureModelKey(1, 2, 0)),
              folders.path(QStringLiteral("system/fixtures/acme/inside.txt")));
    const FixtureModel* inside = library->findFixtureModel(FixtureModelKey(1, 2, 0));
    EXPECT_EQ(inside->manufacturerName(), QStringLiteral("Acme"));
    EXPECT_GT(inside->fileTime(), 0);
}

TEST_F(LibraryLoadingTest, PackedDataSplitsAtEveryFixtureKeyword)
{
    auto library = folders.load();
    const QByteArray data = "junk before // ignored\n" +
                            definitionText(named(QStringLiteral("A"), 1)) +
                            definitionText(named(QStringLiteral("B"), 2)) +
                            definitionText(named(QStringLiteral("C"), 3));
    library->loadPackedLibrary(data, 1234, FixtureLibraryTypes::BuiltIn, &folders.errors);
    EXPECT_TRUE(folders.errors.messages().empty());
    ASSERT_EQ(library->entries().size(), 3u);
    const FixtureModel* b = library->findFixtureModel(FixtureModelKey(1, 2, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->spec().name, QStringLiteral("B"));
    EXPECT_EQ(b->fileTime(), 1234);
    EXPECT_EQ(library->librarySource(FixtureModelKey(1, 3, 0)), FixtureLibraryTypes::BuiltIn);
    EXPECT_EQ(library->fixtureFilePath(FixtureModelKey(1, 3, 0)), QString());

    library->loadPackedLibrary("no definitions here\nfixture= X\n", 0, FixtureLibraryTypes::BuiltIn,
                               &folders.errors);
    library->loadPackedLibrary(QByteArray(), 0, FixtureLibraryTypes::BuiltIn, &folders.errors);
    EXPECT_EQ(library->entries().size(), 3u);
    EXPECT_TRUE(folders.errors.messages().empty());
}

TEST_F(LibraryLoadingTest, BuiltInLibraryFileIsUnscrambled)
{
    folders.write(QStringLiteral("system/fixtures/fixture_library.dat"),
                  scrambled(definitionText(named(QStringLiteral("A"), 1)) +
                            definitionText(named(QStringLiteral("B"), 2))));
    auto library = folders.load();
    EXPECT_TRUE(folders.errors.messages().empty());
    EXPECT_EQ(library->librarySource(FixtureModelKey(1, 1, 0)), FixtureLibraryTypes::BuiltIn);
    EXPECT_EQ(library->librarySource(FixtureModelKey(1, 2, 0)), FixtureLibraryTypes::BuiltIn);
}

TEST_F(LibraryLoadingTest, SupersededGenericKeysAreDroppedSilently)
{
    Definition dropped = named(QStringLiteral("Old"), 12, 7);
    dropped.manufacturer = 0;
    Definition kept = named(QStringLiteral("Kept"), 12, 5);
    kept.manufacturer = 0;
    Definition other = named(QStringLiteral("Other manufacturer"), 12, 7);
    writeDefinition(QStringLiteral("system/fixtures/generic/old.txt"), dropped);
    writeDefinition(QStringLiteral("system/fixtures/generic/kept.txt"), kept);
    writeDefinition(QStringLiteral("system/fixtures/acme/other.txt"), other);
    auto library = folders.load();
    EXPECT_TRUE(folders.errors.messages().empty());
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(0, 12, 7)));
    EXPECT_TRUE(library->hasFixtureModel(FixtureModelKey(0, 12, 5)));
    EXPECT_TRUE(library->hasFixtureModel(FixtureModelKey(1, 12, 7)));
}

TEST_F(LibraryLoadingTest, DownloadsGetPersonalityAndGeneratorZero)
{
    writeDefinition(QStringLiteral("system/fixtures/acme/a.txt"), named(QStringLiteral("I"), 1));
    writeDefinition(QStringLiteral("downloads/fixtures/acme/a.txt"), named(QStringLiteral("D"), 2));
    Definition given = named(QStringLiteral("Given"), 3);
    given.extra = QStringList{QStringLiteral("personality = 7"), QStringLiteral("generator = 1.2")};
    writeDefinition(QStringLiteral("downloads/fixtures/acme/b.txt"), given);
    auto library = folders.load();
    const FixtureModelSpec installed = library->getFixtureModelData(FixtureModelKey(1, 1, 0));
    EXPECT_EQ(installed.personality, 0xFFFF);
    EXPECT_EQ(installed.generatorVersion, 0xFFFF);
    const FixtureModelSpec downloaded = library->getFixtureModelData(FixtureModelKey(1, 2, 0));
    EXPECT_EQ(downloaded.personality, 0);
    EXPECT_EQ(downloaded.generatorVersion, 0);
    const FixtureModelSpec kept = library->getFixtureModelData(FixtureModelKey(1, 3, 0));
    EXPECT_EQ(kept.personality, 7);
    EXPECT_EQ(kept.generatorVersion, 0x0102);
}

TEST_F(LibraryLoadingTest, CustomFixtureWithoutUuidGetsOneLineAppended)
{
    Definition custom = named(QStringLiteral("Mine"), 5);
    custom.manufacturer = 100;
    // A last line without its line feed: the appended keyword still gets a line of its own.
    QByteArray text = definitionText(custom);
    text.chop(1);
    const QString path = folders.write(QStringLiteral("user/Fixtures/mine.txt"), text);
    auto library = folders.load();
    EXPECT_TRUE(folders.errors.messages().empty());
    const QByteArray after = TestFiles::readFile(path);
    ASSERT_TRUE(after.startsWith(text + "\nuuid = {")) << after.constData();
    EXPECT_TRUE(after.endsWith("}\n"));
    EXPECT_EQ(after.count("uuid = "), 1);
    const QUuid uuid(QString::fromUtf8(after.mid(text.size() + 8, 38)));
    ASSERT_FALSE(uuid.isNull());
    const FixtureModel* loaded = library->findFixtureModelByUuid(uuid);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->spec().key.value(), 0xFFFF8064u);
    EXPECT_EQ(library->librarySource(FixtureModelKey::fromValue(0xFFFF8064u)),
              FixtureLibraryTypes::Custom);
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(100, 5, 0)));

    // Loading again reads the UUID from the file and appends nothing.
    auto again = folders.load();
    EXPECT_EQ(TestFiles::readFile(path), after);
    EXPECT_NE(again->findFixtureModelByUuid(uuid), nullptr);
}

TEST_F(LibraryLoadingTest, CustomFixtureInScrambledFileGetsANewUuidPerLoad)
{
    Definition custom = named(QStringLiteral("Packed mine"), 5);
    custom.manufacturer = 100;
    const QByteArray stored = scrambled(definitionText(custom));
    const QString path = folders.write(QStringLiteral("user/Fixtures/mine.dat"), stored);
    auto first = folders.load();
    auto second = folders.load();
    ASSERT_EQ(first->entries().size(), 1u);
    ASSERT_EQ(second->entries().size(), 1u);
    const QUuid a = (*first->entries().begin())->uuid;
    const QUuid b = (*second->entries().begin())->uuid;
    EXPECT_FALSE(a.isNull());
    EXPECT_FALSE(b.isNull());
    EXPECT_NE(a, b);
    EXPECT_EQ(TestFiles::readFile(path), stored);
}

TEST_F(LibraryLoadingTest, LegacyModelGetsAConvertedTwin)
{
    Definition legacy = named(QStringLiteral("Colour Par"), 11);
    legacy.legacyColours = true;
    legacy.uuid = QStringLiteral("{ffffffff-0000-4000-8000-000000000001}");
    writeDefinition(QStringLiteral("system/fixtures/acme/par.txt"), legacy);
    Definition plain = named(QStringLiteral("Plain"), 12);
    writeDefinition(QStringLiteral("system/fixtures/acme/plain.txt"), plain);
    auto library = folders.load();
    EXPECT_TRUE(folders.errors.messages().empty());

    const FixtureModel* original = library->findFixtureModel(FixtureModelKey(1, 11, 0));
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->spec().legacy);
    EXPECT_EQ(original->spec().displayName(true), QStringLiteral("Colour Par (Legacy)"));
    const FixtureModel* twin = library->findFixtureModel(FixtureModelKey(1, 11, 64));
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->spec().key.value() & 0x80000000u);
    EXPECT_FALSE(twin->spec().legacy);
    EXPECT_FALSE(twin->hueTables().empty());
    EXPECT_EQ(twin->spec().uuid, QUuid(QStringLiteral("{00000000-0000-4000-8000-000000000001}")));
    EXPECT_EQ(library->fixtureFilePath(FixtureModelKey(1, 11, 64)),
              folders.path(QStringLiteral("system/fixtures/acme/par.txt")));
    EXPECT_FALSE(library->findFixtureModel(FixtureModelKey(1, 12, 0))->spec().legacy);
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(1, 12, 64)));
}

TEST_F(LibraryLoadingTest, CustomLegacyModelIsNotConverted)
{
    Definition legacy = named(QStringLiteral("Colour Par"), 11);
    legacy.legacyColours = true;
    writeDefinition(QStringLiteral("user/Fixtures/par.txt"), legacy);
    auto library = folders.load();
    EXPECT_EQ(library->entries().size(), 1u);
    EXPECT_FALSE(library->findFixtureModel(FixtureModelKey(1, 11, 0))->spec().legacy);
}

TEST_F(LibraryLoadingTest, ErrorsAreReportedOnceWithTheirLocationAndLoadingGoesOn)
{
    PrintCapture capture;
    folders.write(QStringLiteral("system/fixtures/acme/broken.txt"),
                  "fixture = Broken\nmanuid = 1\nbogus = 1\n");
    writeDefinition(QStringLiteral("system/fixtures/acme/good.txt"),
                    named(QStringLiteral("Good"), 3));
    Definition legacy = named(QStringLiteral("Old Par"), 11);
    legacy.legacyColours = true;
    folders.write(QStringLiteral("system/fixtures/fixture_library.dat"),
                  scrambled(definitionText(legacy) +
                            "fixture = Packed Alias\naliasid = fmk:1/11/0\nmodeid = 99\n" +
                            definitionText(named(QStringLiteral("After"), 4))));
    auto library = folders.load();
    const std::vector<AnnotatedMessage>& errors = folders.errors.messages();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].message,
              QStringLiteral("Line 3: Mode id is greater than allowed maximum (63)"));
    EXPECT_TRUE(locationOf(errors[0]).internal);
    // An alias takes the custom manufacturer's key; the reader never marks a model legacy.
    EXPECT_EQ(locationOf(errors[0]).location, QStringLiteral("Custom - Packed Alias"));
    EXPECT_EQ(errors[1].message, QStringLiteral("Unrecognised keyword at line 3"));
    EXPECT_FALSE(locationOf(errors[1]).internal);
    EXPECT_EQ(locationOf(errors[1]).location,
              folders.path(QStringLiteral("system/fixtures/acme/broken.txt")));
    EXPECT_EQ(errors[1].annotation.userType(),
              QMetaType::type("FixtureLibrary::LoadErrorLocation"));
    EXPECT_TRUE(library->hasFixtureModel(FixtureModelKey(1, 3, 0)));
    EXPECT_TRUE(library->hasFixtureModel(FixtureModelKey(1, 4, 0)));

    const std::vector<std::string> lines = PrintCapture::texts();
    const auto logged = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("Internal library error: Custom - Packed Alias"));
    EXPECT_TRUE(
        logged("Library error in file: " +
               folders.path(QStringLiteral("system/fixtures/acme/broken.txt")).toStdString()));
    EXPECT_TRUE(logged("Unrecognised keyword at line 3"));
}

TEST_F(LibraryLoadingTest, UnappendableCustomFileIsReported)
{
    auto library = folders.load();
    Definition custom = named(QStringLiteral("Mine"), 5);
    custom.manufacturer = 100;
    const struct
    {
        QString path;
        const char* message;
    } cases[] = {
        {folders.path(QStringLiteral("no/such/folder/mine.txt")),
         "Failed to open fixture or alias file to add missing UUID"},
        {QStringLiteral("/dev/full"), "Failed to add missing UUID to custom fixture or alias"},
    };
    for (const auto& c : cases) {
        folders.errors = MultipleAnnotatedMessageHandler();
        QByteArray text = definitionText(custom);
        QBuffer device(&text);
        device.open(QIODevice::ReadOnly);
        EXPECT_FALSE(library->loadFixtureModel(&device, FixtureLibraryTypes::Custom, &c.path, false,
                                               &folders.errors));
        ASSERT_EQ(folders.errors.messages().size(), 1u) << c.path.toStdString();
        EXPECT_EQ(folders.errors.messages()[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(locationOf(folders.errors.messages()[0]).location, c.path);
        EXPECT_FALSE(locationOf(folders.errors.messages()[0]).internal);
    }
}

TEST_F(LibraryLoadingTest, AliasesAreLoadedFromTheirFolder)
{
    writeDefinition(QStringLiteral("system/fixtures/acme/base.txt"),
                    named(QStringLiteral("Base"), 2));
    const QString alias = folders.write(
        QStringLiteral("user/Aliases/my alias.txt"),
        "fixture = My Alias\naliasid = fmk:1/2/0\nuuid = {0000000b-0000-4000-8000-00000000000b}\n");
    folders.write(QStringLiteral("user/Aliases/skipped.dat"),
                  scrambled("fixture = Skipped\naliasid = fmk:1/2/0\n"));
    auto library = folders.load();
    EXPECT_TRUE(folders.errors.messages().empty());
    const QUuid uuid(QStringLiteral("{0000000b-0000-4000-8000-00000000000b}"));
    const FixtureModel* model = library->findFixtureModelByUuid(uuid);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->spec().name, QStringLiteral("My Alias"));
    EXPECT_EQ(model->spec().key.value(), 0xFFFF8064u);
    EXPECT_GT(model->fileTime(), 0);
    EXPECT_EQ(library->entries().size(), 2u);
    EXPECT_EQ(library->fixtureFilePath(FixtureModelKey::fromValue(0xFFFF8064u)), alias);
}

TEST_F(LibraryLoadingTest, AddDownloadedFixture)
{
    auto library = folders.load();
    const QString good =
        writeDefinition(QStringLiteral("incoming/good.txt"), named(QStringLiteral("Fresh"), 20));
    const QString bad = folders.write(QStringLiteral("incoming/bad.txt"), "fixture = Bad\nx = 1\n");
    EXPECT_TRUE(library->addDownloadedFixture(good));
    EXPECT_EQ(library->librarySource(FixtureModelKey(1, 20, 0)), FixtureLibraryTypes::Downloaded);
    EXPECT_EQ(library->fixtureFilePath(FixtureModelKey(1, 20, 0)), good);
    EXPECT_FALSE(library->addDownloadedFixture(bad));
    EXPECT_FALSE(library->addDownloadedFixture(folders.path(QStringLiteral("incoming/none.txt"))));
    EXPECT_FALSE(library->addDownloadedFixture(folders.path(QStringLiteral("incoming/good.bin"))));
}

TEST_F(LibraryLoadingTest, MendedParserRulesHoldThroughTheLibrary)
{
    auto library = folders.load();
    const auto load = [&library](const QByteArray& text) {
        QByteArray copy = text;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        MultipleAnnotatedMessageHandler errors;
        std::optional<FixtureModel> model = library->loadFixtureModel(
            &device, FixtureLibraryTypes::Installed, nullptr, true, &errors);
        return std::make_pair(model, errors.messages());
    };
    // A far-out geometry point is clamped to 32 bits, never converted out of range.
    Definition far = named(QStringLiteral("Far"), 3);
    far.extra =
        QStringList{QStringLiteral("geometry = (99999999999999999999.5,-99999999999999999999.5)")};
    const auto geometry = load(definitionText(far));
    ASSERT_TRUE(geometry.first.has_value());
    ASSERT_EQ(geometry.first->spec().geometry.size(), 1u);
    EXPECT_EQ(geometry.first->spec().geometry[0],
              FixtureModelSpec::GeometryPoint(2147483520, -2147483520));
    // Without its "Hue Table" functions a hueparams line fails by name; the standard list with
    // the ten appended ones accepts it.
    const QByteArray hue = "fixture = Hue\nmanuid = 1\nmodelid = 4\nclass = led\n"
                           "dimensions = 20x20\npatchgroup = g\nhueparams = 2\n";
    const auto accepted = load(hue + "huewhite = 255\n");
    EXPECT_TRUE(accepted.second.empty() ||
                !accepted.second[0].message.contains(QStringLiteral("not a recognised")));
    FixtureLibrary bare{QString(), QString(), QString()};
    QByteArray copy = hue;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    MultipleAnnotatedMessageHandler errors;
    EXPECT_FALSE(
        bare.loadFixtureModel(&device, FixtureLibraryTypes::Installed, nullptr, true, &errors));
    ASSERT_EQ(errors.messages().size(), 1u);
    EXPECT_EQ(errors.messages()[0].message,
              QStringLiteral("Line 7: Hue Table 0 is not a recognised function name"));
}

} // namespace

namespace {

TEST_F(LibraryLoadingTest, FilesWithoutAFixtureLineAddNothing)
{
    folders.write(QStringLiteral("user/Fixtures/empty.txt"), QByteArray());
    folders.write(QStringLiteral("user/Fixtures/comments.txt"), "// notes\nversion = 4\n");
    folders.write(QStringLiteral("system/fixtures/acme/empty.dat"), scrambled("// nothing\n"));
    auto library = folders.load();
    EXPECT_TRUE(folders.errors.messages().empty());
    EXPECT_TRUE(library->entries().empty());
}

} // namespace

namespace {

// A folder link back to an ancestor is followed once: the listing ends and each file in it is
// read once, so a broken definition there is reported once.
TEST_F(LibraryLoadingTest, FolderLinksToAnAncestorAreListedOnce)
{
    writeDefinition(QStringLiteral("user/Fixtures/acme/mine.txt"),
                    named(QStringLiteral("Mine"), 8));
    folders.write(QStringLiteral("user/Fixtures/acme/broken.txt"), "fixture = Broken\nnonsense\n");
    const QString acme = folders.path(QStringLiteral("user/Fixtures/acme"));
    ASSERT_TRUE(QFile::link(acme, acme + QStringLiteral("/again")));
    auto library = folders.load();
    ASSERT_EQ(folders.errors.messages().size(), 1u);
    EXPECT_EQ(library->librarySource(FixtureModelKey(1, 8, 0)), FixtureLibraryTypes::Custom);

    // Two links, one to the folder itself and one to its parent, once made the listing grow
    // without end.
    ASSERT_TRUE(
        QFile::link(folders.path(QStringLiteral("user/Fixtures")), acme + QStringLiteral("/up")));
    library = folders.load();
    EXPECT_EQ(folders.errors.messages().size(), 1u);
    EXPECT_EQ(library->librarySource(FixtureModelKey(1, 8, 0)), FixtureLibraryTypes::Custom);
}

} // namespace
