// A second instance of the program and a project that the first has open, in the program as main
// builds it: a new project saved under a path is in use for any other instance that opens that
// file, as an opened one is, and once closed it opens again in the folder that took its name.
#include "program_road.h"

#include "zelkor_core/app/archive_project.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

TEST(ProjectLockRoad, ANewProjectSavedUnderAPathIsInUseForASecondInstanceUntilClosed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Lobby.tsproj"));
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    run.ui->savePath = path;
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(QFileInfo::exists(path));

    ArchiveProject* project = run.app->project();
    ASSERT_NE(project, nullptr);
    const QString inUse = project->workingFolderPath();
    const QString named = QDir(project->workingFoldersRoot())
                              .filePath(WorkingFolder::folderName(path, project->uuid()));
    // What another instance opening the file does first: it takes the lock of the folder named
    // for the file and its project, and asks to break it when that fails.
    ASSERT_TRUE(QFileInfo(named).isDir()) << "no folder for the file is held";
    QLockFile second(named + QStringLiteral("/.lock"));
    second.setStaleLockTime(0);
    EXPECT_FALSE(second.tryLock(0)) << "the file is free for another instance";

    ASSERT_TRUE(run.app->closeCurrentProject());
    EXPECT_FALSE(QFileInfo::exists(inUse));
    const auto asked = run.ui->messages.size();
    ASSERT_TRUE(openRecentShown(run, path));
    ASSERT_NE(run.app->project(), nullptr);
    EXPECT_EQ(run.app->project()->workingFolderPath(), named);
    EXPECT_EQ(run.ui->messages.size(), asked) << "opening the closed project asked something";
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
