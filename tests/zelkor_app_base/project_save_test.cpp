#include "app_test_fixture.h"

#include "archive/database.h"
#include "zelkor_core/app/archive_project.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <functional>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void touch(const QString& path, const QByteArray& data = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class ProjectSaveTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        launch();
        plan = file(QStringLiteral("Plan.quib"));
    }
    QStringList files() const
    {
        QStringList names = QDir(temp.path()).entryList(QDir::Files);
        names.sort();
        return names;
    }
    QString plan;
};

TEST_F(ProjectSaveTest, UntitledProjectAsksForAPathOnItsFirstSave)
{
    ASSERT_TRUE(app->newProject());
    const QString folder = app->currentProjectPath();
    EXPECT_FALSE(app->saveProject()); // the dialog was cancelled
    EXPECT_TRUE(app->project()->isModified());
    app->ui().choosePath(plan);
    QSignalSpy completed(app.get(), &ZelkorApp::saveOperationCompleted);
    QSignalSpy pathChanged(app.get(), &ZelkorApp::projectPathChanged);
    ASSERT_TRUE(app->saveProject());
    ASSERT_EQ(app->ui().saveRequests.size(), 2);
    const SaveRequest& request = app->ui().saveRequests[1];
    EXPECT_EQ(request.caption, QStringLiteral("Choose a location for the project"));
    EXPECT_EQ(request.typeName, QStringLiteral("Tessaro projects"));
    EXPECT_EQ(request.suffix, QStringLiteral("quib"));
    EXPECT_TRUE(request.proposedPath.isEmpty());
    EXPECT_EQ(request.flags, AppUserInterface::AskBeforeOverwrite);
    EXPECT_FALSE(app->project()->isModified());
    EXPECT_FALSE(ZelkorApp::action(ZelkorApp::SaveAction)->isEnabled());
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(pathChanged.count(), 1);
    EXPECT_EQ(app->currentProjectFilePath(), plan);
    EXPECT_TRUE(QFile::exists(plan));
    // The folder takes the name for its file once the project is closed.
    const QUuid uuid = app->project()->uuid();
    ASSERT_TRUE(app->closeCurrentProject());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(
        QFileInfo(app->root + QLatin1Char('/') + WorkingFolder::folderName(plan, uuid)).isDir());
}

TEST_F(ProjectSaveTest, SaveStampsTheCurrentVersion)
{
    ASSERT_TRUE(app->makeProjectFile(plan));
    ASSERT_TRUE(app->openRecentProject(plan));
    EXPECT_EQ(app->projectVersion(), SoftwareVersion(1, 9, 0, 0));
    QSignalSpy versionChanged(app.get(), &ZelkorApp::projectVersionChanged);
    app->setProjectModified(true);
    ASSERT_TRUE(app->saveProject());
    EXPECT_EQ(app->projectVersion(), SoftwareVersion::current());
    EXPECT_EQ(versionChanged.count(), 1);
    EXPECT_TRUE(app->calls.contains(QStringLiteral("prepareSave 0")));
}

TEST_F(ProjectSaveTest, FailedSaveReturnsFalseKeepsModifiedAndTheFile)
{
    ASSERT_TRUE(app->makeProjectFile(plan));
    const QByteArray before = contents(plan);
    ASSERT_TRUE(app->openRecentProject(plan));
    app->setProjectModified(true);
    app->failContents = true;
    EXPECT_FALSE(app->saveProject());
    EXPECT_TRUE(app->project()->isModified());
    EXPECT_TRUE(ZelkorApp::action(ZelkorApp::SaveAction)->isEnabled());
    EXPECT_EQ(contents(plan), before);
    EXPECT_EQ(files(), QStringList{"Plan.quib"});
    // Save in the save-changes question followed by the failed save keeps the project open.
    app->ui().answer(AppUserInterface::Save);
    EXPECT_FALSE(app->closeCurrentProject());
    EXPECT_TRUE(app->isProjectOpen());
    app->failContents = false;
    app->prepareSaveResult = false;
    EXPECT_FALSE(app->saveProject());
    EXPECT_TRUE(app->project()->isModified());
}

