// The storage of a downloaded override database: archives made by GNU tar and bsdtar from a
// database this build saves, written into the download file as a download would (left open and
// unflushed), then expanded and opened; files that are no archive, lack the database or hold one
// of an unreadable version, and hostile archives ("../" beside a good database; absolute paths,
// links and device nodes in place of one) give false without apply and leave nothing outside the
// storage's folder. A download that does not fit the disk is refused before anything of it is
// written.
#include "project/override_database_storage.h"

#include "project/project_file_names.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/database_open_options.h"

#include "zelkor_core/io/extraction_space_guard.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace OverrideStorageTests {
namespace {

class RecordingStorage : public OverrideDatabaseStorage
{
public:
    int applied = 0;
    int databaseSeen = -1;
    bool answer = true;

protected:
    bool apply() override
    {
        ++applied;
        databaseSeen = databaseId();
        return answer && Archive::Database::exists(databaseId());
    }
};

bool run(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

class OverrideStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(staging.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("tar")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("bsdtar")).isEmpty())
            GTEST_SKIP() << "GNU tar and bsdtar are needed";
    }

    // A database of the override kinds saved by this build as "<staging>/archive.quib".
    void saveDatabase(std::uint16_t version = projectArchiveVersion)
    {
        const int db = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                 overrideStorageKindTable().data(), -1);
        Archive::DatabaseOpenOptions options;
        options.path = staging.filePath(QString(projectDatabaseFolderName));
        options.version = projectArchiveVersion;
        options.openExisting = false;
        Archive::Database::open(options, db);
        Archive::Database::saveAs(options.path, version, 1, 1, nullptr, db);
        Archive::Database::clear(db);
        Archive::Database::destroy(db);
    }
    QByteArray archive(const QString& program, const QStringList& arguments)
    {
        const QString file = staging.filePath(QStringLiteral("made.archive"));
        QFile::remove(file);
        EXPECT_TRUE(run(program, arguments, staging.path())) << program.toStdString();
        QFile made(file);
        EXPECT_TRUE(made.open(QIODevice::ReadOnly));
        return made.readAll();
    }
    // Writes the bytes as the download does and leaves the file open.
    static void download(OverrideDatabaseStorage& storage, const QByteArray& bytes)
    {
        storage.downloadTarget()->write(bytes);
    }

    QTemporaryDir staging;
};

