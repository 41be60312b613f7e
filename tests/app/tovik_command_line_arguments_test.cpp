// The command line: option values, positional arguments and what the help text shows.
#include "app/tovik_command_line_arguments.h"

#include "support/current_folder_scope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

struct ArgumentCase
{
    const char* name;
    QStringList arguments;
    bool developer;
    QString language;
    QString flavour;
    QString theme;
    QString project;
};

// The parser's help text reads the application object; these tests have none of their own.
class ScopedCoreApplication
{
public:
    ScopedCoreApplication() : m_app(std::make_unique<QCoreApplication>(m_argc, m_argv)) {}

private:
    char m_name[8] = "tessaro";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QCoreApplication> m_app;
};

class CommandLineTest : public ::testing::TestWithParam<ArgumentCase>
{
    ScopedCoreApplication m_app;
};

TEST_P(CommandLineTest, ReadsEachOption)
{
    const ArgumentCase& c = GetParam();
    // The cases' paths are absolute or resolved against the root folder.
    const CurrentFolderScope root(QStringLiteral("/"));
    TovikCommandLineArguments arguments;
    ASSERT_TRUE(arguments.parse(QStringList{QStringLiteral("tessaro")} + c.arguments))
        << arguments.errorText().toStdString();
    EXPECT_EQ(arguments.isDeveloper(), c.developer);
    EXPECT_EQ(arguments.languageTag(), c.language);
    EXPECT_EQ(arguments.flavourName(), c.flavour);
    EXPECT_EQ(arguments.themeRccPath(), c.theme);
    EXPECT_EQ(arguments.projectPath(), c.project);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(
        ArgumentCase{"None", {}, false, "", "", "", ""},
        ArgumentCase{"LanguageWithRegion", {"--lang", "en-GB"}, false, "en_GB", "", "", ""},
        ArgumentCase{
            "LanguageWithScriptAndRegion", {"--lang=zh-Hant-TW"}, false, "zh_Hant_TW", "", "", ""},
        ArgumentCase{"ShortDeveloper", {"-d"}, true, "", "", "", ""},
        ArgumentCase{
            "DeveloperFlavour", {"--developer", "-f", "brisol"}, true, "", "brisol", "", ""},
        // Hidden options still parse; whether they take effect is the application's choice.
        ArgumentCase{"HiddenOptions",
                     {"--flavour", "brisol", "--theme_rcc", "/tmp/t.rcc"},
                     false,
                     "",
                     "brisol",
                     "/tmp/t.rcc",
                     ""},
        ArgumentCase{
            "TwoProjects", {"first.tsproj", "second.tsproj"}, false, "", "", "", "/first.tsproj"},
        ArgumentCase{"LanguageAndProject",
                     {"--lang", "de", "Office.tsproj"},
                     false,
                     "de",
                     "",
                     "",
                     "/Office.tsproj"},
        ArgumentCase{"DeveloperThemeAndProjectAfterTheEndOfOptions",
                     {"-d", "--theme_rcc", "themes/dark.rcc", "--", "-Office.tsproj"},
                     true,
                     "",
                     "",
                     "/themes/dark.rcc",
                     "/-Office.tsproj"},
        ArgumentCase{"AbsolutePathsStayAsGiven",
                     {"--theme_rcc=/opt/t.rcc", "/srv/projects/Office.tsproj"},
                     false,
                     "",
                     "",
                     "/opt/t.rcc",
                     "/srv/projects/Office.tsproj"}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) {
        return std::string(info.param.name);
    });

// Relative paths name files of the folder that was current when the command line was read, also
// after another folder has become current (the launch makes the application's folder current).
struct RelativeCase
{
    const char* name;
    QString argument;
    // The expected path below the caller's folder.
    QString expected;
};

class CommandLineRelativeTest : public ::testing::TestWithParam<RelativeCase>
{
    ScopedCoreApplication m_app;
};

