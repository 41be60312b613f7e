// Loading a whole IO-module folder: the folder and description checks, plain and scrambled
// files, JSON error positions, the script, icon and name checks, storage kinds, and names that
// try to leave the folder.
#include "io_m_module_folder_fixture.h"

#include "qt_text_printers.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList outsideMessage(const QString& name, const QString& in = QStringLiteral("package.json"))
{
    return {QStringLiteral("File path %1 specified in %2 is outside the IO module directory")
                .arg(name, in)};
}

TEST(IoModuleFolder, APlainModuleLoadsWithItsFileNamesAndRecord)
{
    ModuleFolderFixture fixture;
    const IoModuleFolder folder = fixture.load();
    EXPECT_EQ(folder.folderErrors, QStringList());
    EXPECT_EQ(folder.packageErrors, QStringList());
    EXPECT_EQ(folder.configurationErrors, QStringList());
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(folder.scriptStorage(), IoModuleFolder::ScriptStorage::Plain);
    EXPECT_EQ(folder.packageFile, QStringLiteral("package.json"));
    EXPECT_EQ(folder.configFile, QStringLiteral("config.json"));
    EXPECT_EQ(folder.readmeFile, QStringLiteral("readme.md"));
    EXPECT_EQ(folder.instanceMainFile, QStringLiteral("main.lua"));
    EXPECT_EQ(folder.moduleMainFile, QStringLiteral("module.lua"));
    EXPECT_EQ(folder.sourceFiles, (std::set<QString>{QStringLiteral("util.lua")}));
    EXPECT_EQ(folder.iconFiles,
              (std::set<QString>{QStringLiteral("icons/on.svg"), QStringLiteral("module.png")}));
    EXPECT_EQ(folder.module.packagePath(), fixture.path() + QStringLiteral("/package.json"));
    EXPECT_EQ(folder.module.package().name, QStringLiteral("Relays"));
    EXPECT_EQ(folder.module.configuration().shortName(), QStringLiteral("Relays"));
    EXPECT_EQ(folder.module.findTemplates(16).size(), 1u);
}

TEST(IoModuleFolder, AMissingFolderStopsTheLoadAndMayBeLoadedAgain)
{
    ModuleFolderFixture fixture;
    IoModuleFolder folder;
    folder.path = fixture.root.path() + QStringLiteral("/absent");
    folder.load();
    EXPECT_EQ(folder.folderErrors,
              QStringList{QStringLiteral("No directory exists at the path ") + folder.path});
    EXPECT_EQ(folder.loaded, 0);
    EXPECT_FALSE(folder.isValid());

    QDir().mkpath(folder.path);
    folder.load();
    EXPECT_EQ(folder.folderErrors,
              QStringList{QStringLiteral(
                  "package.json must be present in the root of the IO module directory")});
    EXPECT_EQ(folder.loaded, 0);

    folder.path = fixture.path();
    folder.load();
    EXPECT_TRUE(folder.isValid());
}

TEST(IoModuleFolder, TheDescriptionIsReadScrambledOnlyWhenThePlainFormIsMissing)
{
    ModuleFolderFixture fixture;
    fixture.scramble(QStringLiteral("package.json"));
    IoModuleFolder folder = fixture.load();
    ASSERT_TRUE(folder.isValid()) << folder.folderErrors.join('\n').toStdString();
    EXPECT_EQ(folder.packageFile, QStringLiteral("package.json.dat"));
    EXPECT_EQ(folder.module.packagePath(), fixture.path() + QStringLiteral("/package.json"));
    EXPECT_EQ(folder.scriptStorage(), IoModuleFolder::ScriptStorage::Mixed);

    // Both forms: the plain one, even when the ".dat" is garbage.
    fixture.write(QStringLiteral("package.json"), modulePackageJson());
    fixture.write(QStringLiteral("package.json.dat"), "garbage");
    folder = fixture.load();
    EXPECT_TRUE(folder.isValid());
    EXPECT_EQ(folder.packageFile, QStringLiteral("package.json"));
}

