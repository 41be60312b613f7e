#include "zelkor_core/io/extraction_space_guard.h"
#include "zelkor_core/working_folder.h"

#include "support/mounted_tmpfs.h"
#include "support/test_files.h"
#include "support/working_folder_packing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <signal.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

const QByteArray magic("TSTP");
const int headerSize = 20; // magic and the UUID's 16 bytes

// A project folder with a small header of its own: "TSTP" and the UUID, then the folder packed
// as tar with gzip.
class TestFolder : public WorkingFolder
{
public:
    explicit TestFolder(const QString& rootFolder, bool keep = false, int limit = 6)
        : WorkingFolder(keep, limit), root(rootFolder)
    {
    }

    QUuid uuid() const override { return id; }
    QString workingFoldersRoot() const override { return root; }
    QDateTime folderTime(const QString& folder) const override
    {
        const auto it = times.find(QFileInfo(folder).fileName());
        return it == times.end() ? QDateTime() : it->second;
    }
    bool shouldBreakLock() override
    {
        ++breakAsked;
        return breakLock;
    }
    bool writeHeader(QIODevice& device) override
    {
        return device.write(magic) == 4 && device.write(id.toRfc4122()) == 16;
    }
    int readHeader(QIODevice& device, QString& errorText) override
    {
        if (device.read(4) != magic) {
            errorText = QStringLiteral("Not a test project");
            return -1;
        }
        id = QUuid::fromRfc4122(device.read(16));
        return 0;
    }
    bool writeContents(QIODevice& device, void*, ProgressHandler*) override
    {
        if (failContents) {
            device.write("partial");
            return false;
        }
        return packWorkingFolder(workingFolderPath(), device);
    }

    QUuid id = QUuid::createUuid();
    QString root;
    bool breakLock = false;
    int breakAsked = 0;
    bool failContents = false;
    std::map<QString, QDateTime> times;
};

// A process id that no running process has.
qint64 deadProcessId()
{
    for (qint64 pid = 4194000; pid > 4100000; --pid) {
        if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
            return pid;
    }
    return -1;
}

class WorkingFolderTest : public ::testing::Test
{
protected:
    QString rootPath() const { return temp.path() + QStringLiteral("/root"); }
    QString projectPath() const { return temp.path() + QStringLiteral("/Plan.quib"); }

    // Saves a project holding a.txt and sub/b.txt, and answers its UUID.
    QUuid saveSampleProject()
    {
        TestFolder folder(rootPath());
        EXPECT_TRUE(folder.create(folder.id, QString(), nullptr));
        writeFile(folder.workingFolderPath() + QStringLiteral("/a.txt"), "alpha");
        writeFile(folder.workingFolderPath() + QStringLiteral("/sub/b.txt"), "beta");
        EXPECT_TRUE(folder.save(projectPath(), nullptr)) << folder.lastError().toStdString();
        return folder.id;
    }

    QTemporaryDir temp;
};

TEST(WorkingFolderName, UuidAloneOrWithTheMd5OfThePath)
{
    const QUuid id(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"));
    EXPECT_EQ(WorkingFolder::folderName(QString(), id),
              QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"));
    EXPECT_EQ(WorkingFolder::folderName(QStringLiteral("/home/u/Plan.quib"), id),
              QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}-"
                             "0037a78d57736edfae30d693b0333633"));
    // UTF-8 bytes, backslashes read as slashes.
    const QString expected = QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}-"
                                            "04a056522732bb7928ee4cd7f6f54549");
    EXPECT_EQ(WorkingFolder::folderName(QStringLiteral("C:\\Projects\\Plan \u00e9.quib"), id),
              expected);
    EXPECT_EQ(WorkingFolder::folderName(QStringLiteral("C:/Projects/Plan \u00e9.quib"), id),
              expected);
}

TEST_F(WorkingFolderTest, CreateMakesALockedFolderAndRemovesItUnlessKept)
{
    QString path;
    {
        TestFolder folder(rootPath());
        ASSERT_TRUE(folder.create(folder.id, QString(), nullptr));
        path = folder.workingFolderPath();
        EXPECT_EQ(path, rootPath() + QLatin1Char('/') + folder.id.toString());
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/.lock")));
        EXPECT_TRUE(folder.isLocked());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        TestFolder kept(rootPath(), true);
        ASSERT_TRUE(kept.create(kept.id, projectPath(), nullptr));
        path = kept.workingFolderPath();
        EXPECT_EQ(kept.projectFilePath(), projectPath());
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("/.lock")));
}

TEST_F(WorkingFolderTest, CreateWithoutRootFailsWithoutText)
{
    TestFolder folder{QString()};
    EXPECT_FALSE(folder.create(folder.id, QString(), nullptr));
    EXPECT_TRUE(folder.lastError().isEmpty());
    EXPECT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::ExpandFailed);
}

TEST_F(WorkingFolderTest, FolderThatCannotBeMadeReportsErrno)
{
    writeFile(temp.path() + QStringLiteral("/plain"), "x");
    TestFolder folder(temp.path() + QStringLiteral("/plain/root"));
    EXPECT_FALSE(folder.create(folder.id, QString(), nullptr));
    EXPECT_EQ(folder.lastError(),
              QStringLiteral("Unable to create working folder - error 20 (Not a directory)"));
    EXPECT_TRUE(folder.workingFolderPath().isEmpty());
}

