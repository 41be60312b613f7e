// The project hooks of the application object against real project files: texts and constants,
// the open dialog, the database description, the new-project helper, default objects, the
// folders a save as new carries over, refused files, and the copy saved for a controller.
#include "app_run.h"
#include "refused_files.h"
#include "rewritten_project_file.h"

#include "appengine/recording_engine_service.h"
#include "appengine/tovik_app_engine.h"

#include "widgets/set_project_modified_event.h"
#include "widgets/util/helper/helper_page.h"

#include "project/data_file_header.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_save_options.h"

#include "model/gui_features.h"
#include "model/project_properties.h"
#include "model/project_provenance.h"
#include "model/simple_ethernet_api_settings.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/archive_project_initialiser.h"
#include "zelkor_core/last_message_handler.h"

#include "support/file_size_limit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <typeinfo>
#include <unistd.h>

namespace {

// A new project made through the helper and the base's flows, saved at the path.
bool saveNewProjectAt(const QString& path)
{
    AppRun run({});
    if (!run.waitForLaunch() || !run.app->newProject())
        return false;
    run.ui->savePath = path;
    return run.app->saveProject() && run.app->closeCurrentProject() && QFileInfo::exists(path);
}

bool hooksProjectActive(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProjectHooksTexts, EveryIdAndTheBaseForTheRest)
{
    AppRun run({});
    const QStringList texts = {
        "New Project...",
        "Open Project...",
        "Save Project",
        "Save Project as New...",
        "Archive Project",
        "Close Project",
        "Choose a project to open",
        "Tessaro projects",
        "New project",
        "Open project",
        "Failed to create the project",
        "Failed to open the project",
        "Cannot open the project",
        "The project %2 was saved in a newer version of Tessaro.",
        "There was an error detected while validating the project.",
        "An error occurred while opening the project.",
        "Closing previous project...",
        "Choose a disk location for this file",
        "Failed to save project",
        "There was an error when saving the project.",
        "Choose a location for the archive",
        "Project archives",
        "Project is modified",
        "The project is modified. Do you want to save changes?",
        "Revert project",
        "The project, %1, is already open. Do you want to lose any changes and revert to the "
        "saved version?",
        "The project %1 was last saved in an old software version (%2).",
        "Saving project data...",
        "About",
    };
    ASSERT_EQ(texts.size(), 29);
    for (int id = 0; id < texts.size(); ++id)
        EXPECT_EQ(run.app->text(id), texts[id]) << id;
    for (int id : {-1, 29, 30, 1000})
        EXPECT_EQ(run.app->text(id), QStringLiteral("???")) << id;
}

TEST(ProjectHooksOpenDialog, OffersTessaroProjectsFromTheLastChosenFile)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    run.ui->openPath = QStringLiteral("/nowhere/Chosen.tsproj");
    EXPECT_EQ(run.app->chooseProjectToOpen(), QStringLiteral("/nowhere/Chosen.tsproj"));
    ASSERT_EQ(run.ui->openRequests.size(), 1u);
    const auto& request = run.ui->openRequests.front();
    EXPECT_EQ(request.settingsKey, QStringLiteral("File/LastProject"));
    EXPECT_EQ(request.caption, QStringLiteral("Choose a project to open"));
    EXPECT_EQ(request.filter, QStringLiteral("Tessaro project (*.tsproj)"));
}

TEST(ProjectHooksDatabase, TheDescriptionNamesTheFileTheVersionAndTheWritingSoftware)
{
    AppRun run({});
    for (const bool existing : {true, false}) {
        const Archive::DatabaseOpenOptions options =
            run.app->databaseFileSpec(QStringLiteral("/work/folder"), existing);
        EXPECT_EQ(options.path, QStringLiteral("/work/folder/archive.quib"));
        EXPECT_EQ(options.version, 738);
        EXPECT_EQ(options.openExisting, existing);
        EXPECT_EQ(run.app->projectSoftwareVersion(options), SoftwareVersion(2, 0, 3, 0));
    }
}

class ForeignInitialiser : public ArchiveProjectInitialiser
{
};

TEST(ProjectHooksInitialiser, AnInitialiserOfAnotherClassIsRefused)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    EXPECT_THROW(run.app->applyInitialiser(1, ForeignInitialiser()), std::bad_cast);
}