TEST(IoModuleFolder, ConfigurationNamesAndJsonFaultsGoToTheirLists)
{
    struct Case
    {
        const char* name;
        QByteArray package;
        QByteArray config;
        QStringList folder;
        QStringList packageList;
        QStringList configuration;
        const char* configName = "config.json";
    };
    const Case cases[] = {
        {"complete suffix",
         modulePackageJson("settings.old.json"),
         {},
         {QStringLiteral("The configuration file settings.old.json specified in package.json is "
                         "not the correct format. The format must be json.")},
         {},
         {}},
        {"missing configuration",
         modulePackageJson("gone.json"),
         {},
         {QStringLiteral("Configuration file at path gone.json specified in package.json does "
                         "not exist in the directory")},
         {},
         {}},
        {"error at offset 0",
         "",
         {},
         {},
         {QStringLiteral("Error while parsing JSON in package.json at (line 1, col 1) [illegal "
                         "value]")},
         {}},
        {"top-level array",
         "[1, 2]",
         {},
         {},
         {QStringLiteral("package.json: JSON document is empty")},
         {}},
        {"error on line 3",
         modulePackageJson(),
         "{\n  \"shortName\": \"R\",\n  \"icon\" \"x.png\"\n}\n",
         {},
         {},
         {QStringLiteral("Error while parsing JSON in config.json at (line 3, col 11) [missing "
                         "name separator]")}},
        // A name is text, never a placeholder.
        {"percent in the name",
         modulePackageJson("c%2.json"),
         "{\n  \"icon\" 1\n}\n",
         {},
         {},
         {QStringLiteral("Error while parsing JSON in c%2.json at (line 2, col 11) [missing name "
                         "separator]")},
         "c%2.json"},
    };
    for (const Case& c : cases) {
        ModuleFolderFixture fixture;
        fixture.write(QStringLiteral("package.json"), c.package);
        fixture.write(QStringLiteral("settings.old.json"), moduleConfigJson());
        if (!c.config.isEmpty())
            fixture.write(QString::fromUtf8(c.configName), c.config);
        const IoModuleFolder folder = fixture.load();
        // Unreadable packages leave their script names empty: those messages follow.
        EXPECT_EQ(folder.folderErrors.mid(0, c.folder.size()), c.folder) << c.name;
        EXPECT_EQ(folder.packageErrors, c.packageList) << c.name;
        EXPECT_EQ(folder.configurationErrors, c.configuration) << c.name;
        EXPECT_FALSE(folder.isValid()) << c.name;
        EXPECT_EQ(folder.scriptStorage(), IoModuleFolder::ScriptStorage::Invalid) << c.name;
        // A faulty load fills only the package of the record.
        EXPECT_TRUE(folder.module.packagePath().isEmpty()) << c.name;
        EXPECT_TRUE(folder.packageFile.isEmpty()) << c.name;
        EXPECT_EQ(folder.loaded, 1) << c.name;
    }
}

TEST(IoModuleFolder, AnOversizedDescriptionIsNotParsed)
{
    ModuleFolderFixture fixture;
    QByteArray huge = modulePackageJson();
    huge.append(QByteArray(16 * 1024 * 1024, ' '));
    fixture.write(QStringLiteral("package.json"), huge);
    const IoModuleFolder folder = fixture.load();
    EXPECT_EQ(folder.packageErrors,
              QStringList{QStringLiteral("Error while parsing JSON in package.json at (line 1, "
                                         "col 1) [document too large]")});
}

// A key named twice in one object is refused with a message naming it (the JSON reader would
// keep the last value silently); the same name in two objects is fine.
TEST(IoModuleFolder, ADuplicateKeyIsRefusedByName)
{
    ModuleFolderFixture fixture;
    QByteArray json = modulePackageJson();
    const int brace = json.indexOf('{');
    json.insert(brace + 1, "\n  \"name\": \"Other\",");
    fixture.write(QStringLiteral("package.json"), json);
    const IoModuleFolder folder = fixture.load();
    ASSERT_EQ(folder.packageErrors.size(), 1);
    EXPECT_TRUE(folder.packageErrors[0].startsWith(
        QStringLiteral("Error while parsing JSON in package.json at (line ")))
        << folder.packageErrors[0].toStdString();
    EXPECT_TRUE(folder.packageErrors[0].endsWith(QStringLiteral("[duplicate key \"name\"]")))
        << folder.packageErrors[0].toStdString();
    EXPECT_FALSE(folder.isValid());
    EXPECT_TRUE(ModuleFolderFixture().load().isValid());
}

