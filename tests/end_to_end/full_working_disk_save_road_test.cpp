// Save while the disk that holds the working folders is full (the home disk, where the program
// keeps the open project's data), in the program as main builds it: the message says there is
// not enough free disk space and which disk to free, the project stays modified and its file as
// it was, and once room is made the next Save writes every edit.
#include "program_road.h"

#include "support/mounted_tmpfs.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/app/archive_project.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/fsuid.h>

namespace {

using namespace EndToEnd;

// A new project whose working folders lie on a small disk of their own, saved at path with one
// space; then a second space is made and the disk filled up.
class FullWorkingDiskSaveRoad : public ::testing::Test
{
protected:
    void saveAndFillTheDisk()
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(run.waitForLaunch());
        root = QStandardPaths::writableLocation(QStandardPaths::DataLocation) +
               QStringLiteral("/projects");
        // Room for the 64 MiB the program keeps free when it opens a project.
        volume = std::make_unique<MountedTmpfs>(root, "160m");
        if (!volume->mounted())
            GTEST_SKIP() << "mounting a tmpfs needs root";
        ASSERT_TRUE(openNewProject(run));
        ProgramRoad road(run);
        road.createSpace();
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
        file.close();

        second = road.createSpace();
        filler = root + QStringLiteral("/filler");
        fillVolume(filler);
        before = run.ui->messages.size();
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Foyer.tsproj"));
    AppRun run{{}, AppRun::EditsMarkModified};
    QString root;
    std::unique_ptr<MountedTmpfs> volume;
    QByteArray saved;
    std::uint32_t second = 0;
    QString filler;
    std::size_t before = 0;
};

TEST_F(FullWorkingDiskSaveRoad, SaveSaysTheDiskIsFullAndSavesOnceThereIsRoom)
{
    saveAndFillTheDisk();
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_FALSE(run.app->saveProject());
    ASSERT_EQ(run.ui->messages.size(), before + 1);
    EXPECT_EQ(run.ui->messages.back().text,
              QStringLiteral("There was an error when saving the project."));
    EXPECT_EQ(run.ui->messages.back().informativeText,
              QStringLiteral("There is not enough free disk space to save the project. Free some "
                             "space on the disk that holds %1 and try again.")
                  .arg(root));
    EXPECT_TRUE(run.app->project()->isModified());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    file.close();

    ASSERT_TRUE(QFile::remove(filler));
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(run.app->closeCurrentProject());
    ASSERT_TRUE(openRecentShown(run, path));
    EXPECT_TRUE(Archive::ConstObjectPtr<Space>::find(second, run.app->project()->databaseId()))
        << "the space made before the failed save was not saved";
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

// A nearly full disk whose save fails for another reason (the working folders belong to another
// user, as after one run of the program as root) is not told as a full disk: freeing space would
// not help. The database's own report is shown.
TEST_F(FullWorkingDiskSaveRoad, ANearlyFullDiskThatRefusesWritesIsNotCalledFull)
{
    saveAndFillTheDisk();
    if (HasFatalFailure() || IsSkipped())
        return;
    // Files are reached as a user who owns none of them, on this thread only.
    ::setfsuid(65534);
    const bool savedAsAnother = run.app->saveProject();
    ASSERT_EQ(::setfsuid(0), 65534) << "the test could not act as another user";
    EXPECT_FALSE(savedAsAnother);
    ASSERT_EQ(run.ui->messages.size(), before + 1);
    EXPECT_TRUE(
        run.ui->messages.back().informativeText.startsWith(QStringLiteral("Archive error 7 ")))
        << run.ui->messages.back().informativeText.toStdString();
    EXPECT_TRUE(run.app->project()->isModified());

    ASSERT_TRUE(QFile::remove(filler));
    ASSERT_TRUE(run.app->saveProject());
    EXPECT_TRUE(Archive::ConstObjectPtr<Space>::find(second, run.app->project()->databaseId()));
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

// Save Project As New onto another disk while the disk of the working folders is full: the copy
// gets a working folder of its own first, so the message names that disk. The open project stays
// as it was, and the copy saves once there is room.
TEST_F(FullWorkingDiskSaveRoad, SaveAsNewSaysTheWorkingDiskIsFull)
{
    const QString copyPath = folder.filePath(QStringLiteral("Foyer copy.tsproj"));
    saveAndFillTheDisk();
    if (HasFatalFailure() || IsSkipped())
        return;
    run.ui->savePath = copyPath;
    run.app->saveProjectAsNew();
    ASSERT_EQ(run.ui->messages.size(), before + 1);
    EXPECT_EQ(run.ui->messages.back().informativeText,
              QStringLiteral("There is not enough free disk space for the project's working "
                             "folder. Free some space on the disk that holds %1 and try again.")
                  .arg(root));
    EXPECT_EQ(run.app->project()->projectFilePath(), path);
    EXPECT_TRUE(run.app->project()->isModified());
    EXPECT_FALSE(QFileInfo::exists(copyPath));

    ASSERT_TRUE(QFile::remove(filler));
    run.ui->savePath = copyPath;
    run.app->saveProjectAsNew();
    ASSERT_EQ(run.app->project()->projectFilePath(), copyPath);
    EXPECT_TRUE(Archive::ConstObjectPtr<Space>::find(second, run.app->project()->databaseId()));
    EXPECT_FALSE(run.app->project()->isModified());
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
