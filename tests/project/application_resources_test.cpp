#include "project/application_resources.h"

#include "support/application_layout.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using TestFiles::writeFile;

// A made-up installed layout: <root>/bin is the application folder, <root>/share/tessaro its
// data folder. A macOS bundle's "Resources" and a source tree's "resources" are made beside it to
// show that neither is looked at.
class ApplicationResourcesTest : public ::testing::Test
{
protected:
    MadeUpApplicationLayout layout;
    const QString data = layout.dataFolder();
};

TEST_F(ApplicationResourcesTest, EntriesOfTheDataFolder)
{
    writeFile(data + QStringLiteral("/readme.html"), "installed");
    EXPECT_EQ(applicationResourcePath(QStringLiteral("readme.html")),
              data + QStringLiteral("/readme.html"));
    EXPECT_EQ(TestFiles::readFile(applicationResourcePath(QStringLiteral("readme.html"))),
              "installed");
    QDir().mkpath(data + QStringLiteral("/help"));
    EXPECT_EQ(applicationResourcePath(QStringLiteral("help/")), data + QStringLiteral("/help/"));
    EXPECT_EQ(applicationResourcesFolder(), data);
}

TEST_F(ApplicationResourcesTest, NeitherABundleNorADevelopmentTreeIsLookedAt)
{
    // Both stand-ins stay inside the temporary root: four levels above <root>/bin would be the
    // file system's root, which a test must not write to.
    for (const QString& other : {layout.root() + QStringLiteral("/Resources"),
                                 layout.root() + QStringLiteral("/resources")}) {
        writeFile(other + QStringLiteral("/new_features/new_features.html"), "elsewhere");
        QDir().mkpath(other + QStringLiteral("/system_library/tessaro"));
    }
    EXPECT_TRUE(
        applicationResourcePath(QStringLiteral("new_features/new_features.html")).isEmpty());
    EXPECT_TRUE(applicationResourcePath(QStringLiteral("missing.html")).isEmpty());
    EXPECT_TRUE(applicationResourcesFolder().isEmpty());
    EXPECT_TRUE(applicationDataFolder(QStringLiteral("system_library")).isEmpty());
}

TEST_F(ApplicationResourcesTest, DataFoldersAreCanonicalAndFollowLinks)
{
    // The data folder's "system_library" is a link to a folder elsewhere.
    const QString real = layout.root() + QStringLiteral("/elsewhere/library");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QFile::link(real, data + QStringLiteral("/system_library")));
    EXPECT_EQ(applicationDataFolder(QStringLiteral("system_library")), QDir(real).canonicalPath());
    QDir().mkpath(data + QStringLiteral("/help"));
    EXPECT_EQ(applicationDataFolder(QStringLiteral("help")),
              QDir(data + QStringLiteral("/help")).canonicalPath());
    EXPECT_FALSE(applicationDataFolder(QStringLiteral("help")).contains(QLatin1String("..")));
    EXPECT_TRUE(applicationDataFolder(QStringLiteral("themes")).isEmpty());
}

TEST_F(ApplicationResourcesTest, TheThemesFolderIsNotChecked)
{
    EXPECT_EQ(applicationThemesFolder(), data + QStringLiteral("/themes"));
}

TEST_F(ApplicationResourcesTest, FirmwareFilesOpenThroughTheirPrefix)
{
    writeFile(data + QStringLiteral("/firmware/muv.bin"), "firmware");
    registerFirmwareSearchPath();
    registerFirmwareSearchPath();
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("firmware")),
              QStringList{data + QStringLiteral("/firmware")});
    QFile file(QStringLiteral("firmware:muv.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("firmware"));
    QDir::setSearchPaths(QStringLiteral("firmware"), {});
}

TEST(ApplicationFolder, DefaultsToTheExecutablesFolderWithItsDataFolderBeside)
{
    setApplicationFolder(QString());
    EXPECT_EQ(applicationFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(ApplicationPlatform::dataFolder(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/../share/tessaro")));
}

// The build writes its data folder beside the program's folder, where the lookups find it.
TEST(ApplicationFolder, TheBuildTreeHasTheInstalledShape)
{
    setApplicationFolder(builtProgramFolder());
    const QString library = applicationDataFolder(QStringLiteral("system_library"));
    const QString help = applicationResourcePath(QStringLiteral("help/Default.htm"));
    setApplicationFolder(QString());
    EXPECT_EQ(library,
              QDir(builtProgramFolder() + QStringLiteral("/../share/tessaro/system_library"))
                  .canonicalPath());
    EXPECT_TRUE(QFileInfo(library + QStringLiteral("/fixtures/fixture_library.dat")).isFile())
        << library.toStdString();
    EXPECT_TRUE(QFileInfo(help).isFile()) << help.toStdString();
}

} // namespace