// The helper runs modally; what the user types on Finish becomes the project.
TEST(ProjectHooksNewProject, FinishGivesAProjectWithTheTypedName)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    run.helperUser.answer = [](NewProjectHelper& helper) {
        QApplication::setActiveWindow(&helper);
        auto* page = static_cast<QWidget*>(helper.page(NewProjectHelper::ProfilePage));
        const QList<QLineEdit*> lines = page->findChildren<QLineEdit*>();
        ASSERT_FALSE(lines.isEmpty());
        QTest::mouseClick(lines.front(), Qt::LeftButton);
        QTest::keyClicks(lines.front(), QStringLiteral("Atrium"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    };
    ASSERT_TRUE(run.app->newProject());
    EXPECT_EQ(run.helperUser.helpersShown, 1);
    ASSERT_TRUE(hooksProjectActive(run));
    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::find(
        ProjectProperties::singletonId, run.app->project()->databaseId());
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->getUserName(), QStringLiteral("Atrium"));
}

TEST(ProjectHooksModified, TheProjectModifiedEventMarksTheOpenProjectModified)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    // Without a project the event changes nothing.
    QSignalSpy modified(run.app.get(), &ZelkorApp::projectModifiedChanged);
    postSetProjectModified();
    QCoreApplication::processEvents();
    EXPECT_EQ(modified.count(), 0);

    run.helperUser.answer = [](NewProjectHelper& helper) {
        QApplication::setActiveWindow(&helper);
        auto* page = static_cast<QWidget*>(helper.page(NewProjectHelper::ProfilePage));
        const QList<QLineEdit*> lines = page->findChildren<QLineEdit*>();
        ASSERT_FALSE(lines.isEmpty());
        QTest::keyClicks(lines.front(), QStringLiteral("Atrium"));
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    };
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(run.app->project());
    run.app->project()->setModified(false);
    modified.clear();
    postSetProjectModified();
    QCoreApplication::processEvents();
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified.front().front().toBool());
    EXPECT_TRUE(run.app->project()->isModified());
}

TEST(ProjectHooksNewProject, CancelCreatesNoProject)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    run.helperUser.answer = [](NewProjectHelper& helper) {
        QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
    };
    EXPECT_FALSE(run.app->newProject());
    EXPECT_EQ(run.helperUser.helpersShown, 1);
    EXPECT_FALSE(run.app->isProjectOpen());
    EXPECT_FALSE(run.app->engine()->hasActiveProject());
    EXPECT_TRUE(run.ui->messages.isEmpty());
}

// The four objects the application adds to the project layer's defaults.
struct DefaultObjects
{
    Archive::ConstObjectPtr<Archive::ObjectBase> features, library, cloud, ethernet;

    explicit DefaultObjects(int dbId)
        : features(Archive::findCurrentObject(0, 2, dbId)),
          library(Archive::findCurrentObject(37, 33, dbId)),
          cloud(Archive::findCurrentObject(37, 34, dbId)),
          ethernet(Archive::findCurrentObject(0, 19, dbId))
    {
    }
};

TEST(ProjectHooksDefaults, CreatedOnceAndKeptWhenPresent)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    const int dbId = run.app->project()->databaseId();
    const DefaultObjects first(dbId);
    ASSERT_TRUE(first.features && first.library && first.cloud && first.ethernet);
    EXPECT_NE(dynamic_cast<const GuiFeatures*>(first.features.get()), nullptr);
    const auto* ethernet = dynamic_cast<const SimpleEthernetApiSettings*>(first.ethernet.get());
    ASSERT_NE(ethernet, nullptr);
    EXPECT_EQ(ethernet->listenPort, 1025);
    EXPECT_EQ(ethernet->feedbackPort, 1025);
    EXPECT_FALSE(ethernet->enabled);
    EXPECT_FALSE(ethernet->feedbackEnabled);
    EXPECT_EQ(ethernet->feedbackAddress, 0u);

    // A changed object stays as it is.
    {
        Archive::EditTransaction transaction(dbId);
        auto editable = Archive::ObjectPtr<SimpleEthernetApiSettings>::edit(19, dbId);
        ASSERT_TRUE(editable);
        editable->listenPort = 2000;
        transaction.commit();
    }
    const DefaultObjects edited(dbId);
    {
        Archive::EditTransaction transaction(dbId);
        run.app->initialiseDatabase(dbId);
        transaction.commit();
    }
    const DefaultObjects second(dbId);
    EXPECT_EQ(second.features.get(), edited.features.get());
    EXPECT_EQ(second.library.get(), edited.library.get());
    EXPECT_EQ(second.cloud.get(), edited.cloud.get());
    EXPECT_EQ(second.ethernet.get(), edited.ethernet.get());
    EXPECT_EQ(dynamic_cast<const SimpleEthernetApiSettings*>(second.ethernet.get())->listenPort,
              2000);
}