TEST_P(CommandLineRelativeTest, ResolvesAgainstTheCallersFolder)
{
    const RelativeCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString caller = QDir(folder.path()).canonicalPath();
    ASSERT_TRUE(QDir(caller).mkpath(QStringLiteral("sub/inner")));
    // A link to a folder two levels down: "link/.." is "sub" to the file system, not the caller.
    ASSERT_TRUE(
        QFile::link(caller + QStringLiteral("/sub/inner"), caller + QStringLiteral("/link")));

    TovikCommandLineArguments arguments;
    {
        const CurrentFolderScope inCaller(caller);
        ASSERT_TRUE(inCaller.entered());
        ASSERT_TRUE(arguments.parse(
            {QStringLiteral("tessaro"), QStringLiteral("--theme_rcc"), c.argument, c.argument}));
    }
    // Read while another folder is current.
    const CurrentFolderScope elsewhere(QDir::tempPath());
    EXPECT_EQ(arguments.projectPath(), caller + c.expected);
    EXPECT_EQ(arguments.themeRccPath(), caller + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CommandLineRelativeTest,
    ::testing::Values(
        RelativeCase{"PlainName", "Office.tsproj", "/Office.tsproj"},
        RelativeCase{"DotSlash", "./Office.tsproj", "/Office.tsproj"},
        RelativeCase{"SubFolder", "sub/./Office.tsproj", "/sub/Office.tsproj"},
        RelativeCase{"Parent", "sub/inner/../Office.tsproj", "/sub/Office.tsproj"},
        RelativeCase{"ParentAfterALink", "link/../Office.tsproj", "/sub/Office.tsproj"},
        RelativeCase{"Spaces", "My Office 2.tsproj", "/My Office 2.tsproj"},
        RelativeCase{"NonAscii", QString::fromUtf8("B\xc3\xbcro \xe5\x8a\x9e.tsproj"),
                     QString::fromUtf8("/B\xc3\xbcro \xe5\x8a\x9e.tsproj")},
        // A folder that does not exist is not resolved by the file system; the path is cleaned.
        RelativeCase{"MissingFolder", "missing/../gone/./Office.tsproj", "/gone/Office.tsproj"},
        RelativeCase{"TheCallersFolderItself", ".", ""}),
    [](const ::testing::TestParamInfo<RelativeCase>& info) {
        return std::string(info.param.name);
    });

TEST(CommandLineHelp, ListsDeveloperLanguageAndProjectButNotTheHiddenOptions)
{
    ScopedCoreApplication app;
    TovikCommandLineArguments arguments;
    ASSERT_TRUE(arguments.parse({QStringLiteral("tessaro")}));
    const QString help = arguments.helpText();
    EXPECT_TRUE(help.contains(QStringLiteral("-d, --developer")));
    EXPECT_TRUE(help.contains(QStringLiteral("Enable developer mode.")));
    EXPECT_TRUE(help.contains(QStringLiteral("--lang <tag>")));
    EXPECT_TRUE(help.contains(QStringLiteral("An IETF BCP 47 language tag e.g. en-GB.")));
    EXPECT_TRUE(help.contains(QStringLiteral("project")));
    EXPECT_TRUE(help.contains(QStringLiteral("Project file to open.")));
    EXPECT_FALSE(help.contains(QStringLiteral("flavour")));
    EXPECT_FALSE(help.contains(QStringLiteral("theme_rcc")));
    EXPECT_TRUE(help.contains(QStringLiteral("--help")));
}

TEST(CommandLineErrors, AnUnknownOptionOrAMissingValueIsAnError)
{
    ScopedCoreApplication app;
    TovikCommandLineArguments unknown;
    EXPECT_FALSE(unknown.parse({QStringLiteral("tessaro"), QStringLiteral("--no-such-option")}));
    EXPECT_FALSE(unknown.errorText().isEmpty());
    TovikCommandLineArguments missing;
    EXPECT_FALSE(missing.parse({QStringLiteral("tessaro"), QStringLiteral("--lang")}));
}

} // namespace