TEST_F(ProjectSaveTest, BackupsArePrunedToOneLessThanTheNumberKept)
{
    ASSERT_TRUE(app->makeProjectFile(plan));
    for (int day = 1; day <= 4; ++day)
        touch(file(QStringLiteral("Plan_bak_2020-01-0%1_10-00-00.quib").arg(day)));
    touch(file(QStringLiteral("Plan2_bak_2020-01-01_10-00-00.quib")));
    touch(file(QStringLiteral("Plan_bak_2020-13-01_10-00-00.quib")));
    touch(file(QStringLiteral("Plan_bak_2020-01-01_10-00-00.txt")));
    ASSERT_TRUE(app->openRecentProject(plan));
    app->keepBackups = 3;
    app->setProjectModified(true);
    const QByteArray before = contents(plan);
    ASSERT_TRUE(app->saveProject());
    const QStringList left = files();
    EXPECT_FALSE(left.contains(QStringLiteral("Plan_bak_2020-01-01_10-00-00.quib")));
    EXPECT_FALSE(left.contains(QStringLiteral("Plan_bak_2020-01-02_10-00-00.quib")));
    EXPECT_TRUE(left.contains(QStringLiteral("Plan_bak_2020-01-03_10-00-00.quib")));
    EXPECT_TRUE(left.contains(QStringLiteral("Plan_bak_2020-01-04_10-00-00.quib")));
    EXPECT_TRUE(left.contains(QStringLiteral("Plan2_bak_2020-01-01_10-00-00.quib")));
    EXPECT_TRUE(left.contains(QStringLiteral("Plan_bak_2020-13-01_10-00-00.quib")));
    EXPECT_TRUE(left.contains(QStringLiteral("Plan_bak_2020-01-01_10-00-00.txt")));
    // One new backup of the previous contents.
    QStringList fresh;
    for (const QString& name : left) {
        if (name.startsWith(QStringLiteral("Plan_bak_20")) && !name.startsWith("Plan_bak_2020"))
            fresh << name;
    }
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(contents(file(fresh.first())), before);
    EXPECT_TRUE(QFile::exists(plan));
}

TEST_F(ProjectSaveTest, KeepingNoBackupsRemovesEveryMatchingOneAndMakesNone)
{
    ASSERT_TRUE(app->makeProjectFile(plan));
    touch(file(QStringLiteral("Plan_bak_2020-01-01_10-00-00.quib")));
    touch(file(QStringLiteral("Plan_bak_x_2021-05-06_07-08-09.quib")));
    touch(file(QStringLiteral("Plan2_bak_2020-01-01_10-00-00.quib")));
    ASSERT_TRUE(app->openRecentProject(plan));
    app->setProjectModified(true);
    ASSERT_TRUE(app->saveProject());
    // A stamp anywhere after "_bak" counts; another base name never does.
    EXPECT_EQ(files(), (QStringList{"Plan.quib", "Plan2_bak_2020-01-01_10-00-00.quib"}));
}

TEST_F(ProjectSaveTest, TimestampedBackupName)
{
    const QDateTime time(QDate(2024, 3, 9), QTime(7, 5, 1));
    EXPECT_EQ(ZelkorApp::timestampedBackupPath(QStringLiteral("/p/Plan.v2.quib"), time),
              QStringLiteral("/p/Plan.v2_bak_2024-03-09_07-05-01.quib"));
}

TEST_F(ProjectSaveTest, SaveAsNewGivesANewUuidAndLeavesTheOldFile)
{
    ASSERT_TRUE(app->makeProjectFile(plan));
    const QByteArray before = contents(plan);
    ASSERT_TRUE(app->openRecentProject(plan));
    const QUuid oldUuid = app->project()->uuid();
    const int dbId = app->project()->databaseId();
    app->setProjectModified(true);
    const QString copy = file(QStringLiteral("Copy.quib"));
    app->ui().choosePath(copy);
    app->calls.clear();
    app->saveProjectAsNew();
    EXPECT_EQ(app->ui().saveRequests.last().proposedPath, plan);
    EXPECT_EQ(app->ui().saveRequests.last().flags, AppUserInterface::AskBeforeOverwrite);
    EXPECT_EQ(app->calls,
              (QStringList{"createProject 1", "aboutToSaveAsNew", "copyDatabaseTo", "prepareSave 1",
                           "aboutToReplaceProject", "projectReplaced", "savedAsNew 1",
                           "projectIdentityChanged folder uuid", "modifiedStateChanged 0"}));
    EXPECT_NE(app->project()->uuid(), oldUuid);
    EXPECT_EQ(app->project()->databaseId(), dbId);
    EXPECT_EQ(app->currentProjectFilePath(), copy);
    EXPECT_EQ(app->currentProjectPath(),
              app->root + QLatin1Char('/') +
                  WorkingFolder::folderName(copy, app->project()->uuid()));
    EXPECT_FALSE(app->project()->isModified());
    EXPECT_EQ(contents(plan), before);
    // The copy opens as a project of its own.
    const QUuid newUuid = app->project()->uuid();
    ASSERT_TRUE(app->closeCurrentProject());
    ASSERT_TRUE(app->openRecentProject(copy));
    EXPECT_EQ(app->project()->uuid(), newUuid);
}

