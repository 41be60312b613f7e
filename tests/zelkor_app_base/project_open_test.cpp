#include "app_test_fixture.h"

#include "archive/database.h"
#include "support/working_folder_packing.h"
#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/persistent_recent_files.h"
#include "zelkor_core/working_folder.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalSpy>
#include <QUuid>

namespace {

class ProjectOpenTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        launch();
        plan = file(QStringLiteral("Plan.quib"));
        ASSERT_TRUE(app->makeProjectFile(plan));
    }
    QStringList recent() const
    {
        QStringList list;
        for (const QString& path : app->recentFiles()->fileList())
            list << path;
        return list;
    }
    QString plan;
};

TEST_F(ProjectOpenTest, OpeningAFileCallsTheHooksInOrder)
{
    QSignalSpy modifiedChanged(app.get(), &ZelkorApp::projectModifiedChanged);
    ASSERT_TRUE(app->openRecentProject(plan));
    ASSERT_EQ(modifiedChanged.size(), 1);
    EXPECT_EQ(modifiedChanged[0][0].toBool(), false);
    EXPECT_EQ(app->calls,
              (QStringList{"createProject 1", "databaseFileSpec 1", "prepareDatabaseSpec 0",
                           "createDatabase", "projectSoftwareVersion", "initialiseDatabase",
                           "loadProject 5", "projectIdentityChanged folder uuid", "activateProject",
                           "transponderRegistrations", "currentDatabaseChanged 1",
                           "modifiedStateChanged 0"}));
    EXPECT_TRUE(app->ui().asked.isEmpty());
    EXPECT_FALSE(app->project()->isModified());
    EXPECT_EQ(app->projectVersion(), SoftwareVersion(1, 9, 0, 0));
    EXPECT_EQ(Archive::Database::defaultId(), app->project()->databaseId());
    EXPECT_EQ(recent(), QStringList{plan});
    EXPECT_FALSE(ZelkorApp::action(ZelkorApp::SaveAction)->isEnabled());
    EXPECT_TRUE(ZelkorApp::action(ZelkorApp::CloseAction)->isEnabled());
}

TEST_F(ProjectOpenTest, NewProjectCallsTheHooksInOrderAndStartsModified)
{
    ASSERT_TRUE(app->newProject());
    EXPECT_EQ(app->calls,
              (QStringList{"createProject 0", "databaseFileSpec 0", "prepareDatabaseSpec 1",
                           "createDatabase", "initialiseDatabase", "applyInitialiser",
                           "loadProject 5", "projectIdentityChanged folder uuid", "activateProject",
                           "transponderRegistrations", "currentDatabaseChanged 1",
                           "modifiedStateChanged 0", "modifiedStateChanged 1"}));
    EXPECT_TRUE(app->project()->isModified());
    EXPECT_TRUE(app->currentProjectFilePath().isEmpty());
    EXPECT_EQ(app->projectVersion(), SoftwareVersion::current());
    EXPECT_EQ(Archive::Database::uuid(app->project()->databaseId()), app->project()->uuid());
}

TEST_F(ProjectOpenTest, OpeningAnotherFileUnloadsThePreviousAfterTheLoad)
{
    const QString other = file(QStringLiteral("Other.quib"));
    ASSERT_TRUE(app->makeProjectFile(other));
    ASSERT_TRUE(app->openRecentProject(plan));
    app->calls.clear();
    ASSERT_TRUE(app->openRecentProject(other));
    const int load = app->calls.indexOf(QStringLiteral("loadProject 5"));
    const int deactivate = app->calls.indexOf(QStringLiteral("deactivateProject"));
    const int activate = app->calls.indexOf(QStringLiteral("activateProject"));
    EXPECT_LT(load, deactivate);
    EXPECT_LT(deactivate, activate);
    EXPECT_EQ(app->currentProjectFilePath(), other);
    EXPECT_EQ(recent(), (QStringList{other, plan}));
}