TEST_F(WorkingFolderTest, FailedLockLeavesNoFolder)
{
    // A root so long that the folder fits the path limit but its lock file does not.
    QString root = temp.path();
    while (root.size() + 1 + 38 + 6 < 4096 - 200)
        root += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    root += QLatin1Char('/') + QString(4096 - (root.size() + 1 + 38 + 6), QLatin1Char('e'));
    ASSERT_TRUE(QDir().mkpath(root));
    TestFolder folder(root);
    const QString path = root + QLatin1Char('/') + folder.id.toString();
    EXPECT_FALSE(folder.create(folder.id, QString(), nullptr));
    EXPECT_EQ(folder.lastError(), QStringLiteral("Failed to lock the working folder - error 3"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(root).isEmpty());
}

TEST_F(WorkingFolderTest, SavedFileIsHeaderThenTarGzThatGnuTarLists)
{
    const QUuid id = saveSampleProject();
    const QByteArray bytes = readFile(projectPath());
    ASSERT_GT(bytes.size(), headerSize);
    EXPECT_EQ(bytes.left(4), magic);
    EXPECT_EQ(QUuid::fromRfc4122(bytes.mid(4, 16)), id);
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tzf"), QStringLiteral("-")});
    ASSERT_TRUE(tar.waitForStarted(30000));
    tar.write(bytes.mid(headerSize));
    tar.closeWriteChannel();
    ASSERT_TRUE(tar.waitForFinished(30000));
    EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    QStringList names =
        QString::fromUtf8(tar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.sort();
    EXPECT_EQ(names, (QStringList{"a.txt", "sub/", "sub/b.txt"}));
}

TEST_F(WorkingFolderTest, ExpandFillsTheFolderNamedByPathAndUuid)
{
    const QUuid id = saveSampleProject();
    TestFolder folder(rootPath(), true);
    ASSERT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::Expanded)
        << folder.lastError().toStdString();
    EXPECT_EQ(folder.id, id);
    EXPECT_EQ(folder.workingFolderPath(),
              rootPath() + QLatin1Char('/') + WorkingFolder::folderName(projectPath(), id));
    EXPECT_EQ(readFile(folder.workingFolderPath() + QStringLiteral("/sub/b.txt")), "beta");
    EXPECT_TRUE(folder.isLocked());
}

TEST_F(WorkingFolderTest, ReopeningReusesTheFolderAndExtractsOverIt)
{
    saveSampleProject();
    QString path;
    {
        TestFolder first(rootPath(), true);
        ASSERT_EQ(first.expand(projectPath(), nullptr), WorkingFolder::Expanded);
        path = first.workingFolderPath();
        writeFile(path + QStringLiteral("/a.txt"), "changed");
        writeFile(path + QStringLiteral("/extra.txt"), "stays");
    }
    TestFolder second(rootPath(), true);
    ASSERT_EQ(second.expand(projectPath(), nullptr), WorkingFolder::Expanded);
    EXPECT_EQ(second.workingFolderPath(), path);
    EXPECT_EQ(readFile(path + QStringLiteral("/a.txt")), "alpha");
    EXPECT_EQ(readFile(path + QStringLiteral("/extra.txt")), "stays");
}

// The saved version of a project that is open expands beside it, leaving the open folder and
// its changes alone. A replacement that goes before taking over leaves nothing; one that takes
// over holds the name from then on, and takes it when destroyed.
TEST_F(WorkingFolderTest, ExpandingBesideTheOpenFolderLeavesItAloneUntilTheNameIsTakenOver)
{
    saveSampleProject();
    auto open = std::make_unique<TestFolder>(rootPath(), true);
    ASSERT_EQ(open->expand(projectPath(), nullptr), WorkingFolder::Expanded);
    const QString named = open->workingFolderPath();
    writeFile(named + QStringLiteral("/a.txt"), "changed");
    const QStringList before = QDir(rootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    {
        TestFolder refused(rootPath(), true);
        ASSERT_EQ(refused.expandBeside(projectPath(), *open, nullptr), WorkingFolder::Expanded);
        EXPECT_TRUE(refused.awaitsFolderName());
        EXPECT_NE(refused.workingFolderPath(), named);
        EXPECT_EQ(readFile(refused.workingFolderPath() + QStringLiteral("/a.txt")), "alpha");
    }
    EXPECT_EQ(QDir(rootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(readFile(named + QStringLiteral("/a.txt")), "changed");
    EXPECT_TRUE(open->isLocked());

    // The name changes hands while the open folder still has it, and is never free: neither
    // while the replaced folder goes nor when a replacement is itself replaced.
    const auto nameInUse = [&named] {
        QLockFile other(named + QStringLiteral("/.lock"));
        other.setStaleLockTime(0);
        return QFileInfo(named).isDir() && !other.tryLock(0);
    };
    auto saved = std::make_unique<TestFolder>(rootPath(), true);
    ASSERT_EQ(saved->expandBeside(projectPath(), *open, nullptr), WorkingFolder::Expanded);
    saved->takeOverFolderName(*open);
    EXPECT_FALSE(saved->awaitsFolderName());
    EXPECT_TRUE(nameInUse()) << "the name is free for another instance";
    open.reset();
    EXPECT_TRUE(nameInUse()) << "the replaced folder gave the name up";
    EXPECT_EQ(QDir(named).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral(".lock")});
    writeFile(saved->workingFolderPath() + QStringLiteral("/a.txt"), "changed again");
    auto again = std::make_unique<TestFolder>(rootPath(), true);
    ASSERT_EQ(again->expandBeside(projectPath(), *saved, nullptr), WorkingFolder::Expanded);
    EXPECT_TRUE(again->awaitsFolderName());
    again->takeOverFolderName(*saved);
    const QString replaced = saved->workingFolderPath();
    saved.reset();
    EXPECT_TRUE(nameInUse()) << "the second replacement left the name free";
    EXPECT_FALSE(QFileInfo::exists(replaced));
    again.reset();
    EXPECT_EQ(QDir(rootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(readFile(named + QStringLiteral("/a.txt")), "alpha");
    EXPECT_EQ(readFile(named + QStringLiteral("/sub/b.txt")), "beta");
}

TEST_F(WorkingFolderTest, SecondInstanceGetsLockedSilently)
{
    saveSampleProject();
    TestFolder first(rootPath(), true);
    ASSERT_EQ(first.expand(projectPath(), nullptr), WorkingFolder::Expanded);
    TestFolder second(rootPath(), true);
    EXPECT_EQ(second.expand(projectPath(), nullptr), WorkingFolder::LockedElsewhere);
    EXPECT_EQ(second.breakAsked, 1);
    EXPECT_TRUE(second.lastError().isEmpty());
    EXPECT_FALSE(second.isLocked());
    // A live lock cannot be broken.
    second.breakLock = true;
    EXPECT_EQ(second.expand(projectPath(), nullptr), WorkingFolder::ExpandFailed);
    EXPECT_EQ(second.lastError(), QStringLiteral("The lock couldn't be broken."));
    EXPECT_TRUE(first.isLocked());
}

TEST_F(WorkingFolderTest, StaleLockDoesNotBlock)
{
    const QUuid id = saveSampleProject();
    const QString folder =
        rootPath() + QLatin1Char('/') + WorkingFolder::folderName(projectPath(), id);
    const qint64 pid = deadProcessId();
    ASSERT_GT(pid, 0);
    writeFile(folder + QStringLiteral("/.lock"),
              QStringLiteral("%1\n%2\n%3\n")
                  .arg(pid)
                  .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName())
                  .toUtf8());
    TestFolder opener(rootPath(), true);
    EXPECT_EQ(opener.expand(projectPath(), nullptr), WorkingFolder::Expanded)
        << opener.lastError().toStdString();
    EXPECT_EQ(opener.breakAsked, 0);
}

TEST_F(WorkingFolderTest, ExpandFailures)
{
    TestFolder folder(rootPath());
    EXPECT_EQ(folder.expand(temp.path() + QStringLiteral("/missing.quib"), nullptr),
              WorkingFolder::ExpandFailed);
    EXPECT_EQ(folder.lastError(), QStringLiteral("File doesn't exist"));
    // A folder by the name: the system's reason, not "Success".
    const QString named = temp.path() + QStringLiteral("/folder.quib");
    ASSERT_TRUE(QDir().mkpath(named));
    EXPECT_EQ(folder.expand(named, nullptr), WorkingFolder::ExpandFailed);
    EXPECT_EQ(folder.lastError(), QStringLiteral("Error 21 (Is a directory)"));
    writeFile(projectPath(), "XXXX-not-a-project");
    EXPECT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::ExpandFailed);
    EXPECT_EQ(folder.lastError(), QStringLiteral("Not a test project"));
    // A good header followed by something that is not an archive.
    writeFile(projectPath(), magic + folder.id.toRfc4122() + "garbage");
    EXPECT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::ExpandFailed);
    EXPECT_EQ(folder.lastError(),
              QStringLiteral("Plan.quib cannot be opened: its contents are damaged."));
    EXPECT_FALSE(folder.isLocked());
}

TEST_F(WorkingFolderTest, FailedSaveLeavesTheFileUntouched)
{
    saveSampleProject();
    const QByteArray before = readFile(projectPath());
    TestFolder folder(rootPath());
    ASSERT_TRUE(folder.create(folder.id, QString(), nullptr));
    folder.failContents = true;
    EXPECT_FALSE(folder.save(projectPath(), nullptr));
    EXPECT_EQ(readFile(projectPath()), before);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"Plan.quib"});
    EXPECT_FALSE(folder.save(temp.path() + QStringLiteral("/none/x.quib"), nullptr));
    EXPECT_TRUE(folder.lastError().startsWith(QStringLiteral("Error ")))
        << folder.lastError().toStdString();
}

