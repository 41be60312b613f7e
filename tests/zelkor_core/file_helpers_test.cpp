// File system helpers: recursive delete and copy (links never followed, relative paths
// refused), unique folder and file names, the file-name checks, the file error texts and the
// commit of a safe-save file whose last bytes could not be written.
#include "zelkor_core/io/file_system.h"
#include "zelkor_core/io/file_utils.h"

#include "print_capture.h"
#include "support/file_size_limit.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TestFiles::linkExists;
using TestFiles::modeOf;
using TestFiles::readFile;
using TestFiles::writeFile;

class FileHelpers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileHelpers, DeleteOfMissingPathFails)
{
    EXPECT_FALSE(deletePath(path("nothing")));
}

TEST_F(FileHelpers, DeleteKeepsEmptiedFolderWhenAsked)
{
    QDir().mkpath(path("empty"));
    EXPECT_TRUE(deletePath(path("empty"), true));
    EXPECT_TRUE(QFileInfo(path("empty")).isDir());

    writeFile(path("tree/a.txt"), "a");
    writeFile(path("tree/.hidden"), "h");
    writeFile(path("tree/sub/deeper/b.txt"), "b");
    EXPECT_TRUE(deletePath(path("tree"), true));
    EXPECT_TRUE(QFileInfo(path("tree")).isDir());
    EXPECT_TRUE(QDir(path("tree"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_TRUE(deletePath(path("tree")));
    EXPECT_FALSE(linkExists(path("tree")));
}

TEST_F(FileHelpers, DeleteRemovesReadOnlyFile)
{
    writeFile(path("ro.txt"), "x");
    ASSERT_EQ(::chmod(QFile::encodeName(path("ro.txt")).constData(), 0444), 0);
    EXPECT_TRUE(deletePath(path("ro.txt")));
    EXPECT_FALSE(linkExists(path("ro.txt")));
}

TEST_F(FileHelpers, FailedDeleteKeepsPermissions)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root removes files from read-only folders";
    writeFile(path("locked/ro.txt"), "x");
    ASSERT_EQ(::chmod(QFile::encodeName(path("locked/ro.txt")).constData(), 0440), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
    EXPECT_FALSE(deletePath(path("locked/ro.txt")));
    EXPECT_EQ(modeOf(path("locked/ro.txt")), mode_t(0440));
    ::chmod(QFile::encodeName(path("locked")).constData(), 0755);
}

TEST_F(FileHelpers, DeleteRemovesLinksNotTheirTargets)
{
    writeFile(path("outside/keep.txt"), "keep");
    QDir().mkpath(path("tree"));
    ASSERT_TRUE(QFile::link(path("outside"), path("tree/folderLink")));
    ASSERT_TRUE(QFile::link(path("outside/keep.txt"), path("tree/fileLink")));
    ASSERT_TRUE(QFile::link(path("gone"), path("tree/dangling")));
    ASSERT_TRUE(QFile::link(path("outside"), path("topLink")));

    EXPECT_TRUE(deletePath(path("topLink") + "/", true));
    EXPECT_FALSE(linkExists(path("topLink")));
    EXPECT_TRUE(QFileInfo::exists(path("outside/keep.txt")));
    EXPECT_TRUE(deletePath(path("tree")));
    EXPECT_FALSE(linkExists(path("tree")));
    EXPECT_EQ(readFile(path("outside/keep.txt")), QByteArray("keep"));
}

TEST_F(FileHelpers, RelativePathsAreRefused)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    writeFile(path("rel.txt"), "r");
    std::vector<std::string> reports;
    {
        PrintCapture capture;
        EXPECT_FALSE(deletePath(QStringLiteral("rel.txt")));
        EXPECT_FALSE(copyPath(QStringLiteral("rel.txt"), path("copy.txt")));
        EXPECT_FALSE(copyPath(path("rel.txt"), QStringLiteral("copy.txt")));
        reports = PrintCapture::texts();
    }
    QDir::setCurrent(previous);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].rfind("Error Tried to delete non-absolute path rel.txt at line ", 0), 0u);
    EXPECT_NE(reports[0].find(" in file src/zelkor_core/io/file_system.cpp\n"), std::string::npos);
    EXPECT_EQ(reports[1].rfind("Error Tried to copy non-absolute path rel.txt at line ", 0), 0u);
    EXPECT_EQ(reports[2].rfind("Error Tried to copy non-absolute path copy.txt at line ", 0), 0u);
    EXPECT_TRUE(QFileInfo::exists(path("rel.txt")));
    EXPECT_FALSE(linkExists(path("copy.txt")));
}

