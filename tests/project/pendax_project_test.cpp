#include "project/project_folder_sandbox.h"
#include "protocols/python_script.h"

#include "project/cached_data_removal.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_file_names.h"

#include "model/legacy_streamed_data.h"

#include "archive/database_open_options.h"

#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using ProjectTest::ProjectFolderTest;
using ProjectTest::TestFlavour;
using TestFiles::readFile;
using TestFiles::writeFile;

const QUuid projectTestUuid(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"));

class PendaxProjectTest : public ProjectFolderTest
{
protected:
    // A project folder to pack: the database folder with its marker and the given data files.
    QString projectFolder(const QString& name, const QStringList& dataFiles)
    {
        const QString folder = sourceFolder(name);
        writeFile(folder + QStringLiteral("/archive.quib/.pendax_project"), "marker");
        for (const QString& file : dataFiles)
            writeFile(folder + QStringLiteral("/archive.quib/") + file, file.toUtf8());
        return folder;
    }

    QString databaseFile(const WorkingFolder& project, const QString& name) const
    {
        return project.workingFolderPath() + QStringLiteral("/archive.quib/") + name;
    }

    TestFlavour flavour;
};

TEST_F(PendaxProjectTest, DocumentsAreMadeForThisProductAndEdition)
{
    PendaxTessaroProject project(flavour, false);
    EXPECT_EQ(project.header().productKind, 2);
    EXPECT_EQ(project.header().editionCode, 3);
    EXPECT_EQ(project.header().version, 0);
    EXPECT_TRUE(project.uuid().isNull());
    EXPECT_EQ(project.leftoverLimit(), 6);
    EXPECT_FALSE(project.keepFolder());
    EXPECT_EQ(project.databaseId(), -1);
    EXPECT_EQ(&project.flavour(), &flavour);
    EXPECT_EQ(project.workingFoldersRoot(), root);
    EXPECT_TRUE(project.workingFoldersRoot().endsWith(QLatin1Char('/')));
}

TEST_F(PendaxProjectTest, TheHeaderFollowsTheDatabaseUuid)
{
    PendaxTessaroProject project(flavour, false);
    project.setUuid(projectTestUuid);
    EXPECT_EQ(project.header().uuid, projectTestUuid);
    EXPECT_EQ(project.uuid(), projectTestUuid);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(project.writeHeader(buffer));
    EXPECT_EQ(bytes, headerOf(projectTestUuid));
}

TEST_F(PendaxProjectTest, OpeningReadsTheHeaderAndNamesTheFolderAfterIt)
{
    const QString file = writeProjectFile(QStringLiteral("show.quib"), headerOf(projectTestUuid),
                                          projectFolder(QStringLiteral("show"), {"scene.quib"}));
    PendaxTessaroProject project(flavour, false);
    ASSERT_EQ(project.expand(file, nullptr), WorkingFolder::Expanded)
        << project.lastError().toStdString();
    EXPECT_EQ(project.uuid(), projectTestUuid);
    EXPECT_EQ(project.header().version, 4);
    EXPECT_EQ(project.workingFolderPath(), root + WorkingFolder::folderName(file, projectTestUuid));
    EXPECT_EQ(readFile(databaseFile(project, QStringLiteral("scene.quib"))), "scene.quib");
    EXPECT_TRUE(project.isLocked());
}

TEST_F(PendaxProjectTest, AnUnreadableHeaderRefusesTheFile)
{
    const QString folder = projectFolder(QStringLiteral("show"), {});
    const QString file = writeProjectFile(QStringLiteral("bad.quib"), QByteArray("Quix"), folder);
    PendaxTessaroProject project(flavour, false);
    EXPECT_EQ(project.expand(file, nullptr), WorkingFolder::ExpandFailed);
    EXPECT_EQ(project.lastError(), QStringLiteral("Unrecognised file format"));
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

struct RenameCase
{
    const char* name;
    quint16 version;
    QStringList dataFiles;
    // File name -> the content it ends with (the name of the file it came from).
    std::map<QString, QString> expected;
    QStringList absent;
};

TEST_F(PendaxProjectTest, OlderDataFilesGetTheirCurrentNames)
{
    const QString palette = QStringLiteral("palette.quib");
    const QString scene = QStringLiteral("scene.quib");
    const QString staticScene = QStringLiteral("static_scene.quib");
    const RenameCase cases[] = {
        {"palette at version 4", 4, {palette}, {{staticScene, palette}}, {palette}},
        {"scene at version 2", 2, {scene}, {{staticScene, scene}}, {scene}},
        {"scene at version 3", 3, {scene}, {{scene, scene}}, {staticScene}},
        {"both at version 2",
         2,
         {palette, scene},
         {{staticScene, palette}, {scene, scene}},
         {palette}},
        {"both at version 0",
         0,
         {palette, scene},
         {{staticScene, palette}, {scene, scene}},
         {palette}},
        {"a taken name stays",
         4,
         {palette, staticScene},
         {{staticScene, staticScene}, {palette, palette}},
         {}},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = projectFolder(QLatin1String(c.name), c.dataFiles);
        const QString file = writeProjectFile(QLatin1String(c.name) + QStringLiteral(".quib"),
                                              headerOf(QUuid::createUuid(), c.version), folder);
        // The editing document below this product's open check: this product refuses header
        // versions 0 to 2, the renaming belongs to every editing document.
        PendaxEditorProject project(PendaxTessaroProject::productKind, 3, false);
        ASSERT_EQ(project.expand(file, nullptr), WorkingFolder::Expanded)
            << project.lastError().toStdString();
        for (const auto& entry : c.expected)
            EXPECT_EQ(readFile(databaseFile(project, entry.first)), entry.second.toUtf8())
                << entry.first.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(QFileInfo::exists(databaseFile(project, name))) << name.toStdString();
    }
}

TEST_F(PendaxProjectTest, FoldersAreDatedByTheirDatabaseMarker)
{
    PendaxTessaroProject project(flavour, false);
    const QString folder = sourceFolder(QStringLiteral("dated"));
    EXPECT_TRUE(project.folderTime(folder).isNull());
    const QString marker =
        writeFile(folder + QStringLiteral("/archive.quib/.pendax_project"), "marker");
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1500000000);
    QFile markerFile(marker);
    ASSERT_TRUE(markerFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(markerFile.setFileTime(time, QFileDevice::FileModificationTime));
    markerFile.close();
    EXPECT_EQ(project.folderTime(folder), time);
    // A marker elsewhere in the folder does not count.
    const QString other = sourceFolder(QStringLiteral("misplaced"));
    writeFile(other + QStringLiteral("/.pendax_project"), "marker");
    EXPECT_TRUE(project.folderTime(other).isNull());
}

TEST_F(PendaxProjectTest, CleanUpKeepsFewerThanSixDatedFoldersAndNeverALockedOne)
{
    QStringList dated;
    for (int i = 0; i < 8; ++i) {
        const QString folder = root + QStringLiteral("dated-%1").arg(i);
        QFile marker(writeFile(folder + QStringLiteral("/archive.quib/.pendax_project"), "m"));
        ASSERT_TRUE(marker.open(QIODevice::ReadWrite));
        marker.setFileTime(QDateTime::fromSecsSinceEpoch(1500000000 + i * 100),
                           QFileDevice::FileModificationTime);
        dated << folder;
    }
    const QString undated = root + QStringLiteral("undated");
    writeFile(undated + QStringLiteral("/archive.quib/static_scene.quib"), "new");
    // Held by "another instance": a lock file of its own, oldest and undated.
    const QString locked = root + QStringLiteral("locked");
    QDir().mkpath(locked);
    QLockFile lock(locked + QStringLiteral("/.lock"));
    ASSERT_TRUE(lock.tryLock(0));

    PendaxTessaroProject project(flavour, false);
    ASSERT_TRUE(project.create(projectTestUuid, QString(), nullptr))
        << project.lastError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(undated));
    EXPECT_TRUE(QFileInfo::exists(locked));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(QFileInfo::exists(dated[i]), i >= 3) << i;
    EXPECT_TRUE(QFileInfo::exists(project.workingFolderPath()));
}

// Makes a folder that its owner cannot empty: immutable where the file system allows it, else
// without write permission (which binds everyone but root). False when neither holds.
bool makeUnremovable(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        int flags = 0;
        const bool immutable =
            ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
            (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        ::close(fd);
        if (immutable)
            return true;
    }
    return ::geteuid() != 0 && QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
}

void makeRemovable(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PendaxProjectTest, AReusedFolderLosesItsCachedDatabaseAndCertificate)
{
    const QString source = projectFolder(QStringLiteral("show"), {"static_scene.quib"});
    writeFile(source + QStringLiteral("/custom_certificate/cert.pem"), "new certificate");
    const QString file =
        writeProjectFile(QStringLiteral("show.quib"), headerOf(projectTestUuid), source);
    const QString folder = root + WorkingFolder::folderName(file, projectTestUuid);
    writeFile(folder + QStringLiteral("/archive.quib/stale.quib"), "stale");
    writeFile(folder + QStringLiteral("/custom_certificate/old.pem"), "old certificate");
    writeFile(folder + QStringLiteral("/resources/kept.png"), "kept");

    PendaxTessaroProject project(flavour, false);
    ASSERT_EQ(project.expand(file, nullptr), WorkingFolder::Expanded)
        << project.lastError().toStdString();
    EXPECT_EQ(project.workingFolderPath(), folder);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/archive.quib/stale.quib")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/custom_certificate/old.pem")));
    EXPECT_EQ(readFile(folder + QStringLiteral("/custom_certificate/cert.pem")), "new certificate");
    EXPECT_EQ(readFile(databaseFile(project, QStringLiteral("static_scene.quib"))),
              "static_scene.quib");
    // Only the two cached entries are cleared.
    EXPECT_EQ(readFile(folder + QStringLiteral("/resources/kept.png")), "kept");
}