TEST_F(WorkingFolderTest, NewPathRenamesTheFolderWhenDestroyed)
{
    QString oldPath;
    QUuid id;
    {
        TestFolder folder(rootPath());
        ASSERT_TRUE(folder.create(folder.id, QString(), nullptr));
        id = folder.id;
        oldPath = folder.workingFolderPath();
        folder.setProjectPath(projectPath());
        EXPECT_EQ(folder.renameTarget(),
                  rootPath() + QLatin1Char('/') + WorkingFolder::folderName(projectPath(), id));
        EXPECT_EQ(folder.workingFolderPath(), oldPath);
    }
    EXPECT_FALSE(QFileInfo::exists(oldPath));
    EXPECT_TRUE(
        QFileInfo(rootPath() + QLatin1Char('/') + WorkingFolder::folderName(projectPath(), id))
            .isDir());
}

// A new project saved under a path keeps its folder's name while open, yet a second instance
// opening that file finds it in use; once the first closes it, the file opens in the folder
// that took its name.
TEST_F(WorkingFolderTest, ASavedNewProjectIsInUseForASecondInstanceUntilClosed)
{
    QString target;
    {
        TestFolder first(rootPath());
        ASSERT_TRUE(first.create(first.id, QString(), nullptr));
        writeFile(first.workingFolderPath() + QStringLiteral("/a.txt"), "alpha");
        ASSERT_TRUE(first.save(projectPath(), nullptr)) << first.lastError().toStdString();
        first.setProjectPath(projectPath());
        target = first.renameTarget();
        TestFolder second(rootPath(), true);
        EXPECT_EQ(second.expand(projectPath(), nullptr), WorkingFolder::LockedElsewhere);
        EXPECT_EQ(second.breakAsked, 1);
        EXPECT_FALSE(second.isLocked());
        second.breakLock = true;
        EXPECT_EQ(second.expand(projectPath(), nullptr), WorkingFolder::ExpandFailed);
        EXPECT_EQ(second.lastError(), QStringLiteral("The lock couldn't be broken."));
        EXPECT_TRUE(first.isLocked());
        // Pruning by another project skips it too.
        TestFolder other(rootPath());
        ASSERT_TRUE(other.create(other.id, QString(), nullptr));
        EXPECT_TRUE(QFileInfo(target).isDir());
    }
    TestFolder again(rootPath(), true);
    EXPECT_EQ(again.expand(projectPath(), nullptr), WorkingFolder::Expanded)
        << again.lastError().toStdString();
    EXPECT_EQ(again.breakAsked, 0);
    EXPECT_EQ(again.workingFolderPath(), target);
    EXPECT_EQ(readFile(target + QStringLiteral("/a.txt")), QByteArray("alpha"));
}

