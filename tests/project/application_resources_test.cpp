#include "project/application_resources.h"

#include "support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestFiles::writeFile;

// A development tree with a bundle inside it: <tree>/build/Tessaro.app/Contents/MacOS is the
// application folder, its "../Resources" the bundle's resources, and <tree> the folder four
// levels up.
class ApplicationResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        tree = temp.path() + QStringLiteral("/tree");
        appFolder = tree + QStringLiteral("/build/Tessaro.app/Contents/MacOS");
        bundle = tree + QStringLiteral("/build/Tessaro.app/Contents/Resources");
        ASSERT_TRUE(QDir().mkpath(appFolder));
        setApplicationFolder(appFolder);
    }

    void TearDown() override { setApplicationFolder(QString()); }

    QTemporaryDir temp;
    QString tree;
    QString appFolder;
    QString bundle;
};

TEST_F(ApplicationResourcesTest, TheBundleComesFirst)
{
    writeFile(bundle + QStringLiteral("/readme.html"), "bundle");
    writeFile(tree + QStringLiteral("/readme.html"), "tree");
    EXPECT_EQ(applicationResourcePath(QStringLiteral("readme.html")),
              appFolder + QStringLiteral("/../Resources/readme.html"));
    QDir().mkpath(bundle + QStringLiteral("/help"));
    EXPECT_EQ(applicationResourcePath(QStringLiteral("help")),
              appFolder + QStringLiteral("/../Resources/help"));
}

TEST_F(ApplicationResourcesTest, ThenTheDevelopmentTree)
{
    writeFile(tree + QStringLiteral("/new_features/new_features.html"), "tree");
    EXPECT_EQ(applicationResourcePath(QStringLiteral("new_features/new_features.html")),
              appFolder + QStringLiteral("/../../../../new_features/new_features.html"));
    EXPECT_EQ(TestFiles::readFile(
                  applicationResourcePath(QStringLiteral("new_features/new_features.html"))),
              "tree");
}

TEST_F(ApplicationResourcesTest, NeitherGivesAnEmptyPath)
{
    EXPECT_TRUE(applicationResourcePath(QStringLiteral("missing.html")).isEmpty());
    EXPECT_TRUE(applicationResourcesFolder().isEmpty());
    EXPECT_TRUE(applicationDataFolder(QStringLiteral("system_library")).isEmpty());
}

TEST_F(ApplicationResourcesTest, TheResourcesFolder)
{
    QDir().mkpath(tree + QStringLiteral("/resources"));
    EXPECT_EQ(applicationResourcesFolder(), appFolder + QStringLiteral("/../../../../resources"));
    QDir().mkpath(bundle);
    EXPECT_EQ(applicationResourcesFolder(), appFolder + QStringLiteral("/../Resources"));
}

TEST_F(ApplicationResourcesTest, DataFoldersAreCanonical)
{
    QDir().mkpath(bundle + QStringLiteral("/system_library"));
    EXPECT_EQ(applicationDataFolder(QStringLiteral("system_library")),
              QDir(bundle + QStringLiteral("/system_library")).canonicalPath());
    EXPECT_FALSE(
        applicationDataFolder(QStringLiteral("system_library")).contains(QLatin1String("..")));
}

TEST_F(ApplicationResourcesTest, TheDevelopmentDataFolderIsTheProductsOwnAndFollowsLinks)
{
    // The tree's "help" is a link to a folder elsewhere, whose "tessaro" is the product's.
    const QString real = temp.path() + QStringLiteral("/elsewhere/help");
    ASSERT_TRUE(QDir().mkpath(real + QStringLiteral("/tessaro")));
    ASSERT_TRUE(QFile::link(real, tree + QStringLiteral("/help")));
    EXPECT_EQ(applicationDataFolder(QStringLiteral("help")),
              QDir(real + QStringLiteral("/tessaro")).canonicalPath());
    // Without the product's subfolder the tree's folder is not taken.
    QDir().mkpath(tree + QStringLiteral("/themes"));
    EXPECT_TRUE(applicationDataFolder(QStringLiteral("themes")).isEmpty());
}

TEST_F(ApplicationResourcesTest, TheThemesFolderIsNotChecked)
{
    EXPECT_EQ(applicationThemesFolder(), appFolder + QStringLiteral("/../Resources/themes"));
}

TEST_F(ApplicationResourcesTest, FirmwareFilesOpenThroughTheirPrefix)
{
    writeFile(bundle + QStringLiteral("/firmware/muv.bin"), "firmware");
    registerFirmwareSearchPath();
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("firmware")),
              QStringList{appFolder + QStringLiteral("/../Resources/firmware")});
    QFile file(QStringLiteral("firmware:muv.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("firmware"));
    QDir::setSearchPaths(QStringLiteral("firmware"), {});
}

TEST(ApplicationFolder, DefaultsToTheExecutablesFolder)
{
    setApplicationFolder(QString());
    EXPECT_EQ(applicationFolder(), QCoreApplication::applicationDirPath());
}

} // namespace