TEST_F(ProjectOpenTest, OtherFormatVersionOffersABackupAndIgnoreOpensModified)
{
    const QString old = file(QStringLiteral("Old.quib"));
    ASSERT_TRUE(app->makeProjectFile(old, 4));
    app->ui().answer(AppUserInterface::Ignore);
    ASSERT_TRUE(app->openRecentProject(old));
    ASSERT_EQ(app->ui().asked.size(), 1);
    const ShownBox& box = app->ui().asked.first();
    EXPECT_EQ(box.title, QStringLiteral("Save a backup"));
    EXPECT_EQ(box.text, QStringLiteral("The project %1 was last saved in an old software version "
                                       "(1.9.0).")
                            .arg(old));
    EXPECT_EQ(box.informativeText, QStringLiteral("Do you want to save a backup of the current "
                                                  "file before making any changes?"));
    EXPECT_EQ(box.buttons,
              (QList<AppUserInterface::Button>{AppUserInterface::Save, AppUserInterface::Ignore,
                                               AppUserInterface::Cancel}));
    EXPECT_TRUE(app->project()->isModified());
    EXPECT_TRUE(ZelkorApp::action(ZelkorApp::SaveAction)->isEnabled());
    EXPECT_TRUE(app->calls.contains(QStringLiteral("loadProject 4")));
}

TEST_F(ProjectOpenTest, BackupSaveCopiesTheFileUnderTheChosenName)
{
    const QString old = file(QStringLiteral("Old.quib"));
    ASSERT_TRUE(app->makeProjectFile(old, 4));
    const QString backup = file(QStringLiteral("Old.bck_1.9.0.quib"));
    QFile(backup).open(QIODevice::WriteOnly); // an older copy that the new one replaces
    app->ui().answer(AppUserInterface::Save);
    app->ui().choosePath(backup);
    ASSERT_TRUE(app->openRecentProject(old));
    ASSERT_EQ(app->ui().saveRequests.size(), 1);
    EXPECT_EQ(app->ui().saveRequests[0].proposedPath, QStringLiteral("Old.bck_1.9.0.quib"));
    EXPECT_EQ(app->ui().saveRequests[0].settingsKey, QStringLiteral("File/LastProject"));
    // Asks before overwriting but never deletes the existing file itself.
    EXPECT_EQ(app->ui().saveRequests[0].flags, AppUserInterface::AskBeforeOverwrite);
    QFile a(old), b(backup);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_TRUE(app->project()->isModified());
}

TEST_F(ProjectOpenTest, BackupAsksAgainAfterADeclinedOverwriteAndStopsAtCancel)
{
    const QString old = file(QStringLiteral("Old.quib"));
    ASSERT_TRUE(app->makeProjectFile(old, 4));
    const QString backup = file(QStringLiteral("Copy.quib"));
    app->ui().answer(AppUserInterface::Save);
    app->ui().choosePath(backup, AppUserInterface::OverwriteDeclined);
    app->ui().choosePath(backup);
    ASSERT_TRUE(app->openRecentProject(old));
    EXPECT_EQ(app->ui().saveRequests.size(), 2);
    EXPECT_TRUE(QFile::exists(backup));
    app->ui().answer(AppUserInterface::Discard);
    ASSERT_TRUE(app->closeCurrentProject());
    // A cancelled dialog makes no copy and still opens the project, marked modified.
    ASSERT_TRUE(QFile::remove(backup));
    app->ui().saveRequests.clear();
    app->ui().answer(AppUserInterface::Save);
    ASSERT_TRUE(app->openRecentProject(old));
    EXPECT_EQ(app->ui().saveRequests.size(), 1);
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_TRUE(app->project()->isModified());
}

TEST_F(ProjectOpenTest, BackupCancelKeepsThePreviousProject)
{
    const QString old = file(QStringLiteral("Old.quib"));
    ASSERT_TRUE(app->makeProjectFile(old, 4));
    ASSERT_TRUE(app->openRecentProject(plan));
    const int dbId = app->project()->databaseId();
    app->ui().answer(AppUserInterface::Cancel);
    EXPECT_FALSE(app->openRecentProject(old));
    EXPECT_EQ(app->currentProjectFilePath(), plan);
    EXPECT_EQ(app->project()->databaseId(), dbId);
    EXPECT_EQ(Archive::Database::defaultId(), dbId);
    EXPECT_TRUE(Archive::Database::exists(dbId));
    EXPECT_TRUE(recent().contains(old));
}