TEST(ProjectHooksDefaults, AnOpenedProjectThatLacksThemGetsThem)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Bare.tsproj"));
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        const int dbId = run.app->project()->databaseId();
        {
            Archive::EditTransaction transaction(dbId);
            Archive::removeObject(37, Archive::findCurrentObject(37, 34, dbId), dbId);
            Archive::removeObject(0, Archive::findCurrentObject(0, 19, dbId), dbId);
            transaction.commit();
        }
        ASSERT_FALSE(Archive::findCurrentObject(0, 19, dbId));
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
    }
    AppRun again({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return hooksProjectActive(again); }));
    const DefaultObjects restored(again.app->project()->databaseId());
    EXPECT_TRUE(restored.cloud);
    ASSERT_TRUE(restored.ethernet);
    EXPECT_EQ(dynamic_cast<const SimpleEthernetApiSettings*>(restored.ethernet.get())->listenPort,
              1025);
}

// The three folders of the open project, each with one file of its own.
const char* const carriedFolders[] = {"resources", "framearrays", "custom_certificate"};

QString carriedFile(const QString& workingFolder, const char* folder)
{
    return workingFolder + QLatin1Char('/') + QLatin1String(folder) +
           QStringLiteral("/carried.bin");
}

class ProjectHooksSave : public ::testing::TestWithParam<int>
{
};