// A second new path gives up the folder held for the first: no empty folder of the first path
// stays behind, and the folder of the second is held and takes the name on close.
TEST_F(WorkingFolderTest, ASecondPathGivesUpTheFolderHeldForTheFirst)
{
    const QString otherPath = temp.path() + QStringLiteral("/Other.quib");
    QString first;
    QString second;
    {
        TestFolder folder(rootPath());
        ASSERT_TRUE(folder.create(folder.id, QString(), nullptr));
        folder.setProjectPath(projectPath());
        first = folder.renameTarget();
        ASSERT_TRUE(QFileInfo(first).isDir());
        folder.setProjectPath(otherPath);
        second = folder.renameTarget();
        EXPECT_FALSE(QFileInfo::exists(first)) << "the folder held for the first path stayed";
        QLockFile probe(second + QStringLiteral("/.lock"));
        probe.setStaleLockTime(0);
        EXPECT_FALSE(probe.tryLock(0)) << "the folder for the second path is not held";
    }
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo(second).isDir());
    EXPECT_EQ(QDir(rootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(second).fileName()});
}

TEST_F(WorkingFolderTest, PruningRemovesTheOldestUntilBelowTheLimit)
{
    TestFolder pruner(rootPath(), false, 6);
    const QDateTime base(QDate(2024, 1, 1), QTime(12, 0));
    for (int i = 0; i < 7; ++i) {
        const QString name = QStringLiteral("dated%1").arg(i);
        writeFile(rootPath() + QLatin1Char('/') + name + QStringLiteral("/f"), "x");
        // Listed in an order unrelated to age.
        pruner.times[name] = base.addDays((i * 3) % 7);
    }
    writeFile(rootPath() + QStringLiteral("/undated/f"), "x");
    writeFile(rootPath() + QStringLiteral("/busy/f"), "x");
    QLockFile busy(rootPath() + QStringLiteral("/busy/.lock"));
    ASSERT_TRUE(busy.tryLock(0));
    pruner.times[QStringLiteral("busy")] = base.addYears(-5);
    ASSERT_TRUE(pruner.create(pruner.id, QString(), nullptr));
    QStringList left = QDir(rootPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    left.sort();
    // Days 0 and 1 were dated0 and dated5; the folder in use stays whatever its age.
    EXPECT_EQ(left, (QStringList{"busy", "dated1", "dated2", "dated3", "dated4", "dated6",
                                 pruner.id.toString()}));
}

} // namespace