TEST_F(ProjectSaveTest, ArchiveWritesACopyAndKeepsTheOpenProject)
{
    ASSERT_TRUE(app->makeProjectFile(plan));
    ASSERT_TRUE(app->openRecentProject(plan));
    const int dbId = app->project()->databaseId();
    const QString archive = file(QStringLiteral("Plan.archive.quib"));
    app->ui().choosePath(archive);
    app->calls.clear();
    app->archiveProject();
    const SaveRequest& request = app->ui().saveRequests.last();
    EXPECT_EQ(request.caption, QStringLiteral("Choose a location for the archive"));
    EXPECT_EQ(request.typeName, QStringLiteral("Project archives"));
    EXPECT_EQ(request.suffix, QStringLiteral("archive.quib"));
    EXPECT_EQ(request.proposedPath, QStringLiteral("Plan.archive.quib"));
    EXPECT_TRUE(app->calls.contains(QStringLiteral("archived 1")));
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_EQ(app->currentProjectFilePath(), plan);
    EXPECT_EQ(app->project()->databaseId(), dbId);
    EXPECT_EQ(Archive::Database::defaultId(), dbId);
    // Only the project's database is left.
    for (int id = 1; id < 16; ++id)
        EXPECT_EQ(Archive::Database::exists(id), id == dbId) << id;
    EXPECT_EQ(app->proposedArchiveName(archive), QStringLiteral("Plan.archive.quib"));
}

TEST_F(ProjectSaveTest, FailedWriteOverAnExistingFileKeepsThatFile)
{
    ASSERT_TRUE(app->makeProjectFile(plan));
    const QString target = file(QStringLiteral("Target.quib"));
    struct Case
    {
        const char* name;
        std::function<bool()> prepare;
        std::function<void()> write;
        QString reported;
    };
    const Case cases[] = {
        {"first save", [this] { return app->newProject(); }, [this] { app->saveProject(); },
         QString()},
        {"save as new", [this] { return app->openRecentProject(plan); },
         [this] { app->saveProjectAsNew(); }, QStringLiteral("savedAsNew 0")},
        {"archive", [this] { return app->openRecentProject(plan); },
         [this] { app->archiveProject(); }, QStringLiteral("archived 0")},
    };
    for (const Case& c : cases) {
        touch(target, "the user's file");
        app->failContents = false;
        ASSERT_TRUE(c.prepare()) << c.name;
        const QString openPath = app->currentProjectFilePath();
        app->setProjectModified(true);
        app->failContents = true;
        app->ui().choosePath(target);
        app->calls.clear();
        c.write();
        // Asked before overwriting, never told to remove the file before the write.
        EXPECT_EQ(app->ui().saveRequests.last().flags, AppUserInterface::AskBeforeOverwrite)
            << c.name;
        EXPECT_EQ(contents(target), QByteArray("the user's file")) << c.name;
        EXPECT_EQ(app->currentProjectFilePath(), openPath) << c.name;
        EXPECT_TRUE(app->project()->isModified()) << c.name;
        if (!c.reported.isEmpty())
            EXPECT_TRUE(app->calls.contains(c.reported)) << c.name;
        app->ui().answer(AppUserInterface::Discard);
        ASSERT_TRUE(app->closeCurrentProject()) << c.name;
    }
}

} // namespace