TEST_F(OverrideStorageTest, ArchivesOfBothToolsOpenTheirDatabase)
{
    saveDatabase();
    const QList<QPair<QString, QStringList>> makers = {
        {QStringLiteral("tar"), {"czf", "made.archive", "archive.quib"}},
        {QStringLiteral("tar"), {"cf", "made.archive", "archive.quib"}},
        {QStringLiteral("bsdtar"), {"czf", "made.archive", "archive.quib"}},
    };
    for (const auto& maker : makers) {
        auto storage = std::make_unique<RecordingStorage>();
        const QString folder = storage->folderPath();
        download(*storage, archive(maker.first, maker.second));
        EXPECT_TRUE(storage->loadAndApply()) << maker.second.join(' ').toStdString();
        EXPECT_EQ(storage->applied, 1);
        EXPECT_NE(storage->databaseSeen, -1);
        EXPECT_TRUE(Archive::Database::exists(storage->databaseId()));
        const int first = storage->databaseId();
        // A second load closes the first database before it opens the next.
        EXPECT_TRUE(storage->loadAndApply());
        EXPECT_EQ(storage->applied, 2);
        const int last = storage->databaseId();
        if (last != first)
            EXPECT_FALSE(Archive::Database::exists(first));
        // The database and the folder go with the storage.
        EXPECT_TRUE(QFileInfo::exists(folder));
        storage.reset();
        EXPECT_FALSE(Archive::Database::exists(last));
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

TEST_F(OverrideStorageTest, FilesWithoutAReadableDatabaseGiveFalseWithoutApply)
{
    QFile text(staging.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("nothing here");
    text.close();
    using Content = OverrideDatabaseStorage::Content;
    struct Case
    {
        const char* what;
        QByteArray bytes;
        Content content;
    };
    std::vector<Case> cases{
        {"not an archive", QByteArray("this is not an archive at all"), Content::NotOverrides},
        {"empty", QByteArray(), Content::Empty},
        {"no archive.quib", archive(QStringLiteral("tar"), {"czf", "made.archive", "notes.txt"}),
         Content::NotOverrides}};
    saveDatabase(std::uint16_t(projectArchiveVersion + 5));
    cases.push_back({"newer version",
                     archive(QStringLiteral("tar"), {"czf", "made.archive", "archive.quib"}),
                     Content::NotOverrides});
    for (const Case& c : cases) {
        RecordingStorage storage;
        download(storage, c.bytes);
        EXPECT_EQ(storage.load(), c.content) << c.what;
        EXPECT_EQ(storage.databaseId(), -1) << c.what;
        EXPECT_FALSE(storage.loadAndApply()) << c.what;
        EXPECT_EQ(storage.applied, 0) << c.what;
        EXPECT_EQ(storage.databaseId(), -1) << c.what;
    }
}

TEST_F(OverrideStorageTest, HostileArchivesWriteNothingOutsideTheFolder)
{
    saveDatabase();
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString escaped = outside.filePath(QStringLiteral("escaped.txt"));
    QFile payload(staging.filePath(QStringLiteral("escaped.txt")));
    ASSERT_TRUE(payload.open(QIODevice::WriteOnly));
    payload.write("escaped");
    payload.close();
    // An mtree list for bsdtar: a character device and a link pointing out of the folder.
    QFile mtree(staging.filePath(QStringLiteral("list.mtree")));
    ASSERT_TRUE(mtree.open(QIODevice::WriteOnly));
    mtree.write("#mtree\n./null type=char mode=666 uname=root gname=root device=native,1,3\n"
                "./link type=link mode=777 link=" +
                escaped.toUtf8() + "\n");
    mtree.close();
    const QString upward = QDir(staging.path()).relativeFilePath(escaped);

    struct Case
    {
        const char* what;
        QString program;
        QStringList arguments;
    };
    const Case cases[] = {
        {"../",
         QStringLiteral("tar"),
         {"czf", "made.archive", "-P", "--transform", "s,^escaped.txt," + upward + ",",
          "escaped.txt", "archive.quib"}},
        {"absolute",
         QStringLiteral("tar"),
         {"czf", "made.archive", "-P", "--transform", "s,^escaped.txt," + escaped + ",",
          "escaped.txt"}},
        {"device and link", QStringLiteral("bsdtar"), {"czf", "made.archive", "@list.mtree"}},
    };
    for (const Case& c : cases) {
        RecordingStorage storage;
        download(storage, archive(c.program, c.arguments));
        EXPECT_FALSE(storage.loadAndApply()) << c.what;
        EXPECT_EQ(storage.applied, 0) << c.what;
        EXPECT_EQ(storage.databaseId(), -1) << c.what;
        EXPECT_FALSE(QFileInfo::exists(escaped)) << c.what;
        EXPECT_FALSE(
            QFileInfo(QDir(storage.folderPath()).filePath(QStringLiteral("null"))).exists())
            << c.what;
    }
}

TEST_F(OverrideStorageTest, ADownloadThatDoesNotFitTheDiskIsRefusedBeforeItIsWritten)
{
    saveDatabase();
    const QByteArray bytes =
        archive(QStringLiteral("tar"), {"czf", "made.archive", "archive.quib"});
    // A volume with less free space than the margin it must keep: no entry fits.
    const auto previous = ExtractionSpaceGuard::setVolumeProbe([](const QString&) {
        return ExtractionSpaceGuard::Volume{quint64(1) << 20, quint64(100) << 30};
    });
    RecordingStorage storage;
    download(storage, bytes);
    EXPECT_FALSE(storage.loadAndApply());
    ExtractionSpaceGuard::setVolumeProbe(previous);
    EXPECT_EQ(storage.applied, 0);
    EXPECT_EQ(storage.databaseId(), -1);
    // No file of the archive was written beside the download itself.
    QStringList written;
    QDirIterator files(storage.folderPath(), QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        if (const QString file = files.next(); !file.endsWith(QStringLiteral(".temp")))
            written << file;
    EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
    // On a disk with room the same download opens.
    RecordingStorage roomy;
    download(roomy, bytes);
    EXPECT_TRUE(roomy.loadAndApply());
}

} // namespace
} // namespace OverrideStorageTests
