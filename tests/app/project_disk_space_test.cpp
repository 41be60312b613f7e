// A project file that would fill the disk: made by the application, given 24 MiB of zeros in
// its resources with GNU tar, and opened with the projects folder on a 32 MiB tmpfs (root only).
// The open is refused with a message that names the file, nothing stays under the projects
// folder and the user's file is untouched.
#include "app_run.h"

#include "project/data_file_header.h"

#include "support/mounted_tmpfs.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool runTar(const QStringList& arguments, const QByteArray& input, QByteArray* output)
{
    QProcess tar;
    tar.start(QStringLiteral("tar"), arguments);
    tar.write(input);
    tar.closeWriteChannel();
    if (!tar.waitForFinished(60000) || tar.exitCode() != 0)
        return false;
    if (output)
        *output = tar.readAllStandardOutput();
    return true;
}

// Adds resources/zeros.bin of the size to the project file, keeping its header.
bool addZeros(const QString& projectPath, int size)
{
    QFile file(projectPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    DataFileHeader header;
    QString error;
    const int offset = readDataFileHeader(header, file, error);
    if (offset <= 0 || !file.seek(0))
        return false;
    const QByteArray head = file.read(offset);
    const QByteArray body = file.readAll();
    file.close();
    QTemporaryDir tree;
    if (!runTar({QStringLiteral("-xzf"), QStringLiteral("-"), QStringLiteral("-C"), tree.path()},
                body, nullptr))
        return false;
    QDir().mkpath(tree.filePath(QStringLiteral("resources")));
    QFile zeros(tree.filePath(QStringLiteral("resources/zeros.bin")));
    if (!zeros.open(QIODevice::WriteOnly) || zeros.write(QByteArray(size, '\0')) != size)
        return false;
    zeros.close();
    QStringList arguments{QStringLiteral("-czf"), QStringLiteral("-"), QStringLiteral("-C"),
                          tree.path()};
    arguments += TestFiles::folderEntries(tree.path());
    QByteArray packed;
    if (!runTar(arguments, QByteArray(), &packed))
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(head + packed) == head.size() + packed.size();
}

TEST(ProjectDiskSpace, AProjectLargerThanTheFreeSpaceIsRefusedAndLeavesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Big.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    ASSERT_TRUE(addZeros(path, 24 << 20));
    const QByteArray before = TestFiles::sha256Of(path);

    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const QString root = QStandardPaths::writableLocation(QStandardPaths::DataLocation) +
                         QStringLiteral("/projects");
    MountedTmpfs small(root, "32m");
    if (!small.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    ProgressHandler progress;
    EXPECT_FALSE(run.app->openProject(path, nullptr, progress));
    EXPECT_EQ(run.app->project(), nullptr);
    ASSERT_FALSE(run.ui->messages.isEmpty());
    // The size it needs depends on the volume's own bookkeeping; the words around it do not.
    const QString message = run.ui->messages.back().informativeText;
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("There is not enough free disk space to open Big.tsproj: it needs ")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(
        QStringLiteral(" MiB more. Free some space on the disk that holds %1 and try again.")
            .arg(root)))
        << message.toStdString();
    EXPECT_TRUE(TestFiles::folderEntries(root).isEmpty());
    EXPECT_EQ(TestFiles::sha256Of(path), before);
}

} // namespace