TEST(IoModuleFolder, StorageCountsDescriptionConfigurationAndScriptsButNotIcons)
{
    const QStringList scripts{QStringLiteral("package.json"), QStringLiteral("config.json"),
                              QStringLiteral("main.lua"), QStringLiteral("module.lua"),
                              QStringLiteral("util.lua")};
    {
        ModuleFolderFixture fixture;
        for (const QString& name : scripts)
            fixture.scramble(name);
        const IoModuleFolder folder = fixture.load();
        ASSERT_TRUE(folder.isValid()) << folder.folderErrors.join('\n').toStdString();
        EXPECT_EQ(folder.scriptStorage(), IoModuleFolder::ScriptStorage::Scrambled);
        EXPECT_EQ(folder.configFile, QStringLiteral("config.json.dat"));
        EXPECT_EQ(folder.instanceMainFile, QStringLiteral("main.lua.dat"));
        EXPECT_EQ(folder.sourceFiles, (std::set<QString>{QStringLiteral("util.lua.dat")}));
    }
    {
        ModuleFolderFixture fixture;
        fixture.scramble(QStringLiteral("util.lua"));
        EXPECT_EQ(fixture.load().scriptStorage(), IoModuleFolder::ScriptStorage::Mixed);
    }
}

TEST(IoModuleFolder, ASecondLoadChangesNothing)
{
    ModuleFolderFixture fixture;
    IoModuleFolder folder = fixture.load();
    ASSERT_TRUE(folder.isValid());
    fixture.remove(QStringLiteral("main.lua"));
    fixture.write(QStringLiteral("package.json"), "broken");
    folder.load();
    EXPECT_TRUE(folder.isValid());
    EXPECT_EQ(folder.instanceMainFile, QStringLiteral("main.lua"));
}

TEST(IoModuleFolder, ScriptChecksFindLibrariesSuffixesScrambledFormsAndFaults)
{
    QTemporaryDir library;
    writeScriptFile(library.path() + QStringLiteral("/json/json.lua"), "return {}\n");
    struct Case
    {
        const char* name;
        QByteArray sources;
        QStringList errors;
        std::set<QString> resolved;
    };
    const Case cases[] = {
        {"library script", "[\"libs/json.lua\"]", {}, {QStringLiteral("libs/json.lua")}},
        {"not a lua name",
         "[\"util.lua.txt\"]",
         {QStringLiteral("Lua script at path util.lua.txt specified in package.json is not a "
                         "lua file")},
         {QStringLiteral("util.lua.txt")}},
        {"missing and badly named",
         "[\"gone.txt\"]",
         {QStringLiteral("Lua script at path gone.txt specified in package.json does not exist "
                         "in the directory"),
          QStringLiteral("Lua script at path gone.txt specified in package.json is not a lua "
                         "file")},
         {QStringLiteral("gone.txt")}},
        {"syntax error",
         "[\"broken.lua\"]",
         {QStringLiteral("Error parsing Lua script at path broken.lua specified in package.json. "
                         "[Failed to load broken.lua: [string \"broken.lua\"]:2: unexpected "
                         "symbol near '=']")},
         {QStringLiteral("broken.lua")}},
        {"binary chunk",
         "[\"binary.lua\"]",
         {QStringLiteral("Error parsing Lua script at path binary.lua specified in package.json. "
                         "[Failed to load binary.lua: attempt to load a binary chunk (mode is "
                         "'t')]")},
         {QStringLiteral("binary.lua")}},
    };
    for (const Case& c : cases) {
        ModuleFolderFixture fixture;
        fixture.write(QStringLiteral("package.json"), modulePackageJson("config.json", c.sources));
        fixture.write(QStringLiteral("util.lua.txt"), "return 1\n");
        fixture.write(QStringLiteral("broken.lua"), "local a = 1\nb = = 2\n");
        fixture.write(QStringLiteral("binary.lua"), "\x1bLua\x53\x00 rest of a chunk");
        const IoModuleFolder folder = fixture.load(library.path());
        EXPECT_EQ(folder.folderErrors, c.errors) << c.name;
        if (c.errors.isEmpty())
            EXPECT_EQ(folder.sourceFiles, c.resolved) << c.name;
    }

    // The instance main script only as ".dat": compiled through the scrambler.
    ModuleFolderFixture fixture;
    fixture.scramble(QStringLiteral("main.lua"));
    const IoModuleFolder folder = fixture.load();
    EXPECT_EQ(folder.folderErrors, QStringList());
    EXPECT_EQ(folder.instanceMainFile, QStringLiteral("main.lua.dat"));
}

