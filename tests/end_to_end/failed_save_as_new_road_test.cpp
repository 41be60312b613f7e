// Save Project As New that fails (the chosen folder was removed before the file was written), in
// the program as main builds it: the open project stays the one the user edits, so a later Save
// writes the edits made before the failed attempt into its own file, also when the disk of the
// working folders filled up meanwhile so that the database could not be written back at once.
#include "program_road.h"

#include "model/background_element.h"
#include "model/layout.h"
#include "model/space.h"
#include "project/pendax_project_resource_manager.h"

#include "commands/create_background_element_command.h"
#include "commands/tovik_undo_manager.h"

#include "support/mounted_tmpfs.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/app/archive_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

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
    const QStringList folders = workingFolders();
    run.ui->savePath = gone;
    run.app->saveProjectAsNew();
    ASSERT_GT(run.ui->messages.size(), before) << "the failed copy said nothing";
    EXPECT_EQ(workingFolders(), folders) << "the failed copy left its folder behind";
    ASSERT_EQ(run.app->project()->projectFilePath(), path);
    EXPECT_EQ(run.app->project()->workingFolderPath(), inUse);
    EXPECT_TRUE(run.app->project()->isModified());
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(run.app->closeCurrentProject());

    ASSERT_TRUE(openRecentShown(run, path));
    EXPECT_TRUE(hasSpace(run, first));
    EXPECT_TRUE(hasSpace(run, second)) << "the space made before the failed copy was not saved";
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

// A picture chosen as the plan's background after the last save, when Save Project As New
// fails: the copy took the picture into its own folder first. The project keeps the picture all
// the same, and the next Save writes it into the project's file, so that the file shows it where
// the picture's own file is not found (on another computer).
TEST(FailedSaveAsNewRoad, APictureAddedBeforeTheFailedCopyIsSavedWithTheProject)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Lobby.tsproj"));
    const QString gone = folder.filePath(QStringLiteral("stick/Lobby copy.tsproj"));
    const QString picture = folder.filePath(QStringLiteral("floor plan.png"));
    QImage image(32, 24, QImage::Format_ARGB32);
    image.fill(QColor(20, 120, 200));
    ASSERT_TRUE(image.save(picture, "PNG"));
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    road.createSpace();
    run.ui->savePath = path;
    ASSERT_TRUE(run.app->saveProject());

    BackgroundElement background;
    background.setImageName(picture);
    auto command = std::make_unique<CreateBackgroundElementCommand>(background,
                                                                    getArrayIdForType<Layout>(), 0);
    CreateBackgroundElementCommand* created = command.get();
    ASSERT_TRUE(road.undo().push(command));
    const std::uint32_t element = created->elementId();
    run.ui->savePath = gone;
    run.app->saveProjectAsNew();
    ASSERT_EQ(run.app->project()->projectFilePath(), path);
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(run.app->closeCurrentProject());

    ASSERT_TRUE(QFile::remove(picture));
    ASSERT_TRUE(openRecentShown(run, path));
    const int dbId = run.app->project()->databaseId();
    const auto stored = Archive::ConstObjectPtr<BackgroundElement>::find(element, dbId);
    ASSERT_TRUE(stored);
    const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId, dbId);
    ASSERT_TRUE(resources);
    EXPECT_EQ(QImage(resources->path(stored->getImageId())).size(), image.size())
        << "the project's file lost the picture";
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

// The working folders on a small disk of their own that fills up while the failure of the copy
// is shown: the database cannot go back to the open project's folder then. Once room is made,
// Save writes the whole project, the edits before the failed copy included.
TEST(FailedSaveAsNewRoad, ADiskFullWhenTheCopyFailsStillLetsTheNextSaveKeepTheEdits)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Lobby.tsproj"));
    const QString gone = folder.filePath(QStringLiteral("stick/Lobby copy.tsproj"));
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    const QString root = QStandardPaths::writableLocation(QStandardPaths::DataLocation) +
                         QStringLiteral("/projects");
    // Room for the 64 MiB the program keeps free when it opens a project.
    MountedTmpfs volume(root, "160m");
    if (!volume.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const std::uint32_t first = road.createSpace();
    run.ui->savePath = path;
    ASSERT_TRUE(run.app->saveProject());
    const QString inUse = run.app->project()->workingFolderPath();
    ASSERT_TRUE(inUse.startsWith(root));

    const std::uint32_t second = road.createSpace();
    const auto before = run.ui->messages.size();
    const QString filler = root + QStringLiteral("/filler");
    const QStringList folders = workingFolders();
    run.ui->onMessage = [&filler] { fillVolume(filler); };
    run.ui->savePath = gone;
    run.app->saveProjectAsNew();
    run.ui->onMessage = nullptr;
    ASSERT_GT(run.ui->messages.size(), before) << "the failed copy said nothing";
    EXPECT_EQ(workingFolders(), folders) << "the failed copy left its folder behind";
    ASSERT_TRUE(QFileInfo(filler).size() > 0);
    ASSERT_EQ(run.app->project()->projectFilePath(), path);
    EXPECT_EQ(run.app->project()->workingFolderPath(), inUse);
    EXPECT_TRUE(run.app->project()->isModified());

    ASSERT_TRUE(QFile::remove(filler));
    ASSERT_TRUE(run.app->saveProject()) << run.ui->messages.back().informativeText.toStdString();
    ASSERT_TRUE(run.app->closeCurrentProject());
    ASSERT_TRUE(openRecentShown(run, path))
        << run.ui->messages.back().text.toStdString() << " "
        << run.ui->messages.back().informativeText.toStdString();
    EXPECT_TRUE(hasSpace(run, first));
    EXPECT_TRUE(hasSpace(run, second)) << "the space made before the failed copy was not saved";
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