TEST(ExtractionSpaceGuard, KeepsTheSmallerOfOneGibibyteAndFivePercentAndAtLeast64MiBFree)
{
    const quint64 mib = quint64(1) << 20;
    const quint64 gib = quint64(1) << 30;
    const quint64 mb = 1000 * 1000;
    const quint64 gb = 1000 * mb;
    struct Case
    {
        quint64 total, available, source, entry;
        ExtractionSpaceGuard::Verdict verdict;
        quint64 shortfall;
    };
    const Case cases[] = {
        // A 1 MB project on a 2 TB disk with 20 GB free, and on a 252 GB one with 10 GB.
        {2000 * gb, 20 * gb, 1 * mb, 3 * mb, ExtractionSpaceGuard::Fits, 0},
        {252 * gb, 10 * gb, 1 * mb, 3 * mb, ExtractionSpaceGuard::Fits, 0},
        // 2 TB: the margin is 1 GiB, not 100 GB.
        {2000 * gb, gib + 3 * mb, 1 * mb, 3 * mb, ExtractionSpaceGuard::Fits, 0},
        {2000 * gb, gib + 3 * mb - 1, 1 * mb, 3 * mb, ExtractionSpaceGuard::DiskFull, 1},
        // 10 GiB: 5 % is 512 MiB.
        {10 * gib, 512 * mib + 3 * mb, 1 * mb, 3 * mb, ExtractionSpaceGuard::Fits, 0},
        {10 * gib, 512 * mib, 1 * mb, 3 * mb, ExtractionSpaceGuard::DiskFull, 3 * mb},
        // 300 MB with 50 MB free: 64 MiB are kept, so a 200 MB expansion does not fit.
        {300 * mb, 50 * mb, 200 * 1024, 200 * mb, ExtractionSpaceGuard::DiskFull,
         200 * mb + 64 * mib - 50 * mb},
        // 262,766 bytes holding 256 MiB of zeros: within what the file can hold, refused by
        // the room alone, before a byte is written.
        {300 * mb, 50 * mb, 262766, 256 * mib, ExtractionSpaceGuard::DiskFull, 320 * mib - 50 * mb},
        {300 * mb, 250 * mb, 1 * mb, 3 * mb, ExtractionSpaceGuard::Fits, 0},
        // Less free than the margin: only empty entries pass.
        {300 * mb, 60 * mib, 1 * mb, 0, ExtractionSpaceGuard::Fits, 0},
        {300 * mb, 60 * mib, 1 * mb, 1, ExtractionSpaceGuard::DiskFull, 4 * mib + 1},
        // A volume that cannot be measured has nothing free.
        {0, 0, 1 * mb, 1, ExtractionSpaceGuard::DiskFull, 64 * mib + 1},
    };
    for (const Case& c : cases) {
        const auto previous = ExtractionSpaceGuard::setVolumeProbe([&](const QString&) {
            return ExtractionSpaceGuard::Volume{c.available, c.total};
        });
        ExtractionSpaceGuard guard(QStringLiteral("/anywhere"), c.source);
        EXPECT_EQ(guard.admit(c.entry), c.verdict) << c.total << " " << c.available;
        EXPECT_EQ(guard.refused(), c.verdict) << c.total << " " << c.available;
        EXPECT_EQ(guard.shortfall(), c.shortfall) << c.total << " " << c.available;
        ExtractionSpaceGuard::setVolumeProbe(previous);
    }
    const std::pair<quint64, quint64> margins[] = {
        {0, 64 * mib},           {100 * mb, 64 * mib},  {1280 * mib, 64 * mib},
        {2 * gib, 2 * gib / 20}, {10 * gib, 512 * mib}, {20 * gib, gib},
        {252 * gb, gib},         {2000 * gb, gib},      {~quint64(0), gib},
    };
    for (const auto& m : margins)
        EXPECT_EQ(ExtractionSpaceGuard::margin(m.first), m.second) << m.first;
}

// The system's own measure, taken once on a real folder.
TEST(ExtractionSpaceGuard, MeasuresTheRealVolume)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const ExtractionSpaceGuard::Volume volume = ExtractionSpaceGuard::measure(temp.path());
    const QStorageInfo storage(temp.path());
    EXPECT_EQ(volume.total, quint64(storage.bytesTotal()));
    EXPECT_GT(volume.total, 0u);
    EXPECT_LE(volume.available, volume.total);
    // Free space moves with everything else on the machine; within 1 GiB of Qt's own measure.
    const qint64 apart = qint64(volume.available) - storage.bytesAvailable();
    EXPECT_LT(std::abs(apart), qint64(1) << 30);
    if (volume.available > (quint64(1) << 31)) {
        ExtractionSpaceGuard guard(temp.path(), 1000);
        EXPECT_EQ(guard.admit(1000), ExtractionSpaceGuard::Fits);
    }
    EXPECT_EQ(ExtractionSpaceGuard::measure(temp.path() + QStringLiteral("/none")).total, 0u);
}

TEST(ExtractionSpaceGuard, EntriesClaimingMoreThanTheSourceCouldHoldAreRefused)
{
    const auto previous = ExtractionSpaceGuard::setVolumeProbe([](const QString&) {
        return ExtractionSpaceGuard::Volume{quint64(1) << 50, quint64(1) << 50};
    });
    // 262,766 bytes of gzip hold the 256 MiB of zeros they claim; 300 MiB they cannot.
    ExtractionSpaceGuard real(QStringLiteral("/anywhere"), 262766);
    EXPECT_EQ(real.admit(quint64(256) << 20), ExtractionSpaceGuard::Fits);
    ExtractionSpaceGuard lying(QStringLiteral("/anywhere"), 262766);
    EXPECT_EQ(lying.admit(quint64(200) << 20), ExtractionSpaceGuard::Fits);
    EXPECT_EQ(lying.admit(quint64(100) << 20), ExtractionSpaceGuard::ClaimsTooMuch);
    ExtractionSpaceGuard huge(QStringLiteral("/anywhere"), 1000);
    EXPECT_EQ(huge.admit(~quint64(0)), ExtractionSpaceGuard::ClaimsTooMuch);
    ExtractionSpaceGuard::setVolumeProbe(previous);
}

namespace {

// The refusal names the file, a size it needs and the folder's disk.
void expectDiskFullMessage(const QString& message, const QString& fileName, const QString& root)
{
    const QString head =
        QStringLiteral("There is not enough free disk space to open %1: it needs ").arg(fileName);
    const QString tail = QStringLiteral(" more. Free some space on the disk that holds %1 and try "
                                        "again.")
                             .arg(root);
    ASSERT_TRUE(message.startsWith(head) && message.endsWith(tail)) << message.toStdString();
    const QString size = message.mid(head.size(), message.size() - head.size() - tail.size());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+(\\.[0-9])? (bytes|KiB|MiB|GiB)$"))
                    .match(size)
                    .hasMatch())
        << size.toStdString();
}

} // namespace