TEST_F(ProjectOpenTest, NewerVersionIsRefusedAndLeavesTheRecentFiles)
{
    const QString newer = file(QStringLiteral("Newer.quib"));
    ASSERT_TRUE(app->makeProjectFile(newer, 6));
    app->recentFiles()->add(newer);
    EXPECT_FALSE(app->openRecentProject(newer));
    ASSERT_EQ(app->ui().messages.size(), 1);
    const ShownBox& box = app->ui().messages.first();
    EXPECT_EQ(box.title, QStringLiteral("Cannot open the project"));
    EXPECT_EQ(box.text,
              QStringLiteral("The project %1 was saved in a newer version of Tessaro.").arg(newer));
    EXPECT_EQ(box.informativeText,
              QStringLiteral("You must use version 1.9.0 or later to open it."));
    EXPECT_FALSE(recent().contains(newer));
    EXPECT_FALSE(app->isProjectOpen());
    EXPECT_EQ(Archive::Database::defaultId(), -1);
}

TEST_F(ProjectOpenTest, DatabaseOpenErrorIsOfferedToTheSubclassAndLeavesTheRecentFiles)
{
    app->databaseFileName = QStringLiteral("missing.bin");
    for (const bool handled : {false, true}) {
        app->handleOpenErrors = handled;
        app->recentFiles()->add(plan);
        app->ui().messages.clear();
        app->calls.clear();
        EXPECT_FALSE(app->openRecentProject(plan)) << handled;
        EXPECT_TRUE(app->calls.contains(QStringLiteral("handleOpenError 5"))) << handled;
        EXPECT_FALSE(app->calls.contains(QStringLiteral("initialiseDatabase"))) << handled;
        EXPECT_FALSE(recent().contains(plan)) << handled;
        EXPECT_FALSE(app->isProjectOpen()) << handled;
        EXPECT_EQ(Archive::Database::defaultId(), -1) << handled;
        if (handled) {
            EXPECT_TRUE(app->ui().messages.isEmpty());
            continue;
        }
        ASSERT_EQ(app->ui().messages.size(), 1);
        EXPECT_EQ(app->ui().messages[0].title, QStringLiteral("Open project"));
        EXPECT_EQ(app->ui().messages[0].text,
                  QStringLiteral("Failed to open the project: ") + plan);
        EXPECT_TRUE(app->ui().messages[0].informativeText.startsWith(Archive::errorText(5) +
                                                                     QLatin1Char('\n')));
    }
}

TEST_F(ProjectOpenTest, ASecondRequestWhileOneRunsDoesNothing)
{
    int nested = -1;
    app->duringLoad = [this, &nested] {
        nested = int(app->newProject()) + int(app->chooseAndOpenProject()) +
                 int(app->openRecentProject(plan));
    };
    app->ui().openPaths.push_back(plan);
    ASSERT_TRUE(app->openRecentProject(plan));
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(app->calls.count(QStringLiteral("createProject 1")), 1);
    EXPECT_TRUE(app->ui().openRequests.isEmpty());
}

TEST_F(ProjectOpenTest, RecentFileOfTheOpenProjectAsksToRevert)
{
    ASSERT_TRUE(app->openRecentProject(plan));
    const int dbId = app->project()->databaseId();
    app->ui().answer(AppUserInterface::Cancel);
    EXPECT_FALSE(app->openRecentProject(plan));
    ASSERT_EQ(app->ui().asked.size(), 1);
    EXPECT_EQ(app->ui().asked[0].title, QStringLiteral("Revert project"));
    EXPECT_EQ(
        app->ui().asked[0].buttons,
        (QList<AppUserInterface::Button>{AppUserInterface::LoseChanges, AppUserInterface::Cancel}));
    EXPECT_EQ(app->project()->databaseId(), dbId);
    app->ui().answer(AppUserInterface::LoseChanges);
    EXPECT_TRUE(app->openRecentProject(plan));
    EXPECT_EQ(app->currentProjectFilePath(), plan);
}