TEST_F(PendaxProjectTest, AFailedRemovalEndsTheOpen)
{
    const QString file = writeProjectFile(QStringLiteral("show.quib"), headerOf(projectTestUuid),
                                          projectFolder(QStringLiteral("show"), {}));
    const QString folder = root + WorkingFolder::folderName(file, projectTestUuid);
    const QString stuck = folder + QStringLiteral("/archive.quib/stuck");
    writeFile(stuck + QStringLiteral("/file.quib"), "stuck");
    writeFile(folder + QStringLiteral("/custom_certificate/old.pem"), "old");
    if (!makeUnremovable(stuck))
        GTEST_SKIP() << "no way to make a folder unremovable here";

    PendaxTessaroProject project(flavour, false);
    EXPECT_EQ(project.expand(file, nullptr), WorkingFolder::ExpandFailed);
    makeRemovable(stuck);
    EXPECT_EQ(project.lastError(), QStringLiteral("Failed to remove old cached data"));
    EXPECT_FALSE(project.isLocked());
    // The certificate comes after the failed name and is not tried.
    EXPECT_EQ(readFile(folder + QStringLiteral("/custom_certificate/old.pem")), "old");
}

TEST_F(PendaxProjectTest, RemoveCachedDataGoesInOrderAndStopsAtTheFirstFailure)
{
    const QString folder = sourceFolder(QStringLiteral("cache"));
    writeFile(folder + QStringLiteral("/a/one"), "1");
    writeFile(folder + QStringLiteral("/b"), "2");
    writeFile(folder + QStringLiteral("/c/three"), "3");
    QString error = QStringLiteral("untouched");
    EXPECT_FALSE(removeCachedData(folder, {"a", "missing", "b"}, error));
    EXPECT_EQ(error, QStringLiteral("untouched"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/a")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/b")));

    const QString stuck = folder + QStringLiteral("/stuck");
    writeFile(stuck + QStringLiteral("/file"), "x");
    if (!makeUnremovable(stuck))
        GTEST_SKIP() << "no way to make a folder unremovable here";
    EXPECT_TRUE(removeCachedData(folder, {"stuck", "c"}, error));
    makeRemovable(stuck);
    EXPECT_EQ(error, QStringLiteral("Failed to remove old cached data"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/c/three")));
}

TEST_F(PendaxProjectTest, ALinkIsRemovedNotFollowed)
{
    const QString folder = sourceFolder(QStringLiteral("linked"));
    const QString outside = sourceFolder(QStringLiteral("outside"));
    writeFile(outside + QStringLiteral("/precious"), "precious");
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/archive.quib")));
    QString error;
    EXPECT_FALSE(removeCachedData(folder, {"archive.quib"}, error));
    EXPECT_FALSE(TestFiles::linkExists(folder + QStringLiteral("/archive.quib")));
    EXPECT_EQ(readFile(outside + QStringLiteral("/precious")), "precious");
}

TEST_F(PendaxProjectTest, OpeningAFileStartsWithFreshLegacyData)
{
    PendaxTessaroProject project(flavour, false);
    EXPECT_EQ(project.legacyData(), nullptr);
    Archive::DatabaseOpenOptions options;
    options.context = QStringLiteral("earlier");
    project.prepareDatabaseSpec(options, false);
    const auto first = project.legacyData();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->daliFixtures.empty());
    EXPECT_TRUE(first->embeddedModelSpecs.empty());
    EXPECT_EQ(options.context.userType(), qMetaTypeId<std::shared_ptr<LegacyStreamedData>>());
    EXPECT_EQ(options.context.value<std::shared_ptr<LegacyStreamedData>>(), first);
    EXPECT_EQ(QMetaType::typeName(options.context.userType()),
              QByteArray("std::shared_ptr<LegacyStreamedData>"));

    first->addDaliFixture(4);
    const std::weak_ptr<LegacyStreamedData> released = first;
    Archive::DatabaseOpenOptions again;
    project.prepareDatabaseSpec(again, false);
    EXPECT_NE(project.legacyData(), first);
    EXPECT_TRUE(project.legacyData()->daliFixtures.empty());
    EXPECT_EQ(again.context.value<std::shared_ptr<LegacyStreamedData>>(), project.legacyData());
}