// A project whose contents do not fit the free space of a small volume is refused with a
// message naming the file; nothing is left under the root and the file is untouched. On the
// same volume, with the margin left out of the measure, the same file opens.
TEST_F(WorkingFolderTest, AProjectThatWouldFillTheDiskIsRefusedAndLeavesNothing)
{
    {
        TestFolder folder(rootPath());
        ASSERT_TRUE(folder.create(folder.id, QString(), nullptr));
        writeFile(folder.workingFolderPath() + QStringLiteral("/a.txt"), "alpha");
        writeFile(folder.workingFolderPath() + QStringLiteral("/zeros.bin"),
                  QByteArray(24 << 20, '\0'));
        ASSERT_TRUE(folder.save(projectPath(), nullptr)) << folder.lastError().toStdString();
    }
    const QString root = temp.path() + QStringLiteral("/small");
    MountedTmpfs volume(root, "32m");
    if (!volume.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QByteArray before = TestFiles::sha256Of(projectPath());
    {
        TestFolder folder(root, true);
        EXPECT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::ExpandFailed);
        expectDiskFullMessage(folder.lastError(), QStringLiteral("Plan.quib"), root);
        EXPECT_FALSE(folder.isLocked());
        EXPECT_TRUE(folder.workingFolderPath().isEmpty());
    }
    EXPECT_TRUE(TestFiles::folderEntries(root).isEmpty());
    EXPECT_EQ(TestFiles::sha256Of(projectPath()), before);

    const auto previous = ExtractionSpaceGuard::setVolumeProbe([](const QString& folder) {
        const QStorageInfo storage(folder);
        // The whole volume is 2 GiB on this measure, so about 102 MiB of margin are kept from
        // 1 GiB more than the tmpfs really has free.
        return ExtractionSpaceGuard::Volume{quint64(storage.bytesAvailable()) + (quint64(1) << 30),
                                            quint64(2) << 30};
    });
    TestFolder folder(root);
    EXPECT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::Expanded)
        << folder.lastError().toStdString();
    EXPECT_EQ(QFileInfo(folder.workingFolderPath() + QStringLiteral("/zeros.bin")).size(),
              24 << 20);
    ExtractionSpaceGuard::setVolumeProbe(previous);
}

namespace {

// A ustar header for a regular file of the claimed size (at most 8 GiB - 1, eleven octal digits).
QByteArray tarHeader(const QByteArray& name, quint64 size)
{
    QByteArray header(512, '\0');
    const auto put = [&](int offset, const QByteArray& field) {
        header.replace(offset, field.size(), field);
    };
    put(0, name);
    put(100, "0000644");
    put(108, "0000000");
    put(116, "0000000");
    put(124, QByteArray::number(size, 8).rightJustified(11, '0'));
    put(136, "00000000000");
    put(148, "        ");
    header[156] = '0';
    put(257, QByteArray("ustar\0"
                        "00",
                        8));
    unsigned sum = 0;
    for (const char c : header)
        sum += static_cast<unsigned char>(c);
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    return header;
}

QByteArray gnuGzip(const QByteArray& data)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
    gzip.write(data);
    gzip.closeWriteChannel();
    if (!gzip.waitForFinished(30000) || gzip.exitCode() != 0)
        return QByteArray();
    return gzip.readAllStandardOutput();
}

} // namespace

// An entry that claims 8 GiB in a file of a few kilobytes is refused before a byte of it is
// written, with a message naming the file; the entry before it goes again.
TEST_F(WorkingFolderTest, EntriesClaimingMoreThanTheFileHoldsAreRefused)
{
    const QByteArray first = tarHeader("a.txt", 5) + QByteArray("alpha").leftJustified(512, '\0');
    const QByteArray lying = tarHeader("big.bin", (quint64(1) << 33) - 1) + QByteArray(8192, '\0');
    const QByteArray body = gnuGzip(first + lying);
    ASSERT_FALSE(body.isEmpty());
    TestFolder folder(rootPath());
    writeFile(projectPath(), magic + folder.id.toRfc4122() + body);
    EXPECT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::ExpandFailed);
    EXPECT_EQ(folder.lastError(),
              QStringLiteral("Plan.quib cannot be opened: its contents claim more data than the "
                             "file could hold. The file is damaged."));
    EXPECT_TRUE(TestFiles::folderEntries(rootPath()).isEmpty());
}

namespace {

// A project file of the test's own header around what GNU tar packs of a tree of files, each
// of the given size: sparse zeros on disk, so that hundreds of megabytes cost nothing to make.
bool packZerosProject(const QString& path, const QUuid& id,
                      const std::vector<std::pair<QString, qint64>>& files)
{
    QTemporaryDir tree;
    QStringList arguments{QStringLiteral("-czf"), QStringLiteral("-"), QStringLiteral("-C"),
                          tree.path()};
    for (const auto& file : files) {
        QFile zeros(tree.filePath(file.first));
        if (!zeros.open(QIODevice::WriteOnly) || !zeros.resize(file.second))
            return false;
        arguments << file.first;
    }
    QProcess tar;
    tar.start(QStringLiteral("tar"), arguments);
    if (!tar.waitForFinished(120000) || tar.exitCode() != 0)
        return false;
    QFile project(path);
    const QByteArray bytes = magic + id.toRfc4122() + tar.readAllStandardOutput();
    return project.open(QIODevice::WriteOnly) && project.write(bytes) == bytes.size();
}

// Takes room on a volume as another program would, until the object goes.
class Filler
{
public:
    explicit Filler(const QString& path) : m_path(path) {}
    ~Filler() { QFile::remove(m_path); }
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;

