#include "project/project_folder_sandbox.h"

#include "project/controller_save_entries.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/controller.h"
#include "model/programming/frame_array.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/progress_handler.h"

#include <QProcess>

#include <algorithm>
#include <climits>

namespace {

using ProjectTest::ProjectFolderTest;
using ProjectTest::TestFlavour;
using TestFiles::writeFile;

// One line of GNU tar's verbose listing: mode, size and name.
struct ListedEntry
{
    QString mode;
    qint64 size = -1;
    QString name;
    bool operator==(const ListedEntry& other) const
    {
        return mode == other.mode && size == other.size && name == other.name;
    }
};

void PrintTo(const ListedEntry& entry, std::ostream* out)
{
    *out << entry.mode.toStdString() << ' ' << entry.size << ' ' << entry.name.toStdString();
}

// What GNU tar lists of the archive, or nothing when tar is missing or refuses it.
std::vector<ListedEntry> tarListing(const QString& archivePath)
{
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tvzf"), archivePath});
    if (!tar.waitForFinished(30000) || tar.exitCode() != 0)
        return {};
    std::vector<ListedEntry> entries;
    const QStringList lines =
        QString::fromUtf8(tar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 6)
            continue;
        entries.push_back(
            {fields[0], fields[2].toLongLong(), fields.mid(5).join(QLatin1Char(' '))});
    }
    return entries;
}

void ignoreProgress(qint64, qint64, void*) {}

using ProgressReports = std::vector<std::pair<qint64, qint64>>;

void recordProgress(qint64 value, qint64 maximum, void* reports)
{
    static_cast<ProgressReports*>(reports)->emplace_back(value, maximum);
}

class ControllerSaveTest : public ProjectFolderTest
{
protected:
    void SetUp() override
    {
        ProjectFolderTest::SetUp();
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data());
        project = std::make_unique<PendaxTessaroProject>(flavour, false);
        ASSERT_TRUE(project->create(QUuid::createUuid(), QString(), nullptr));
        project->setDatabaseId(dbId);
    }

    void TearDown() override
    {
        project.reset();
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        ProjectFolderTest::TearDown();
    }

    Archive::ObjectId addController(HardwareType kind, Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(kind);
        Archive::addObject(getArrayIdForType<Controller>(), id, controller, dbId);
        transaction.commit();
        return id;
    }

    // A frame array with a build for each of the controllers; answers the builds in that order.
    std::vector<QUuid> addFrameArray(const std::vector<Archive::ObjectId>& controllers)
    {
        Archive::EditTransaction transaction(dbId);
        auto frameArray = Archive::ObjectPtr<FrameArray>::create();
        std::vector<QUuid> builds;
        for (Archive::ObjectId controller : controllers) {
            frameArray->renewSlot(std::int32_t(controller));
            builds.push_back(frameArray->slotUuid(std::int32_t(controller)));
        }
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FrameArray>(), id, frameArray, dbId);
        transaction.commit();
        return builds;
    }

    void writeBuild(const QUuid& build, const QByteArray& bytes)
    {
        writeFile(project->workingFolderPath() + QStringLiteral("/framearrays/") +
                      build.toString() + QStringLiteral(".ffa"),
                  bytes);
    }

    // Runs the save functions into a gzip tar file and answers its path.
    QString saveEntries(std::int32_t controllerId, const std::set<QUuid>& unchanged,
                        ProgressHandler* progress, bool* result = nullptr,
                        const ProjectSaveOptions* options = nullptr)
    {
        const QString path = home.path() + QStringLiteral("/entries.tgz");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FileArchive archive;
        EXPECT_TRUE(archive.openWriter(&file, FileArchive::GzipTar));
        const bool written =
            writeControllerFrameArrays(*project, archive, controllerId, unchanged, progress);
        if (result)
            *result = written;
        if (options)
            EXPECT_TRUE(writeMigrationEntry(archive, *options));
        EXPECT_TRUE(archive.close());
        file.close();
        return path;
    }

    static QString entryName(const QUuid& build)
    {
        return QStringLiteral("framearrays/") + build.toString() + QStringLiteral(".fa");
    }

    TestFlavour flavour;
    int dbId = -1;
    std::unique_ptr<PendaxTessaroProject> project;
};

TEST_F(ControllerSaveTest, EachFrameArrayTravelsAsTheControllersBuild)
{
    const Archive::ObjectId controller = addController(7, 3);
    const Archive::ObjectId other = addController(1, 4);
    const QUuid first = addFrameArray({controller, other})[0];
    const QUuid second = addFrameArray({controller})[0];
    writeBuild(first, "first build");
    writeBuild(second, "second");
    ProgressReports reports;
    ProgressHandler progress(recordProgress, nullptr, &reports);
    bool result = false;
    const auto listing = tarListing(saveEntries(std::int32_t(controller), {}, &progress, &result));
    EXPECT_TRUE(result);
    const std::vector<ListedEntry> expected = {{"-rw-r--r--", 11, entryName(first)},
                                               {"-rw-r--r--", 6, entryName(second)}};
    EXPECT_EQ(listing, expected);
    EXPECT_EQ(progress.stageCount(), 0);
    EXPECT_EQ(progress.detail(), QStringLiteral("Saving matrix effects..."));
    // One step per frame array.
    EXPECT_NE(std::find(reports.begin(), reports.end(), std::make_pair(qint64(1), qint64(2))),
              reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), std::make_pair(qint64(2), qint64(2))),
              reports.end());
}