// Reverting to the saved version when that file cannot open, from the recent files and the
// Open dialog: the failure is told and the open project stays as it was, its database, its
// folder and its edits, with nothing of the refused file left among the working folders.
TEST_F(ProjectOpenTest, RevertingToAFileThatCannotOpenKeepsTheOpenProject)
{
    struct Case
    {
        const char* name;
        std::function<void()> spoil;
        bool fromDialog;
        // After the revert (or save) question: the answers to what the open asks.
        QList<AppUserInterface::Button> answers;
        // The message told; none when title is empty. Null texts are not compared.
        QString title, text, reported;
    };
    const QString failed = QStringLiteral("Failed to open the project");
    const QString damaged = QStringLiteral("Plan.quib cannot be opened: its contents are damaged.");
    const auto cut = [this] {
        QFile file(plan);
        ASSERT_TRUE(file.resize(file.size() / 2));
    };
    // The saved file with its database stream changed, the header as it was (20 bytes).
    const auto database = [this](std::function<bool(const QString&)> change) {
        return [this, change] {
            ASSERT_TRUE(changeProjectContents(plan, 20, [change](const QString& folder) {
                return change(folder + QStringLiteral("/db.bin"));
            }));
        };
    };
    const auto streamVersion = [database](quint16 version) {
        return database([version](const QString& db) { return setStreamVersion(db, version); });
    };
    const auto truncated = database([](const QString& db) {
        QFile file(db);
        return file.resize(file.size() / 2);
    });
    const Case cases[] = {
        {"removed",
         [this] { QFile::remove(plan); },
         false,
         {},
         "Open project",
         failed,
         "File doesn't exist"},
        {"cut short", cut, false, {}, "Open project", failed, damaged},
        {"cut short, from the dialog", cut, true, {}, "Open project", failed, damaged},
        {"newer data version",
         streamVersion(6),
         false,
         {},
         "Cannot open the project",
         QStringLiteral("The project %1 was saved in a newer version of Tessaro.").arg(plan),
         "You must use version 1.9.0 or later to open it."},
        {"newer data version, from the dialog",
         streamVersion(6),
         true,
         {},
         "Cannot open the project",
         QStringLiteral("The project %1 was saved in a newer version of Tessaro.").arg(plan),
         "You must use version 1.9.0 or later to open it."},
        {"database damaged", truncated, false, {}, "Open project", failed + ": " + plan, {}},
        {"older data version, backup cancelled",
         streamVersion(4),
         false,
         {AppUserInterface::Cancel},
         {},
         {},
         {}},
        {"refused by the load", [this] { app->loadResult = 1; }, false, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        QFile::remove(plan);
        ASSERT_TRUE(app->makeProjectFile(plan)) << c.name;
        ASSERT_TRUE(app->openRecentProject(plan)) << c.name;
        app->setProjectModified(true);
        const int dbId = app->project()->databaseId();
        const QString folder = app->currentProjectPath();
        const QStringList folders = QDir(app->root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        c.spoil();
        const auto shown = app->ui().messages.size();
        // The Open dialog asks to save the changes first; the recent files ask to revert.
        app->ui().answer(c.fromDialog ? AppUserInterface::Discard : AppUserInterface::LoseChanges);
        for (AppUserInterface::Button answer : c.answers)
            app->ui().answer(answer);
        if (c.fromDialog) {
            app->ui().openPaths.push_back(plan);
            EXPECT_FALSE(app->chooseAndOpenProject()) << c.name;
        } else {
            EXPECT_FALSE(app->openRecentProject(plan)) << c.name;
        }
        app->loadResult = 0;
        ASSERT_TRUE(app->isProjectOpen()) << c.name;
        EXPECT_EQ(app->project()->databaseId(), dbId) << c.name;
        EXPECT_EQ(Archive::Database::defaultId(), dbId) << c.name;
        EXPECT_EQ(app->currentProjectPath(), folder) << c.name;
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/db.bin"))) << c.name;
        EXPECT_TRUE(app->project()->isModified()) << c.name;
        EXPECT_TRUE(ZelkorApp::action(ZelkorApp::SaveAction)->isEnabled()) << c.name;
        EXPECT_TRUE(ZelkorApp::action(ZelkorApp::CloseAction)->isEnabled()) << c.name;
        EXPECT_TRUE(recent().contains(plan)) << c.name;
        EXPECT_EQ(QDir(app->root).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders) << c.name;
        ASSERT_EQ(app->ui().messages.size(), shown + (c.title.isEmpty() ? 0 : 1)) << c.name;
        if (!c.title.isEmpty()) {
            EXPECT_EQ(app->ui().messages.back().title, c.title) << c.name;
            EXPECT_EQ(app->ui().messages.back().text, c.text) << c.name;
            if (!c.reported.isNull())
                EXPECT_EQ(app->ui().messages.back().informativeText, c.reported) << c.name;
        }
        app->setProjectModified(false);
        ASSERT_TRUE(app->closeCurrentProject()) << c.name;
    }
}

// A successful revert: the saved version replaces the open project in a folder of its own,
// which takes the file's folder name; meanwhile that name is held, so that another instance
// finds the file in use, and nothing else is left among the working folders.
TEST_F(ProjectOpenTest, RevertingReplacesTheWorkingFolderWithTheSavedVersion)
{
    ASSERT_TRUE(app->openRecentProject(plan));
    const QString named = app->currentProjectPath();
    app->setProjectModified(true);
    app->ui().answer(AppUserInterface::LoseChanges);
    ASSERT_TRUE(app->openRecentProject(plan));
    EXPECT_FALSE(app->project()->isModified());
    EXPECT_TRUE(app->ui().asked.size() == 1) << "the revert asked to save the changes too";
    QLockFile other(named + QStringLiteral("/.lock"));
    other.setStaleLockTime(0);
    EXPECT_FALSE(other.tryLock(0)) << "the file is free for another instance";
    ASSERT_TRUE(app->closeCurrentProject());
    EXPECT_EQ(QDir(app->root).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(named).fileName()});
    EXPECT_TRUE(QFileInfo::exists(named + QStringLiteral("/db.bin")));
    // The next opening finds the folder under the file's name.
    ASSERT_TRUE(app->openRecentProject(plan));
    EXPECT_EQ(app->currentProjectPath(), named);
}

// Going back to the saved version again and again: while the replaced project closes, its
// file stays in use for another instance; the last version takes the file's folder name.
TEST_F(ProjectOpenTest, TheFileStaysInUseWhileARevertClosesTheReplacedProject)
{
    ASSERT_TRUE(app->openRecentProject(plan));
    const QString named = app->currentProjectPath();
    // Another instance opening the file makes that folder when it is missing, and takes its
    // lock when no one holds it.
    const auto inUse = [&named] {
        QLockFile other(named + QStringLiteral("/.lock"));
        other.setStaleLockTime(0);
        return QFileInfo(named).isDir() && !other.tryLock(0);
    };
    int reverts = 0;
    app->duringDeactivate = [&inUse, &reverts] {
        EXPECT_TRUE(inUse()) << "revert " << reverts << ": the file is free for another instance";
    };
    for (reverts = 1; reverts <= 3; ++reverts) {
        app->setProjectModified(true);
        app->ui().answer(AppUserInterface::LoseChanges);
        ASSERT_TRUE(app->openRecentProject(plan)) << reverts;
        EXPECT_TRUE(inUse()) << "after revert " << reverts;
    }
    app->duringDeactivate = nullptr;
    ASSERT_TRUE(app->closeCurrentProject());
    EXPECT_EQ(QDir(app->root).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(named).fileName()});
    EXPECT_TRUE(QFileInfo::exists(named + QStringLiteral("/db.bin")));
}