TEST_F(FileHelpers, CopyNeverReplacesAFile)
{
    writeFile(path("a.txt"), "new");
    writeFile(path("b.txt"), "old");
    EXPECT_FALSE(copyPath(path("a.txt"), path("b.txt")));
    EXPECT_EQ(readFile(path("b.txt")), QByteArray("old"));
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    EXPECT_FALSE(copyPath(path("a.txt"), path("dangling")));
    EXPECT_FALSE(linkExists(path("nowhere")));
    EXPECT_FALSE(copyPath(path("missing"), path("c.txt")));
}

TEST_F(FileHelpers, CopyCopiesTreeAndLinksAsLinks)
{
    writeFile(path("src/a.txt"), "alpha");
    writeFile(path("src/.hidden"), "hidden");
    writeFile(path("src/sub/b.bin"), QByteArray(10000, '\x5a'));
    QDir().mkpath(path("src/empty"));
    writeFile(path("outside/o.txt"), "o");
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside"), path("src/rel")));

    ASSERT_TRUE(copyPath(path("src"), path("dst/nested")));
    EXPECT_EQ(readFile(path("dst/nested/a.txt")), QByteArray("alpha"));
    EXPECT_EQ(readFile(path("dst/nested/.hidden")), QByteArray("hidden"));
    EXPECT_EQ(readFile(path("dst/nested/sub/b.bin")), QByteArray(10000, '\x5a'));
    EXPECT_TRUE(QFileInfo(path("dst/nested/empty")).isDir());
    EXPECT_TRUE(QFileInfo(path("dst/nested/rel")).isSymLink());
    char target[64] = {};
    ASSERT_GT(::readlink(QFile::encodeName(path("dst/nested/rel")).constData(), target,
                         sizeof(target) - 1),
              0);
    EXPECT_STREQ(target, "../outside");
}

TEST_F(FileHelpers, CopyIntoItselfIsRefused)
{
    writeFile(path("src/a.txt"), "a");
    EXPECT_FALSE(copyPath(path("src"), path("src/inner")));
    EXPECT_FALSE(copyPath(path("src"), path("src")));
    EXPECT_FALSE(linkExists(path("src/inner")));
}

TEST_F(FileHelpers, StopOnErrorDecidesTheFolderResult)
{
    writeFile(path("src/a.txt"), "a");
    writeFile(path("src/b.txt"), "b");
    writeFile(path("src/c.txt"), "c");
    writeFile(path("dst/b.txt"), "taken");
    EXPECT_TRUE(copyPath(path("src"), path("dst"), false));
    EXPECT_EQ(readFile(path("dst/a.txt")), QByteArray("a"));
    EXPECT_EQ(readFile(path("dst/b.txt")), QByteArray("taken"));
    EXPECT_EQ(readFile(path("dst/c.txt")), QByteArray("c"));
    EXPECT_FALSE(copyPath(path("src"), path("dst"), true));
}

TEST_F(FileHelpers, UniqueFolderAppendsNumbers)
{
    const QString first = makeUniqueFolder(QStringLiteral("dp"), dir.path());
    const QString second = makeUniqueFolder(QStringLiteral("dp"), dir.path());
    const QString third = makeUniqueFolder(QStringLiteral("dp"), dir.path());
    EXPECT_EQ(first, path("dp"));
    EXPECT_EQ(second, path("dp0"));
    EXPECT_EQ(third, path("dp1"));
    EXPECT_TRUE(QFileInfo(third).isDir());
    EXPECT_TRUE(makeUniqueFolder(QStringLiteral("x"), path("missing/parent")).isNull());

    const QString inTemp = makeUniqueFolder(QStringLiteral("unique-folder-test"));
    ASSERT_FALSE(inTemp.isNull());
    EXPECT_EQ(QFileInfo(inTemp).dir().absolutePath(), QDir(QDir::tempPath()).absolutePath());
    EXPECT_TRUE(QDir().rmdir(inTemp));
}