    // Holds exactly `bytes` (allocated, not sparse).
    bool hold(qint64 bytes)
    {
        QFile::remove(m_path);
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0)
            return false;
        const bool held = bytes == 0 || ::posix_fallocate(fd, 0, bytes) == 0;
        ::close(fd);
        return held;
    }
    // Takes every byte left, as far as whole pages go.
    void fillUp()
    {
        QFile file(m_path);
        if (!file.open(QIODevice::Append))
            return;
        const QByteArray page(4096, 'f');
        while (file.write(page) == page.size() && file.flush()) {
        }
    }

private:
    QString m_path;
};

} // namespace

// On a real 300 MB volume the margin is 64 MiB, not 1 GiB: a small project opens with 100 MB
// free, a 200 MB expansion is refused with 50 or 100 MB free and opens with the volume empty. A
// refused open leaves nothing and the volume as free as before; the file of 262 KB that holds
// 256 MiB of zeros is refused before a byte of it is written.
TEST_F(WorkingFolderTest, OnASmallRealVolumeTheMarginIsSmall)
{
    const QString mount = temp.path() + QStringLiteral("/volume");
    MountedTmpfs volume(mount, "300m");
    if (!volume.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString root = mount + QStringLiteral("/projects");
    ASSERT_TRUE(QDir().mkpath(root));
    const QUuid id = QUuid::createUuid();
    const qint64 mb = 1000 * 1000;
    const QString small = temp.path() + QStringLiteral("/Small.quib");
    const QString big = temp.path() + QStringLiteral("/Big.quib");
    const QString zeros = temp.path() + QStringLiteral("/Zeros.quib");
    ASSERT_TRUE(packZerosProject(small, id, {{QStringLiteral("a.bin"), mb}}));
    ASSERT_TRUE(packZerosProject(
        big, id, {{QStringLiteral("a.bin"), mb}, {QStringLiteral("big.bin"), 200 * mb}}));
    ASSERT_TRUE(packZerosProject(zeros, id, {{QStringLiteral("zeros.bin"), qint64(256) << 20}}));
    ASSERT_LT(QFileInfo(zeros).size(), 270000);

    struct Case
    {
        qint64 held;
        QString path;
        bool opens;
    };
    const Case cases[] = {
        {250 * mb, big, false}, {250 * mb, zeros, false}, {200 * mb, small, true},
        {200 * mb, big, false}, {0, big, true},
    };
    Filler filler(mount + QStringLiteral("/filler"));
    for (const Case& c : cases) {
        const std::string label = c.path.toStdString() + " " + std::to_string(c.held);
        ASSERT_TRUE(filler.hold(c.held)) << label;
        const QByteArray before = TestFiles::sha256Of(c.path);
        const quint64 freeBefore = ExtractionSpaceGuard::measure(root).available;
        TestFolder folder(root);
        const int expanded = folder.expand(c.path, nullptr);
        if (c.opens) {
            EXPECT_EQ(expanded, WorkingFolder::Expanded)
                << label << folder.lastError().toStdString();
            EXPECT_TRUE(QFileInfo(folder.workingFolderPath() + QStringLiteral("/a.bin")).isFile());
            continue; // the folder goes with the object
        }
        EXPECT_EQ(expanded, WorkingFolder::ExpandFailed) << label;
        expectDiskFullMessage(folder.lastError(), QFileInfo(c.path).fileName(), root);
        EXPECT_FALSE(folder.isLocked()) << label;
        EXPECT_TRUE(TestFiles::folderEntries(root).isEmpty()) << label;
        EXPECT_EQ(ExtractionSpaceGuard::measure(root).available, freeBefore) << label;
        EXPECT_EQ(TestFiles::sha256Of(c.path), before) << label;
    }
}

// Another program fills the volume after the measure: the write fails, the open stops with a
// message that names the file, and nothing of the project stays behind.
TEST_F(WorkingFolderTest, AVolumeFillingFromElsewhereStopsTheOpenCleanly)
{
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(packZerosProject(
        projectPath(), id, {{QStringLiteral("a.bin"), 4096}, {QStringLiteral("b.bin"), 8 << 20}}));
    const QString mount = temp.path() + QStringLiteral("/volume");
    MountedTmpfs volume(mount, "32m");
    if (!volume.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString root = mount + QStringLiteral("/projects");
    ASSERT_TRUE(QDir().mkpath(root));
    Filler filler(mount + QStringLiteral("/filler"));
    int measured = 0;
    const auto previous = ExtractionSpaceGuard::setVolumeProbe([&](const QString&) {
        // Room enough on the measure; gone by the time the entry is written.
        if (measured++ == 0)
            filler.fillUp();
        return ExtractionSpaceGuard::Volume{quint64(1) << 40, quint64(1) << 41};
    });
    TestFolder folder(root);
    EXPECT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::ExpandFailed);
    ExtractionSpaceGuard::setVolumeProbe(previous);
    EXPECT_GE(measured, 1);
    EXPECT_EQ(folder.lastError(),
              QStringLiteral("There is not enough free disk space to open Plan.quib. Free some "
                             "space on the disk that holds %1 and try again.")
                  .arg(root));
    EXPECT_FALSE(folder.isLocked());
    EXPECT_TRUE(TestFiles::folderEntries(root).isEmpty());
}

// A save onto a disk that fills up names the file, the disk and what to do, whether the write
// fails while the contents stream out or only when the last buffered bytes are flushed; the file
// saved before stays as it was and no half-written file is left beside it.
TEST_F(WorkingFolderTest, ASaveThatFillsTheDiskSaysSoAndKeepsTheFile)
{
    const QString mount = temp.path() + QStringLiteral("/volume");
    MountedTmpfs volume(mount, "1m");
    if (!volume.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString target = mount + QStringLiteral("/Plan.quib");
    struct Case
    {
        const char* name;
        int contentBytes; // random, so that gzip cannot make them smaller
        bool fillUp;      // no room left at all, also for the few bytes a buffer holds
    };
    const Case cases[] = {{"streamed past the room", 4 << 20, false},
                          {"flushed into no room", 2048, true}};
    for (const Case& c : cases) {
        QFile::remove(target);
        {
            TestFolder saved(rootPath());
            ASSERT_TRUE(saved.create(saved.id, QString(), nullptr));
            writeFile(saved.workingFolderPath() + QStringLiteral("/a.txt"), "alpha");
            ASSERT_TRUE(saved.save(target, nullptr)) << c.name;
        }
        const QByteArray before = readFile(target);
        Filler filler(mount + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.hold(0));
        if (c.fillUp)
            filler.fillUp();
        TestFolder folder(rootPath());
        ASSERT_TRUE(folder.create(folder.id, QString(), nullptr));
        QByteArray noise(c.contentBytes, Qt::Uninitialized);
        for (char& byte : noise)
            byte = char(std::rand());
        writeFile(folder.workingFolderPath() + QStringLiteral("/noise.bin"), noise);
        EXPECT_FALSE(folder.save(target, nullptr)) << c.name;
        EXPECT_EQ(folder.lastError(),
                  QStringLiteral("There is not enough free disk space to save Plan.quib. Free "
                                 "some space on the disk that holds %1 and try again.")
                      .arg(mount))
            << c.name;
        EXPECT_EQ(readFile(target), before) << c.name;
        EXPECT_EQ(QDir(mount).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{"Plan.quib", "filler"}))
            << c.name;
    }
}

// Working folders on a disk with no room left: the lock file cannot be written. A new folder
// and an existing one (a project opened again) both say so and name the disk; no folder is
// left behind, and no one is asked to break a lock that no other instance holds.
TEST_F(WorkingFolderTest, AFolderOnAFullDiskSaysTheDiskIsFull)
{
    const QString mount = temp.path() + QStringLiteral("/volume");
    MountedTmpfs volume(mount, "1m");
    if (!volume.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    const QString project = temp.path() + QStringLiteral("/Plan.quib");
    QString kept;
    {
        TestFolder saved(mount, true);
        ASSERT_TRUE(saved.create(saved.id, project, nullptr));
        writeFile(saved.workingFolderPath() + QStringLiteral("/a.txt"), "alpha");
        ASSERT_TRUE(saved.save(project, nullptr));
        kept = QFileInfo(saved.workingFolderPath()).fileName();
    }
    Filler filler(mount + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.hold(0));
    filler.fillUp();
    const QString full =
        QStringLiteral("There is not enough free disk space for the project's working folder. "
                       "Free some space on the disk that holds %1 and try again.")
            .arg(mount);

    TestFolder made(mount);
    made.times[kept] = QDateTime::currentDateTime(); // a dated leftover is not pruned
    EXPECT_FALSE(made.create(made.id, QString(), nullptr));
    EXPECT_EQ(made.lastError(), full);
    TestFolder opened(mount, true);
    EXPECT_EQ(opened.expand(project, nullptr), WorkingFolder::ExpandFailed);
    EXPECT_EQ(opened.lastError(), full);
    EXPECT_EQ(opened.breakAsked, 0);
    EXPECT_EQ(
        QDir(mount).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
        (QStringList{"filler", kept}));
}

// Sizes that lie and archives inside archives. A header claiming 1 KiB before 64 MiB more of
// data: only the 1 KiB claimed is written, the rest is no entry and goes nowhere. A project
// archive stored inside a project stays one file of its own size, never expanded.
TEST_F(WorkingFolderTest, LyingSizesStopAndNestedArchivesStayFiles)
{
    const QByteArray lying =
        tarHeader("small.bin", 1024) + QByteArray(1024, 'a') + QByteArray(64 << 20, 'x');
    TestFolder folder(rootPath());
    writeFile(projectPath(), magic + folder.id.toRfc4122() + gnuGzip(lying));
    ASSERT_EQ(folder.expand(projectPath(), nullptr), WorkingFolder::Expanded)
        << folder.lastError().toStdString();
    EXPECT_EQ(TestFiles::folderEntries(folder.workingFolderPath()),
              (QStringList{".lock", "small.bin"}));
    EXPECT_EQ(readFile(folder.workingFolderPath() + QStringLiteral("/small.bin")),
              QByteArray(1024, 'a'));

    const QString inner = temp.path() + QStringLiteral("/Inner.quib");
    ASSERT_TRUE(packZerosProject(inner, folder.id, {{QStringLiteral("zeros.bin"), 64 << 20}}));
    const QByteArray innerBytes = readFile(inner);
    const QByteArray outer = tarHeader("inner.quib", quint64(innerBytes.size())) + innerBytes +
                             QByteArray((512 - innerBytes.size() % 512) % 512, '\0') +
                             QByteArray(1024, '\0');
    TestFolder nesting(rootPath());
    writeFile(projectPath(), magic + nesting.id.toRfc4122() + gnuGzip(outer));
    ASSERT_EQ(nesting.expand(projectPath(), nullptr), WorkingFolder::Expanded)
        << nesting.lastError().toStdString();
    EXPECT_EQ(TestFiles::folderEntries(nesting.workingFolderPath()),
              (QStringList{".lock", "inner.quib"}));
    EXPECT_EQ(readFile(nesting.workingFolderPath() + QStringLiteral("/inner.quib")), innerBytes);
}