TEST_F(ControllerSaveTest, UnchangedBuildsAreEmptyAndMissingOnesLeftOut)
{
    const Archive::ObjectId controller = addController(2, 0);
    const QUuid unchanged = addFrameArray({controller})[0];
    const QUuid missing = addFrameArray({controller})[0];
    const QUuid present = addFrameArray({controller})[0];
    writeBuild(unchanged, "not sent");
    writeBuild(present, "sent");
    Q_UNUSED(missing);
    const auto listing = tarListing(saveEntries(0, {unchanged}, nullptr));
    const std::vector<ListedEntry> expected = {{"-rw-r--r--", 0, entryName(unchanged)},
                                               {"-rw-r--r--", 4, entryName(present)}};
    EXPECT_EQ(listing, expected);
}

TEST_F(ControllerSaveTest, OnlyControllersThatPlayFrameArraysGetThem)
{
    for (HardwareType kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(int(kind));
        const Archive::ObjectId controller = addController(kind, Archive::INVALID_OBJECT);
        const QUuid build = addFrameArray({controller})[0];
        writeBuild(build, "build");
        const auto listing = tarListing(saveEntries(std::int32_t(controller), {}, nullptr));
        const bool plays = kind == 1 || kind == 2 || kind == 3 || kind == 7 || kind == 10;
        const auto found = std::find_if(listing.begin(), listing.end(), [&](const ListedEntry& e) {
            return e.name == entryName(build);
        });
        EXPECT_EQ(found != listing.end(), plays);
        if (!plays)
            EXPECT_TRUE(listing.empty());
    }
}

TEST_F(ControllerSaveTest, NothingWithoutFrameArraysOrWithoutTheController)
{
    addController(7, 1);
    bool result = false;
    EXPECT_TRUE(tarListing(saveEntries(1, {}, nullptr, &result)).empty());
    EXPECT_TRUE(result);
    const QUuid build = addFrameArray({1})[0];
    writeBuild(build, "build");
    EXPECT_TRUE(tarListing(saveEntries(9, {}, nullptr, &result)).empty());
    EXPECT_TRUE(result);
}

TEST_F(ControllerSaveTest, ALinkedBuildIsNotFollowedOutOfTheFolder)
{
    const Archive::ObjectId controller = addController(3, 2);
    const QUuid build = addFrameArray({controller})[0];
    const QString secret = writeFile(home.path() + QStringLiteral("/secret"), "secret");
    QDir().mkpath(project->workingFolderPath() + QStringLiteral("/framearrays"));
    ASSERT_TRUE(QFile::link(secret, project->workingFolderPath() + QStringLiteral("/framearrays/") +
                                        build.toString() + QStringLiteral(".ffa")));
    EXPECT_TRUE(tarListing(saveEntries(2, {}, nullptr)).empty());
}

TEST_F(ControllerSaveTest, CancellingStopsAfterTheCurrentFrameArray)
{
    const Archive::ObjectId controller = addController(10, 5);
    const QUuid first = addFrameArray({controller})[0];
    const QUuid second = addFrameArray({controller})[0];
    writeBuild(first, "1");
    writeBuild(second, "2");
    ProgressHandler progress(ignoreProgress);
    progress.cancel();
    bool result = true;
    const auto listing = tarListing(saveEntries(5, {}, &progress, &result));
    EXPECT_FALSE(result);
    const std::vector<ListedEntry> expected = {{"-rw-r--r--", 1, entryName(first)}};
    EXPECT_EQ(listing, expected);
    EXPECT_EQ(progress.stageCount(), 0);
}

TEST_F(ControllerSaveTest, TheMigrationEntryNamesTheController)
{
    ProjectSaveOptions options;
    options.controllerId = 7;
    options.resourceMask = 0x80000102u;
    const QString path = saveEntries(7, {}, nullptr, nullptr, &options);
    const std::vector<ListedEntry> expected = {{"-rw-r--r--", 14, ".migration"}};
    EXPECT_EQ(tarListing(path), expected);
    const QString folder = sourceFolder(QStringLiteral("extracted"));
    ASSERT_TRUE(FileArchive::extractEntry(path, QStringLiteral(".migration"), folder));
    const QByteArray bytes = TestFiles::readFile(folder + QStringLiteral("/.migration"));
    EXPECT_EQ(bytes.toHex(), QByteArray("566f726e00010000000780000102"));
    const auto record = readMigrationRecord(bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->version, 1);
    EXPECT_EQ(record->controllerId, 7);
    EXPECT_EQ(quint32(record->resourceMask), 0x80000102u);
}

TEST(MigrationRecord, ReadsVersionsZeroAndOneOnly)
{
    const auto version0 = readMigrationRecord(QByteArray::fromHex("566f726e00000000000c"));
    ASSERT_TRUE(version0.has_value());
    EXPECT_EQ(version0->version, 0);
    EXPECT_EQ(version0->controllerId, 12);
    EXPECT_EQ(version0->resourceMask, 0);
    const auto version1 = readMigrationRecord(QByteArray::fromHex("566f726e0001ffffffff00000003"));
    ASSERT_TRUE(version1.has_value());
    EXPECT_EQ(version1->controllerId, -1);
    EXPECT_EQ(version1->resourceMask, 3);
}

TEST(MigrationRecord, DamagedRecordsAreInvalid)
{
    const QByteArray valid = QByteArray::fromHex("566f726e00010000000780000102");
    for (int length = 0; length < valid.size(); ++length)
        EXPECT_FALSE(readMigrationRecord(valid.left(length)).has_value()) << length;
    EXPECT_FALSE(readMigrationRecord(QByteArray::fromHex("566f726f00010000000700000000")));
    EXPECT_FALSE(readMigrationRecord(QByteArray::fromHex("566f726e00020000000700000000")));
    EXPECT_FALSE(readMigrationRecord(QByteArray::fromHex("566f726effff0000000700000000")));
    EXPECT_FALSE(readMigrationRecord(QByteArray::fromHex("566f726e000000")));
}

} // namespace