TEST(IoModuleFolder, LibraryNamesMapToTheirStemFolder)
{
    EXPECT_EQ(IoModuleFolder::mapLibraryPath(QStringLiteral("libs/json.lua")),
              QStringLiteral("json/json.lua"));
    EXPECT_EQ(IoModuleFolder::mapLibraryPath(QStringLiteral("libs/util.v2.lua")),
              QStringLiteral("util/util.v2.lua"));
    EXPECT_EQ(IoModuleFolder::mapLibraryPath(QStringLiteral("libs/tool")),
              QStringLiteral("tool/tool"));
    EXPECT_EQ(IoModuleFolder::mapLibraryPath(QStringLiteral("Libs/x.lua")),
              QStringLiteral("Libs/x.lua"));
}

TEST(IoModuleFolder, IconChecksAndDuplicateNames)
{
    struct Case
    {
        const char* name;
        QByteArray triggers;
        QByteArray conditions;
        QByteArray moduleIcon;
        QStringList errors;
    };
    const Case cases[] = {
        {"upper-case suffix",
         "[{\"name\": \"On\", \"icon\": \"a.PNG\"}]",
         "[]",
         "module.png",
         {QStringLiteral("For Trigger named On, icon is not in a recognised image format")}},
        {"missing icon of unknown format",
         "[{\"name\": \"On\", \"icon\": \"gone.tiff\"}]",
         "[]",
         "module.png",
         {QStringLiteral("For Trigger named On, icon is not in a recognised image format"),
          QStringLiteral("For Trigger named On, no icon exists at the path specified")}},
        {"module icon of unknown format, missing",
         "[]",
         "[]",
         "gone.tiff",
         {QStringLiteral("Module icon is not in a recognised image format")}},
        {"module icon missing",
         "[]",
         "[]",
         "gone.png",
         {QStringLiteral("Module icon does not exist at the specified path")}},
        {"duplicate triggers",
         "[{\"name\": \"Dimmer\"}, {\"name\": \"Dimmer\"}]",
         "[{\"name\": \"Dimmer\"}]",
         "module.png",
         {QStringLiteral("Trigger name Dimmer is used more than once")}},
    };
    for (const Case& c : cases) {
        ModuleFolderFixture fixture;
        fixture.write(QStringLiteral("config.json"),
                      moduleConfigJson(c.triggers, c.conditions, c.moduleIcon));
        fixture.write(QStringLiteral("a.PNG"), "picture");
        const IoModuleFolder folder = fixture.load();
        EXPECT_EQ(folder.folderErrors, c.errors) << c.name;
    }
    // a.PNG still enters the icon set: its ".dat" form is unscrambled like any icon's.
    ModuleFolderFixture fixture;
    fixture.write(QStringLiteral("config.json"),
                  moduleConfigJson("[{\"name\": \"On\", \"icon\": \"a.PNG\"}]"));
    writeScrambledFile(fixture.file(QStringLiteral("a.PNG.dat")), "picture");
    EXPECT_FALSE(fixture.load().isValid());
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("a.PNG"))), QByteArray("picture"));
}

TEST(IoModuleFolder, ScrambledIconsAreUnscrambledInPlace)
{
    ModuleFolderFixture fixture;
    const QByteArray svg = fileBytes(fixture.file(QStringLiteral("icons/on.svg")));
    fixture.write(QStringLiteral("icons/on.svg"), "stale");
    writeScrambledFile(fixture.file(QStringLiteral("icons/on.svg.dat")), svg);
    fixture.scramble(QStringLiteral("module.png"));
    const IoModuleFolder folder = fixture.load();
    EXPECT_TRUE(folder.isValid());
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("icons/on.svg"))), svg);
    EXPECT_FALSE(QFileInfo::exists(fixture.file(QStringLiteral("icons/on.svg.dat"))));
    EXPECT_EQ(fileBytes(fixture.file(QStringLiteral("module.png"))),
              QByteArray("not really a picture"));
    EXPECT_FALSE(QFileInfo::exists(fixture.file(QStringLiteral("module.png.dat"))));
}