TEST_F(ProjectOpenTest, OpenDialogOnTheOpenProjectReopensWithoutAsking)
{
    ASSERT_TRUE(app->openRecentProject(plan));
    app->ui().openPaths.push_back(plan);
    ASSERT_TRUE(app->chooseAndOpenProject());
    EXPECT_TRUE(app->ui().asked.isEmpty());
    EXPECT_EQ(app->ui().openRequests,
              QStringList{"Choose a project to open|Tessaro projects (*.quib)|File/LastProject"});
    EXPECT_EQ(app->currentProjectFilePath(), plan);
}

TEST_F(ProjectOpenTest, QuitWithModifiedProjectAndCancelKeepsRunning)
{
    ASSERT_TRUE(app->newProject());
    app->ui().answer(AppUserInterface::Cancel);
    app->quit();
    EXPECT_TRUE(app->isProjectOpen());
    ASSERT_EQ(app->ui().asked.size(), 1);
    EXPECT_EQ(app->ui().asked[0].text,
              QStringLiteral("The project is modified. Do you want to save changes?"));
    app->ui().answer(AppUserInterface::Discard);
    app->calls.clear();
    EXPECT_TRUE(app->closeCurrentProject());
    EXPECT_EQ(app->calls, (QStringList{"deactivateProject", "projectIdentityChanged none null",
                                       "modifiedStateChanged 0", "currentDatabaseChanged -1"}));
    EXPECT_FALSE(app->isProjectOpen());
    EXPECT_FALSE(ZelkorApp::action(ZelkorApp::CloseAction)->isEnabled());
}