TEST_F(PendaxProjectTest, CreatingAProjectLeavesTheLegacyDataAlone)
{
    PendaxTessaroProject project(flavour, false);
    Archive::DatabaseOpenOptions options;
    options.context = QStringLiteral("kept");
    project.prepareDatabaseSpec(options, true);
    EXPECT_EQ(project.legacyData(), nullptr);
    EXPECT_EQ(options.context, QVariant(QStringLiteral("kept")));
}

TEST_F(PendaxProjectTest, InitialisationDataIsHeldUntilTaken)
{
    PendaxTessaroProject project(flavour, false);
    EXPECT_EQ(project.takeInitialisationData(), nullptr);
    auto data = std::make_unique<PendaxEditorProject::InitialisationData>();
    data->timelineRebuilds[3].addCode(0x20000010u);
    const auto* held = data.get();
    project.setInitialisationData(std::move(data));
    auto taken = project.takeInitialisationData();
    EXPECT_EQ(taken.get(), held);
    EXPECT_EQ(taken->timelineRebuilds.count(3), 1u);
    EXPECT_EQ(project.takeInitialisationData(), nullptr);
}

// A project file whose archive names entries outside its folder, absolute paths and links, made
// by Python's own tar writer.
QByteArray hostileArchive(const QString& outsideFile)
{
    const QString script = QStringLiteral(R"(
import io, sys, tarfile
buffer = io.BytesIO()
with tarfile.open(fileobj=buffer, mode='w:gz', format=tarfile.GNU_FORMAT) as tar:
    def add(name, data=b'x', kind=tarfile.REGTYPE, link=''):
        info = tarfile.TarInfo(name)
        info.type = kind
        info.linkname = link
        info.size = len(data) if kind == tarfile.REGTYPE else 0
        tar.addfile(info, io.BytesIO(data) if kind == tarfile.REGTYPE else None)
    add('archive.quib/.pendax_project')
    add('archive.quib/link', kind=tarfile.SYMTYPE, link=sys.argv[1])
    add('archive.quib/hard', kind=tarfile.LNKTYPE, link=sys.argv[1])
    add('../escaped.txt')
    add('archive.quib/../../climbed.txt')
    add(sys.argv[1])
sys.stdout.buffer.write(buffer.getvalue())
)");
    QProcess python;
    python.start(systemPython(), {QStringLiteral("-c"), script, outsideFile});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QByteArray();
    return python.readAllStandardOutput();
}