TEST(FileNames, ForbiddenCharacters)
{
    const char* const invalid[] = {"a\\b", "a/b", "a?", "a|b", "a*",
                                   "a^b",  "<a",  "a>", "a:b", "a\"b"};
    for (const char* name : invalid)
        EXPECT_FALSE(isValidFileName(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(isValidFileName(QStringLiteral("Plan (1) & notes é.txt")));
}

TEST(FileNames, SanitiseReplacesThenDropsOneLeadingDot)
{
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        {"a:b", "a_b"}, {".a:b", "a_b"}, {"..x", ".x"}, {"a/b\\c", "a_b_c"}, {"plain", "plain"}};
    for (const auto& c : cases) {
        QString name = QString::fromUtf8(c.input);
        QString& result = sanitiseFileName(name, QLatin1Char('_'));
        EXPECT_EQ(&result, &name);
        EXPECT_EQ(name, QString::fromUtf8(c.expected)) << c.input;
    }
}

TEST(FileNames, PortableCharacters)
{
    EXPECT_FALSE(FileUtils::hasInvalidCharacters(QStringLiteral("Ab-9_x.txt")));
    EXPECT_TRUE(FileUtils::hasInvalidCharacters(QStringLiteral("a b")));
    EXPECT_TRUE(FileUtils::hasInvalidCharacters(QStringLiteral("caf\u00e9")));
    QString name = QStringLiteral("a   b\u00e9\u00e9c");
    FileUtils::replaceInvalidCharacters(name, QStringLiteral("_"));
    EXPECT_EQ(name, QStringLiteral("a_b_c"));
}

TEST_F(FileHelpers, UniqueFileNames)
{
    using FileUtils::uniqueFileName;
    EXPECT_EQ(uniqueFileName("plan", "txt", dir.path()), QStringLiteral("plan.txt"));
    writeFile(path("plan.txt"), "1");
    EXPECT_EQ(uniqueFileName("plan", "txt", dir.path()), QStringLiteral("plan(1).txt"));
    EXPECT_EQ(uniqueFileName("plan", ".txt", dir.path()), QStringLiteral("plan(1).txt"));
    writeFile(path("plan(1).txt"), "2");
    EXPECT_EQ(uniqueFileName("plan", "txt", dir.path()), QStringLiteral("plan(2).txt"));
    EXPECT_EQ(uniqueFileName("plan", "txt", path("missing")), QStringLiteral("plan.txt"));
    writeFile(path("bare"), "3");
    EXPECT_EQ(uniqueFileName("bare", "", dir.path()), QStringLiteral("bare(1)"));
}

TEST(FileErrors, TextsOfEveryCode)
{
    const char* const texts[] = {"No error occurred",
                                 "An error occurred when reading from the file",
                                 "An error occurred when writing to the file",
                                 "A fatal error occurred",
                                 "Out of resources",
                                 "The file could not be opened",
                                 "The operation was aborted",
                                 "A timeout occurred",
                                 "An unspecified error occurred",
                                 "The file could not be removed",
                                 "The file could not be renamed",
                                 "The position in the file could not be changed",
                                 "The file could not be resized",
                                 "The file could not be accessed",
                                 "The file could not be copied"};
    for (int code = 0; code < 15; ++code)
        EXPECT_EQ(FileUtils::errorString(code), QString::fromLatin1(texts[code])) << code;
    EXPECT_EQ(FileUtils::errorString(QFileDevice::CopyError), QString::fromLatin1(texts[14]));
    EXPECT_EQ(FileUtils::errorString(99), QStringLiteral("Unknown error"));
    EXPECT_EQ(FileUtils::errorString(-1), QStringLiteral("Unknown error"));
}

// Bytes still buffered when the file is committed cannot be written past the limit: QSaveFile's
// own commit would keep the cut file, commitSaveFile keeps the old one and says why.
TEST_F(FileHelpers, ACommitWhoseBufferedBytesFailKeepsTheOldFile)
{
    const QString target = writeFile(path(QStringLiteral("index")), "old");
    QSaveFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(200, 'n')), 200); // buffered, nothing written yet
    QString error;
    bool committed = true;
    {
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.isSet());
        committed = FileUtils::commitSaveFile(file, &error);
    }
    EXPECT_FALSE(committed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("index")});

    QSaveFile written(target);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("new");
    EXPECT_TRUE(FileUtils::commitSaveFile(written, &error));
    EXPECT_EQ(readFile(target), "new");
}