TEST(IoModuleFolder, AnIconDatThatDecodesToNothingIsKept)
{
    ModuleFolderFixture fixture;
    fixture.remove(QStringLiteral("module.png"));
    fixture.write(QStringLiteral("module.png.dat"), QByteArray());
    fixture.load();
    EXPECT_TRUE(QFileInfo::exists(fixture.file(QStringLiteral("module.png.dat"))));
    EXPECT_FALSE(QFileInfo::exists(fixture.file(QStringLiteral("module.png"))));
}

TEST(IoModuleFolder, NamesThatLeaveTheFolderAreRefusedAndNothingIsTouched)
{
    QTemporaryDir outside;
    writeScriptFile(outside.path() + QStringLiteral("/evil.lua"), "return 1\n");
    writeScrambledFile(outside.path() + QStringLiteral("/pic.svg.dat"), "<svg/>");
    const QString outsideName = QStringLiteral("../") + QFileInfo(outside.path()).fileName();
    const QStringList names{QStringLiteral("../../etc/passwd"), QStringLiteral("/etc/passwd"),
                            QStringLiteral("libs/../x.lua"), QStringLiteral("link/evil.lua"),
                            QStringLiteral("alias.lua")};
    for (const QString& name : names) {
        ModuleFolderFixture fixture;
        ASSERT_TRUE(QFile::link(outside.path(), fixture.file(QStringLiteral("link"))));
        ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/evil.lua"),
                                fixture.file(QStringLiteral("alias.lua"))));
        const QByteArray quoted = name.toUtf8();
        // As a source script.
        fixture.write(QStringLiteral("package.json"),
                      modulePackageJson("config.json", "[\"" + quoted + "\"]"));
        IoModuleFolder folder = fixture.load();
        EXPECT_EQ(folder.folderErrors, outsideMessage(name)) << name.toStdString();
        // As the configuration.
        fixture.write(QStringLiteral("package.json"), modulePackageJson(quoted));
        folder = fixture.load();
        EXPECT_EQ(folder.folderErrors.mid(0, 1), outsideMessage(name)) << name.toStdString();
        EXPECT_TRUE(folder.configurationErrors.isEmpty()) << name.toStdString();
    }
    // An icon: not unscrambled outside, not listed.
    ModuleFolderFixture fixture;
    ASSERT_TRUE(QFile::link(outside.path(), fixture.file(QStringLiteral("link"))));
    fixture.write(QStringLiteral("config.json"),
                  moduleConfigJson("[{\"name\": \"On\", \"icon\": \"link/pic.svg\"}]"));
    IoModuleFolder folder = fixture.load();
    EXPECT_EQ(folder.folderErrors,
              outsideMessage(QStringLiteral("link/pic.svg"), QStringLiteral("config.json")));
    EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/pic.svg")));
    EXPECT_TRUE(QFileInfo::exists(outside.path() + QStringLiteral("/pic.svg.dat")));
    fixture.write(QStringLiteral("config.json"),
                  moduleConfigJson("[{\"name\": \"On\", \"icon\": \"" + outsideName.toUtf8() +
                                   "/pic.svg\"}]"));
    folder = fixture.load();
    EXPECT_EQ(folder.folderErrors.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/pic.svg")));
}

TEST(IoModuleFolder, ForeignAndTruncatedDatFilesGiveMessages)
{
    ModuleFolderFixture fixture;
    fixture.remove(QStringLiteral("package.json"));
    fixture.write(QStringLiteral("package.json.dat"), QByteArray("\x01\x02\x03\xff\xfe", 5));
    IoModuleFolder folder = fixture.load();
    ASSERT_EQ(folder.packageErrors.size(), 1);
    EXPECT_TRUE(folder.packageErrors.first().startsWith(
        QStringLiteral("Error while parsing JSON in package.json.dat at (line ")));

    ModuleFolderFixture truncated;
    truncated.scramble(QStringLiteral("main.lua"));
    QFile main(truncated.file(QStringLiteral("main.lua.dat")));
    ASSERT_TRUE(main.open(QIODevice::ReadWrite));
    main.resize(5);
    main.close();
    folder = truncated.load();
    ASSERT_EQ(folder.folderErrors.size(), 1);
    EXPECT_TRUE(folder.folderErrors.first().startsWith(
        QStringLiteral("Error parsing Lua script at path main.lua specified in package.json.")));
    EXPECT_TRUE(QFileInfo::exists(truncated.file(QStringLiteral("main.lua.dat"))));
}

} // namespace