TEST_F(PendaxProjectTest, AHostileArchiveWritesNothingOutsideItsFolder)
{
    const QString outside = home.path() + QStringLiteral("/outside.txt");
    const QByteArray archive = hostileArchive(outside);
    if (archive.isEmpty())
        GTEST_SKIP() << "python3 is not available";
    const QString file = home.path() + QStringLiteral("/hostile.quib");
    writeFile(file, headerOf(projectTestUuid) + archive);

    PendaxTessaroProject project(flavour, false);
    // The entry that climbs out of the folder refuses the whole file, naming itself.
    EXPECT_EQ(project.expand(file, nullptr), WorkingFolder::ExpandFailed);
    EXPECT_TRUE(project.lastError().contains(QLatin1String("escaped.txt")))
        << project.lastError().toStdString();
    EXPECT_FALSE(TestFiles::linkExists(outside));
    EXPECT_FALSE(TestFiles::linkExists(root + QStringLiteral("escaped.txt")));
    EXPECT_FALSE(TestFiles::linkExists(home.path() + QStringLiteral("/escaped.txt")));
    EXPECT_FALSE(TestFiles::linkExists(root + QStringLiteral("climbed.txt")));
    const QString folder = root + WorkingFolder::folderName(file, projectTestUuid);
    EXPECT_FALSE(TestFiles::linkExists(folder + QStringLiteral("/archive.quib/link")));
    // Whatever was made inside stays inside: no entry of the root but the working folder.
    const QStringList rootEntries =
        QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(rootEntries.isEmpty() ||
                rootEntries == QStringList{WorkingFolder::folderName(file, projectTestUuid)});
}

} // namespace
