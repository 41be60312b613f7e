#include "zelkor_core/persistent_recent_files.h"
#include "zelkor_core/versioned_settings.h"

#include "support/settings_sandbox.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList entries(const RecentFiles& files)
{
    QStringList list;
    for (const QString& path : files.fileList())
        list.append(path);
    return list;
}

TEST(RecentFiles, KeepsTheNewestUpToTheMaximum)
{
    RecentFiles files(5);
    QSignalSpy changed(&files, &RecentFiles::changed);
    for (int i = 1; i <= 6; ++i)
        files.add(QStringLiteral("/none/f%1").arg(i));
    EXPECT_EQ(entries(files),
              (QStringList{"/none/f6", "/none/f5", "/none/f4", "/none/f3", "/none/f2"}));
    files.add(QStringLiteral("/none/f4"));
    EXPECT_EQ(entries(files),
              (QStringList{"/none/f4", "/none/f6", "/none/f5", "/none/f3", "/none/f2"}));
    files.add(QStringLiteral("/none/f4"));
    EXPECT_EQ(files.count(), 5);
    EXPECT_EQ(changed.count(), 8);
}

TEST(RecentFiles, MaximumZeroStaysEmptyButSignals)
{
    RecentFiles files(0);
    QSignalSpy changed(&files, &RecentFiles::changed);
    files.add(QStringLiteral("/none/a"));
    EXPECT_EQ(files.count(), 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST(RecentFiles, CaseInsensitiveListTakesTheNewestSpelling)
{
    RecentFiles files(5);
    files.setCaseSensitivity(Qt::CaseInsensitive);
    files.add(QStringLiteral("/A/b.txt"));
    files.add(QStringLiteral("/other"));
    files.add(QStringLiteral("/a/B.TXT"));
    EXPECT_EQ(entries(files), (QStringList{"/a/B.TXT", "/other"}));
}

TEST(RecentFiles, CaseSensitiveListKeepsTheStoredText)
{
    RecentFiles files(5);
    files.add(QStringLiteral("/A/b.txt"));
    files.add(QStringLiteral("/a/B.TXT"));
    EXPECT_EQ(files.count(), 2);
    files.add(QStringLiteral("/A/./b.txt"));
    EXPECT_EQ(entries(files), (QStringList{"/A/b.txt", "/a/B.TXT"}));
}

TEST(RecentFiles, RemoveAndClearSignalOnlyOnChange)
{
    RecentFiles files(5);
    files.add(QStringLiteral("/none/a"));
    QSignalSpy changed(&files, &RecentFiles::changed);
    EXPECT_FALSE(files.remove(QStringLiteral("/none/b")));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(files.remove(QStringLiteral("/none//a")));
    EXPECT_EQ(changed.count(), 1);
    files.clear();
    EXPECT_EQ(changed.count(), 1);
}

TEST(RecentFiles, ExistingPathsAreMadeCanonical)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/p.quib");
    QFile(file).open(QIODevice::WriteOnly);
    const QString link = dir.path() + QStringLiteral("/link.quib");
    ASSERT_TRUE(QFile::link(file, link));
    RecentFiles files(5);
    files.add(link);
    files.add(dir.path() + QStringLiteral("/./p.quib"));
    EXPECT_EQ(entries(files), QStringList{QFileInfo(file).canonicalFilePath()});
}

// The process-wide settings object takes its list of older version groups once, when it is first
// used. Make it before any test runs, with a 2.0.0 group present, so the tests below can rely on
// that group being one of its older versions.
class OlderGroupEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        useTemporarySettings();
        QSettings().setValue(QStringLiteral("2.0.0/Placeholder"), true);
        VersionedSettings::instance();
        clearDefaultSettings();
    }
};
const ::testing::Environment* const olderGroupEnvironment =
    ::testing::AddGlobalTestEnvironment(new OlderGroupEnvironment);

class PersistentRecentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        ASSERT_TRUE(VersionedSettings::instance()->olderVersions().contains({2, 0, 0, 0}));
        for (int i = 1; i <= 7; ++i) {
            paths.append(dir.path() + QStringLiteral("/p%1.quib").arg(i));
            QFile(paths.last()).open(QIODevice::WriteOnly);
            paths.last() = QFileInfo(paths.last()).canonicalFilePath();
        }
    }
    QSettings raw; // made after useTemporarySettings() ran in the environment
    QTemporaryDir dir;
    QStringList paths;
};

TEST_F(PersistentRecentFilesTest, StoresNumberedKeysInTheVersionGroup)
{
    PersistentRecentFiles files(QStringLiteral("File/RecentFile"), 5);
    files.load();
    files.add(paths[0]);
    files.add(paths[1]);
    EXPECT_EQ(files.key(1), QStringLiteral("File/RecentFile1"));
    EXPECT_EQ(raw.value(QStringLiteral("2.0.3/File/RecentFile1")).toString(), paths[1]);
    EXPECT_EQ(raw.value(QStringLiteral("2.0.3/File/RecentFile2")).toString(), paths[0]);
    PersistentRecentFiles again(QStringLiteral("File/RecentFile"), 5);
    again.load();
    EXPECT_EQ(entries(again), (QStringList{paths[1], paths[0]}));
}

TEST_F(PersistentRecentFilesTest, ShorterListRemovesStaleKeysInEveryVersion)
{
    for (int n = 1; n <= 5; ++n) {
        raw.setValue(QStringLiteral("2.0.3/File/RecentFile%1").arg(n), paths[n - 1]);
        raw.setValue(QStringLiteral("2.0.0/File/RecentFile%1").arg(n), paths[n - 1]);
    }
    PersistentRecentFiles files(QStringLiteral("File/RecentFile"), 5);
    files.load();
    ASSERT_EQ(files.count(), 5);
    files.remove(paths[0]);
    files.remove(paths[1]);
    EXPECT_EQ(files.count(), 3);
    for (int n = 4; n <= 5; ++n) {
        EXPECT_FALSE(raw.contains(QStringLiteral("2.0.3/File/RecentFile%1").arg(n))) << n;
        EXPECT_FALSE(raw.contains(QStringLiteral("2.0.0/File/RecentFile%1").arg(n))) << n;
    }
    EXPECT_EQ(raw.value(QStringLiteral("2.0.3/File/RecentFile1")).toString(), paths[2]);
    EXPECT_EQ(raw.value(QStringLiteral("2.0.3/File/RecentFile3")).toString(), paths[4]);
    files.clear();
    EXPECT_FALSE(raw.contains(QStringLiteral("2.0.3/File/RecentFile1")));
}

TEST_F(PersistentRecentFilesTest, LoadDropsMissingFilesAndOtherTypes)
{
    raw.setValue(QStringLiteral("2.0.3/File/RecentFile1"), dir.path() + QStringLiteral("/gone"));
    raw.setValue(QStringLiteral("2.0.3/File/RecentFile2"), paths[0]);
    raw.setValue(QStringLiteral("2.0.3/File/RecentFile3"), 42);
    raw.setValue(QStringLiteral("2.0.0/File/RecentFile4"), paths[1]);
    raw.setValue(QStringLiteral("2.0.3/File/RecentFile6"), paths[2]);
    PersistentRecentFiles files(QStringLiteral("File/RecentFile"), 5);
    QSignalSpy changed(&files, &RecentFiles::changed);
    files.load();
    EXPECT_EQ(entries(files), (QStringList{paths[0], paths[1]}));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PersistentRecentFilesTest, SixthFileDropsTheOldest)
{
    PersistentRecentFiles files(QStringLiteral("File/RecentFile"), 5);
    files.load();
    for (int i = 0; i < 6; ++i)
        files.add(paths[i]);
    PersistentRecentFiles again(QStringLiteral("File/RecentFile"), 5);
    again.load();
    EXPECT_EQ(entries(again), (QStringList{paths[5], paths[4], paths[3], paths[2], paths[1]}));
}

} // namespace
