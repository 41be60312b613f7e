// Save Project As New that fails (the chosen folder was removed before the file was written), in
// the program as main builds it: the open project stays the one the user edits, so a later Save
// writes the edits made before the failed attempt into its own file.
#include "program_road.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/app/archive_project.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

bool hasSpace(AppRun& run, std::uint32_t spaceId)
{
    return run.app->project() &&
           Archive::ConstObjectPtr<Space>::find(spaceId, run.app->project()->databaseId());
}

TEST(FailedSaveAsNewRoad, TheNextSaveKeepsTheEditsMadeBeforeTheFailedCopy)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Lobby.tsproj"));
    const QString gone = folder.filePath(QStringLiteral("stick/Lobby copy.tsproj"));
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const std::uint32_t first = road.createSpace();
    run.ui->savePath = path;
    ASSERT_TRUE(run.app->saveProject());
    const QString inUse = run.app->project()->workingFolderPath();

    const std::uint32_t second = road.createSpace();
    ASSERT_TRUE(hasSpace(run, second));
    const auto before = run.ui->messages.size();
    run.ui->savePath = gone;
    run.app->saveProjectAsNew();
    ASSERT_GT(run.ui->messages.size(), before) << "the failed copy said nothing";
    ASSERT_EQ(run.app->project()->projectFilePath(), path);
    EXPECT_EQ(run.app->project()->workingFolderPath(), inUse);
    EXPECT_TRUE(run.app->project()->isModified());
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(run.app->closeCurrentProject());

    ASSERT_TRUE(run.app->openRecentProject(path));
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    endWalkthrough(*run.app->engine());
    EXPECT_TRUE(hasSpace(run, first));
    EXPECT_TRUE(hasSpace(run, second)) << "the space made before the failed copy was not saved";
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