TEST_F(ProjectOpenTest, LoadFailureDropsTheFileFromRecentAndReleasesTheDatabase)
{
    app->recentFiles()->add(plan);
    app->loadResult = 1;
    EXPECT_FALSE(app->openRecentProject(plan));
    EXPECT_FALSE(recent().contains(plan));
    EXPECT_EQ(Archive::Database::defaultId(), -1);
    EXPECT_FALSE(app->isProjectOpen());
}

TEST_F(ProjectOpenTest, ActivationFailureLeavesNoProject)
{
    ASSERT_TRUE(app->newProject());
    app->ui().answer(AppUserInterface::Discard);
    app->activationThrows = true;
    app->calls.clear();
    EXPECT_FALSE(app->openRecentProject(plan));
    EXPECT_FALSE(app->isProjectOpen());
    // The previous project went after the load; the failed one leaves no identity behind.
    const int activate = app->calls.indexOf(QStringLiteral("activateProject"));
    ASSERT_GE(activate, 0);
    EXPECT_EQ(app->calls.mid(activate),
              (QStringList{"activateProject", "projectIdentityChanged none null",
                           "currentDatabaseChanged -1", "modifiedStateChanged 0"}));
    ASSERT_FALSE(app->ui().messages.isEmpty());
    EXPECT_EQ(app->ui().messages.last().title, QStringLiteral("Error"));
    EXPECT_EQ(app->ui().messages.last().text,
              QStringLiteral("An error occurred while opening the project."));
    EXPECT_FALSE(ZelkorApp::action(ZelkorApp::CloseAction)->isEnabled());
    EXPECT_EQ(Archive::Database::defaultId(), -1);
}

// Going back to the saved version when its activation fails: the failure is told, no project is
// open, the file stays in the recent list and no second folder is left, so it opens again.
TEST_F(ProjectOpenTest, ARevertWhoseActivationFailsIsToldAndTheFileOpensAgain)
{
    ASSERT_TRUE(app->openRecentProject(plan));
    const QString named = app->currentProjectPath();
    app->setProjectModified(true);
    app->ui().answer(AppUserInterface::LoseChanges);
    app->activationThrows = true;
    EXPECT_FALSE(app->openRecentProject(plan));
    EXPECT_FALSE(app->isProjectOpen());
    ASSERT_FALSE(app->ui().messages.isEmpty());
    EXPECT_EQ(app->ui().messages.last().title, QStringLiteral("Error"));
    EXPECT_EQ(app->ui().messages.last().text,
              QStringLiteral("An error occurred while opening the project."));
    EXPECT_TRUE(recent().contains(plan));
    EXPECT_FALSE(ZelkorApp::action(ZelkorApp::CloseAction)->isEnabled());
    EXPECT_FALSE(ZelkorApp::action(ZelkorApp::SaveAction)->isEnabled());
    EXPECT_EQ(QDir(app->root).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(named).fileName()});
    app->activationThrows = false;
    ASSERT_TRUE(app->openRecentProject(plan));
    EXPECT_EQ(app->currentProjectPath(), named);
    EXPECT_FALSE(app->project()->isModified());
}