TEST_P(ProjectHooksSave, OnlySavingAsNewCarriesTheThreeFoldersOver)
{
    const int kind = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    const QString source = run.app->currentProjectPath();
    for (const char* name : carriedFolders) {
        ASSERT_TRUE(QDir().mkpath(source + QLatin1Char('/') + QLatin1String(name)));
        ASSERT_TRUE(writeBytes(carriedFile(source, name), QByteArray(name)));
    }

    // The new copy's document, over the open project's database as the base makes it.
    std::unique_ptr<ArchiveProject> copy = run.app->createProject(false);
    const QString target = folder.filePath(QStringLiteral("Copy.tsproj"));
    ASSERT_TRUE(copy->create(QUuid::createUuid(), target, nullptr));
    copy->setDatabaseId(run.app->project()->databaseId());
    const QString copyFolder = copy->workingFolderPath();
    ASSERT_NE(copyFolder, source);
    LastMessageHandler messages;
    EXPECT_TRUE(run.app->prepareSave(kind, target, *copy, messages))
        << messages.lastMessage().toStdString();
    for (const char* name : carriedFolders) {
        SCOPED_TRACE(name);
        if (kind == ZelkorApp::SaveKindSaveAsNew)
            EXPECT_EQ(readBytes(carriedFile(copyFolder, name)), QByteArray(name));
        else
            EXPECT_FALSE(QFileInfo::exists(carriedFile(copyFolder, name)));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectHooksSave,
                         ::testing::Values(int(ZelkorApp::SaveKindSave),
                                           int(ZelkorApp::SaveKindSaveAsNew)));

// A file the base must refuse: how to make it, and the texts of the message expected.
struct RefusedPath
{
    const char* name;
    const char* title;
    const char* text;
};

class ProjectHooksBadInput : public ::testing::TestWithParam<RefusedPath>
{
};

TEST_P(ProjectHooksBadInput, IsRefusedWithTheTitledMessageAndNothingChangesOnDisk)
{
    const RefusedPath& bad = GetParam();
    const QString kind = QString::fromLatin1(bad.name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Refused.tsproj"));
    SocketFile socket;
    if (kind == QLatin1String("Missing")) {
        // Nothing at the path.
    } else if (kind == QLatin1String("Folder")) {
        ASSERT_TRUE(QDir().mkpath(path));
    } else if (kind == QLatin1String("Unreadable")) {
        // A socket opens for no reader, whoever runs the test.
        ASSERT_TRUE(socket.bindTo(path));
    } else if (kind == QLatin1String("Corrupt")) {
        ASSERT_TRUE(saveNewProjectAt(path));
        QByteArray bytes = readBytes(path);
        ASSERT_GT(bytes.size(), 200);
        for (int i = 100; i < bytes.size(); i += 7)
            bytes[i] = char(bytes[i] ^ 0x5a);
        ASSERT_TRUE(writeBytes(path, bytes));
    } else {
        // A project whose database was written by a newer data version: the copy is written
        // aside and then takes the place of the working folder's database.
        rewriteProjectDatabase(path, [](int dbId, const QString& database) {
            QTemporaryDir scratch;
            ASSERT_TRUE(scratch.isValid());
            const QString newer = scratch.filePath(QStringLiteral("archive.quib"));
            Archive::Database::saveCopy(newer, 739, 0, 0, nullptr, dbId);
            ASSERT_TRUE(QDir(database).removeRecursively());
            ASSERT_TRUE(QDir().mkpath(database));
            for (const QString& name :
                 QDir(newer).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
                ASSERT_TRUE(QFile::copy(newer + QLatin1Char('/') + name,
                                        database + QLatin1Char('/') + name));
        });
        ASSERT_FALSE(HasFatalFailure());
    }
    const QStringList before = folderState(folder.path());

    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgressHandler progress;
    EXPECT_FALSE(run.app->openProject(path, nullptr, progress));
    EXPECT_FALSE(run.app->isProjectOpen());
    EXPECT_FALSE(run.app->engine()->hasActiveProject());
    ASSERT_EQ(run.ui->messages.size(), 1);
    const RecordedMessage& message = run.ui->messages.front();
    EXPECT_EQ(message.title, QString::fromLatin1(bad.title));
    EXPECT_TRUE(message.text.startsWith(QString::fromLatin1(bad.text).replace("%1", path)))
        << message.text.toStdString();
    EXPECT_EQ(folderState(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProjectHooksBadInput,
    ::testing::Values(RefusedPath{"Missing", "Open project", "Failed to open the project"},
                      RefusedPath{"Folder", "Open project", "Failed to open the project"},
                      RefusedPath{"Unreadable", "Open project", "Failed to open the project"},
                      RefusedPath{"Corrupt", "Open project", "Failed to open the project"},
                      RefusedPath{"Newer", "Cannot open the project",
                                  "The project %1 was saved in a newer version of Tessaro."}),
    [](const ::testing::TestParamInfo<RefusedPath>& info) { return std::string(info.param.name); });

TEST(ProjectHooksControllerCopy, AProjectNeverSavedProposesNoName)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    EXPECT_FALSE(run.app->saveProjectForController());
    ASSERT_EQ(run.ui->saveRequests.size(), 1u);
    EXPECT_EQ(run.ui->saveRequests.front().proposedPath, QString());
    EXPECT_TRUE(run.ui->messages.isEmpty());
}

class ControllerCopyRun
{
public:
    ControllerCopyRun()
    {
        projectPath = folder.filePath(QStringLiteral("Office.tsproj"));
        target = folder.filePath(QStringLiteral("Office.upload.tsproj"));
        made = saveNewProjectAt(projectPath);
        if (made)
            run = std::make_unique<AppRun>(QStringList{projectPath});
    }
    bool ready() const
    {
        return made && AppRun::waitUntil([this] { return hooksProjectActive(*run); });
    }

    QTemporaryDir folder;
    QString projectPath;
    QString target;
    bool made = false;
    std::unique_ptr<AppRun> run;
};

TEST(ProjectHooksControllerCopy, ReplacesTheOldFileWholeWithTheHeaderValuesInOrder)
{
    ControllerCopyRun copy;
    ASSERT_TRUE(copy.ready());
    TovikApp& app = *copy.run->app;
    ASSERT_TRUE(writeBytes(copy.target, QByteArrayLiteral("old copy")));
    copy.run->ui->savePath = copy.target;
    ASSERT_TRUE(app.saveProjectForController());
    const auto& request = copy.run->ui->saveRequests.front();
    EXPECT_EQ(request.proposedPath, QStringLiteral("Office.upload.tsproj"));
    // Asked before replacing, never removed before the copy is complete.
    EXPECT_EQ(request.flags, int(AppUserInterface::AskBeforeOverwrite));
    EXPECT_TRUE(copy.run->ui->messages.isEmpty());

    const int dbId = app.project()->databaseId();
    const auto provenance =
        Archive::ConstObjectPtr<ProjectProvenance>::find(ProjectProvenance::singletonId, dbId);
    ASSERT_TRUE(provenance);
    QFile file(copy.target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DataFileHeader header;
    QString error;
    ASSERT_GT(readDataFileHeader(header, file, error), 0) << error.toStdString();
    EXPECT_EQ(header.uuid, Archive::Database::uuid(dbId));
    EXPECT_EQ(header.fileFlag, 4);
    EXPECT_EQ(header.saveRevision, std::int32_t(provenance->lastKey()));
    EXPECT_EQ(header.productKind, 2);
    EXPECT_EQ(header.editionCode, 1);
    EXPECT_GT(file.size(), 100);

    // The same fields as bytes, in their order after "Quib" and the header version: the
    // UUID (16 bytes), the flag, the save revision (big-endian), the product kind, the edition.
    const QByteArray bytes = readBytes(copy.target);
    ASSERT_GT(bytes.size(), 29);
    EXPECT_EQ(bytes.mid(6, 16), Archive::Database::uuid(dbId).toRfc4122());
    EXPECT_EQ(int(quint8(bytes[22])), 4);
    const quint32 key = provenance->lastKey();
    const QByteArray revision =
        QByteArray(1, char(key >> 24)) + char(key >> 16) + char(key >> 8) + char(key);
    EXPECT_EQ(bytes.mid(23, 4), revision);
    EXPECT_EQ(int(quint8(bytes[27])), 2);
    EXPECT_EQ(int(quint8(bytes[28])), 1);
}

TEST(ProjectHooksControllerCopy, ATargetThatCannotBeOpenedShowsTheFileError)
{
    ControllerCopyRun copy;
    ASSERT_TRUE(copy.ready());
    // A folder where the file should go.
    ASSERT_TRUE(QDir().mkpath(copy.target));
    const QStringList before = folderState(copy.folder.path());
    copy.run->ui->savePath = copy.target;
    EXPECT_FALSE(copy.run->app->saveProjectForController());
    ASSERT_EQ(copy.run->ui->messages.size(), 1);
    const RecordedMessage& message = copy.run->ui->messages.front();
    EXPECT_EQ(message.icon, AppUserInterface::Critical);
    QSaveFile probe(copy.target);
    EXPECT_FALSE(probe.open(QIODevice::WriteOnly));
    EXPECT_EQ(message.text, probe.errorString());
    EXPECT_FALSE(message.text.isEmpty());
    EXPECT_EQ(folderState(copy.folder.path()), before);
}

TEST(ProjectHooksControllerCopy, AFailedWriteKeepsTheOldFileAndShowsWhy)
{
    ControllerCopyRun copy;
    ASSERT_TRUE(copy.ready());
    const QByteArray old = QByteArrayLiteral("old copy");
    ASSERT_TRUE(writeBytes(copy.target, old));
    const QStringList before = folderState(copy.folder.path());
    copy.run->ui->savePath = copy.target;
    bool saved = true;
    {
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.isSet());
        saved = copy.run->app->saveProjectForController();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(copy.target), old);
    EXPECT_EQ(folderState(copy.folder.path()), before);
    ASSERT_EQ(copy.run->ui->messages.size(), 1);
    EXPECT_EQ(copy.run->ui->messages.front().icon, AppUserInterface::Critical);
    EXPECT_FALSE(copy.run->ui->messages.front().text.isEmpty());
}

// An edit of the open project.
void renameAuthor(int dbId, const QString& author)
{
    Archive::EditTransaction transaction(dbId);
    auto properties =
        Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, dbId);
    ASSERT_TRUE(properties);
    properties->setAuthor(author);
    transaction.commit();
}

std::uint32_t provenanceKey(int dbId)
{
    const auto provenance =
        Archive::ConstObjectPtr<ProjectProvenance>::find(ProjectProvenance::singletonId, dbId);
    return provenance ? provenance->lastKey() : 0;
}

// The copy's check stamps the open project, but edits made afterwards still count: the next
// save of the project records a new revision of its own.
TEST(ProjectHooksControllerCopy, EditsAfterTheCopyStillGiveTheNextSaveANewRevision)
{
    ControllerCopyRun copy;
    ASSERT_TRUE(copy.ready());
    TovikApp& app = *copy.run->app;
    const int dbId = app.project()->databaseId();
    renameAuthor(dbId, QStringLiteral("Before the copy"));
    app.setProjectModified(true);
    copy.run->ui->savePath = copy.target;
    ASSERT_TRUE(app.saveProjectForController());
    const std::uint32_t copied = provenanceKey(dbId);

    renameAuthor(dbId, QStringLiteral("After the copy"));
    app.setProjectModified(true);
    auto* document = dynamic_cast<PendaxTessaroProject*>(app.project());
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isModified());
    ASSERT_TRUE(app.saveProject());
    EXPECT_GT(provenanceKey(dbId), copied);
}

// The check before the copy stamps a modified project with a new revision; the header names
// the revision the copy holds.
TEST(ProjectHooksControllerCopy, TheHeaderOfAModifiedProjectNamesTheRevisionItHolds)
{
    ControllerCopyRun copy;
    ASSERT_TRUE(copy.ready());
    TovikApp& app = *copy.run->app;
    const int dbId = app.project()->databaseId();
    const std::uint32_t opened = provenanceKey(dbId);
    renameAuthor(dbId, QStringLiteral("Changed"));
    app.setProjectModified(true);
    copy.run->ui->savePath = copy.target;
    ASSERT_TRUE(app.saveProjectForController());
    const std::uint32_t written = provenanceKey(dbId);
    EXPECT_EQ(written, opened + 1);

    QFile file(copy.target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DataFileHeader header;
    QString error;
    ASSERT_GT(readDataFileHeader(header, file, error), 0) << error.toStdString();
    EXPECT_EQ(header.saveRevision, std::int32_t(written));
}

// After a save as new the engine's services are told the new copy's folder, and a project
// closed is announced with an empty path.
TEST(ProjectHooksSaveAsNew, TheServicesLearnTheNewFolderAndAClosedProjectAnEmptyPath)
{
    constexpr int controllerPropertyModel = 37;
    const EngineServiceFactories::Factory previous =
        EngineServiceFactories::get(controllerPropertyModel);
    EngineCallLog log;
    registerRecorders(log, {controllerPropertyModel});
    {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        const QString before = run.app->currentProjectPath();
        log.clear();
        run.ui->savePath = folder.filePath(QStringLiteral("Copy.tsproj"));
        run.app->saveProjectAsNew();
        const QString after = run.app->currentProjectPath();
        ASSERT_FALSE(after.isEmpty());
        EXPECT_NE(after, before);
        EXPECT_EQ(std::count(log.begin(), log.end(), "37:setProjectFolder:" + after.toStdString()),
                  1);
        EXPECT_EQ(TovikApp::currentProjectName(), QStringLiteral("Copy"));

        QStringList announced;
        QObject::connect(run.app.get(), &ZelkorApp::projectPathChanged,
                         [&](const QString& path) { announced << path; });
        ASSERT_TRUE(run.app->closeCurrentProject());
        EXPECT_EQ(announced, QStringList{QString()});
    }
    EngineServiceFactories::set(controllerPropertyModel, previous);
}

// A new project has no file yet: its name is "unnamed".
TEST(ProjectHooksNewProject, ANewProjectIsUnnamed)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    EXPECT_EQ(TovikApp::currentProjectName(), QStringLiteral("unnamed"));
}

// A project saved as new is a project of its own: its file carries the copy's UUID, not the
// original's.
TEST(ProjectHooksSaveAsNew, TheCopysFileCarriesItsOwnUuid)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString original = folder.filePath(QStringLiteral("Original.tsproj"));
    const QString copied = folder.filePath(QStringLiteral("Copied.tsproj"));
    QUuid originalUuid;
    QUuid copyUuid;
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        run.ui->savePath = original;
        ASSERT_TRUE(run.app->saveProject());
        originalUuid = Archive::Database::uuid(run.app->project()->databaseId());
        run.ui->savePath = copied;
        run.app->saveProjectAsNew();
        ASSERT_EQ(run.app->currentProjectFilePath(), copied);
        copyUuid = run.app->project()->uuid();
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    ASSERT_NE(copyUuid, originalUuid);
    AppRun again({copied});
    ASSERT_TRUE(AppRun::waitUntil([&] { return hooksProjectActive(again); }));
    EXPECT_EQ(Archive::Database::uuid(again.app->project()->databaseId()), copyUuid);
}

// The copy's check stamps the open project with the name of its own file, never with the name
// of the working folder or of the copy.
TEST(ProjectHooksControllerCopy, TheProjectKeepsTheNameOfItsOwnFile)
{
    ControllerCopyRun copy;
    ASSERT_TRUE(copy.ready());
    TovikApp& app = *copy.run->app;
    const int dbId = app.project()->databaseId();
    renameAuthor(dbId, QStringLiteral("Changed"));
    app.setProjectModified(true);
    copy.run->ui->savePath = copy.target;
    ASSERT_TRUE(app.saveProjectForController());
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId, dbId);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->getFileName(), QStringLiteral("Office.tsproj"));
}

} // namespace