TEST_F(ProjectOpenTest, FolderLockedByAnotherInstanceFailsSilently)
{
    ASSERT_TRUE(app->openRecentProject(plan));
    const QString folder = app->currentProjectPath();
    ASSERT_TRUE(app->closeCurrentProject());
    ASSERT_TRUE(QFileInfo(folder).isDir()); // kept for the next opening
    QLockFile other(folder + QStringLiteral("/.lock"));
    ASSERT_TRUE(other.tryLock(0));
    app->calls.clear();
    EXPECT_FALSE(app->openRecentProject(plan));
    EXPECT_TRUE(app->ui().messages.isEmpty());
    EXPECT_TRUE(app->ui().asked.isEmpty());
    EXPECT_EQ(app->calls, QStringList{"createProject 1"});
    EXPECT_TRUE(recent().contains(plan));
    other.unlock();
    EXPECT_TRUE(app->openRecentProject(plan));
    EXPECT_EQ(app->currentProjectPath(), folder);
}

TEST_F(ProjectOpenTest, UnreadableFileIsReportedAndStaysInTheRecentFiles)
{
    const QString broken = file(QStringLiteral("Broken.quib"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a project");
    f.close();
    app->recentFiles()->add(broken);
    EXPECT_FALSE(app->openRecentProject(broken));
    ASSERT_EQ(app->ui().messages.size(), 1);
    EXPECT_EQ(app->ui().messages[0].title, QStringLiteral("Open project"));
    EXPECT_EQ(app->ui().messages[0].text, QStringLiteral("Failed to open the project"));
    EXPECT_EQ(app->ui().messages[0].informativeText, QStringLiteral("Not a test project"));
    EXPECT_TRUE(recent().contains(broken));
}

// A project file whose archive holds an entry pointing out of the working folder: the user is
// told which entry was refused and why, and nothing of the archive stays on disk.
TEST_F(ProjectOpenTest, RefusedArchiveEntryIsNamedAndNothingIsLeftBehind)
{
    const QString hostile = file(QStringLiteral("Hostile.quib"));
    const QUuid uuid = QUuid::createUuid();
    {
        QFile f(hostile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("TSTP");
        f.write(uuid.toRfc4122());
        FileArchive archive;
        ASSERT_TRUE(archive.openWriter(&f, FileArchive::GzipTar));
        ASSERT_TRUE(archive.addData("first", QStringLiteral("first.txt")));
        ASSERT_TRUE(archive.addData("nested", QStringLiteral("sub/nested.txt")));
        ASSERT_TRUE(archive.addData("bad", QStringLiteral("../../outside.txt")));
        ASSERT_TRUE(archive.close());
    }
    EXPECT_FALSE(app->openRecentProject(hostile));
    ASSERT_EQ(app->ui().messages.size(), 1);
    EXPECT_EQ(app->ui().messages[0].text, QStringLiteral("Failed to open the project"));
    EXPECT_EQ(app->ui().messages[0].informativeText,
              QStringLiteral("Refused archive entry '../../outside.txt': it points outside the "
                             "target folder"));
    EXPECT_FALSE(app->isProjectOpen());
    // No file of the archive anywhere under the temporary folder, and none beside it.
    const QString folder = app->root + QLatin1Char('/') + WorkingFolder::folderName(hostile, uuid);
    QStringList left;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("outside.txt"))));
    EXPECT_FALSE(QFileInfo::exists(app->root + QStringLiteral("/../outside.txt")));
}

} // namespace
