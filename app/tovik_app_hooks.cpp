// The project hooks of the application object: texts, the project document and its database,
// default objects, new-project choices, the upgrade of older projects, activation on the
// engine and the checks before a save.
#include "app/tovik_app.h"

#include "app/tovik_fixup_services.h"

#include "helpers/announcement_helper.h"
#include "helpers/help_center_helper.h"
#include "helpers/new_project_helper.h"
#include "helpers/update_software_helper.h"

#include "appengine/help_center.h"
#include "appengine/helper_hooks.h"
#include "appengine/scene_editor_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "fixture_library/fixture_library.h"

#include "programming/presets/display_names.h"

#include "project/application_version_record.h"
#include "project/fixture_library_access.h"
#include "project/flavour_definition.h"
#include "project/new_project_choices.h"
#include "project/new_project_defaults.h"
#include "project/new_project_operations.h"
#include "project/pendax_project_resource_manager.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_file_names.h"
#include "project/project_fixups.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"
#include "project/save_colour_source.h"
#include "project/tovik_project_initialiser.h"

#include "model/object_display_names.h"

#include "model/project_properties.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include "zelkor_core/io/file_system.h"
#include "zelkor_core/message_handler.h"
#include "zelkor_core/software_version.h"

#include "widgets/tovik_gui.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

#include <climits>
#include <typeinfo>

namespace {

// Autosave off: both delays at their largest.
constexpr int autosaveOff = INT_MAX;

QString projectDatabasePath(const QString& folder)
{
    return folder + QLatin1Char('/') + QString(projectDatabaseFolderName);
}

// A write of the project's data that found no room on the disk of its working folder is told
// as that, with the disk to free; other failures keep the database's own report.
QString saveErrorText(const Archive::archive_exception& error, const QString& workingFolder)
{
    const QString disk = QFileInfo(workingFolder).path();
    if (error.code == int(Archive::ErrorCode::FileSaveError) && error.outOfSpace)
        return TovikApp::tr("There is not enough free disk space to save the project. Free some "
                            "space on the disk that holds %1 and try again.")
            .arg(QDir::toNativeSeparators(disk));
    return QString::fromLatin1(error.what());
}

// Runs the helper for the application's engine, queued like every helper opened from an action,
// so that it runs once the menu or card that triggered it is done; the engine is looked up when
// it runs.
template <class Helper> HelperHooks::HelperFunction queuedHelperRun(TovikApp* app)
{
    return [app] {
        QMetaObject::invokeMethod(
            app,
            [app] {
                if (TovikAppEngine* engine = app->engine())
                    Helper::run(*engine);
            },
            Qt::QueuedConnection);
    };
}

} // namespace

QString TovikApp::text(int textId) const
{
    const QString name = applicationName();
    switch (textId) {
    case NewProjectActionText:
        return tr("New Project...");
    case OpenProjectActionText:
        return tr("Open Project...");
    case SaveProjectText:
        return tr("Save Project");
    case SaveProjectAsNewText:
        return tr("Save Project as New...");
    case CloseProjectText:
        return tr("Close Project");
    case ChooseProjectText:
        return tr("Choose a project to open");
    case ProjectTypeText:
        return name + QStringLiteral(" projects");
    case NewProjectText:
        return tr("New project");
    case OpenProjectText:
        return tr("Open project");
    case CreateFailedText:
        return tr("Failed to create the project");
    case OpenFailedText:
        return tr("Failed to open the project");
    case CannotOpenText:
        return tr("Cannot open the project");
    case NewerVersionText:
        return tr("The project %2 was saved in a newer version of %1.")
            .replace(QStringLiteral("%1"), name);
    case ValidationErrorText:
        return tr("There was an error detected while validating the project.");
    case ActivationErrorText:
        return tr("An error occurred while opening the project.");
    case ClosingPreviousText:
        return tr("Closing previous project...");
    case ChooseLocationText:
        return tr("Choose a disk location for this file");
    case SaveFailedText:
        return tr("Failed to save project");
    case SaveErrorText:
        return tr("There was an error when saving the project.");
    case ProjectModifiedTitleText:
        return tr("Project is modified");
    case ProjectModifiedText:
        return tr("The project is modified. Do you want to save changes?");
    case RevertTitleText:
        return tr("Revert project");
    case RevertText:
        return tr("The project, %1, is already open. Do you want to lose any changes and revert "
                  "to the saved version?");
    case OldVersionText:
        return tr("The project %1 was last saved in an old software version (%2).");
    default:
        return ZelkorApp::text(textId);
    }
}

QString TovikApp::projectFileSuffix() const
{
    return QStringLiteral("tsproj");
}

std::unique_ptr<ArchiveProjectInitialiser> TovikApp::createProjectInitialiser()
{
    // The user's choices come from the new-project helper; cancelling it creates no project.
    if (!m_engine)
        return nullptr;
    NewProjectHelper helper(*m_engine, nullptr);
    if (helper.exec() != QDialog::Accepted)
        return nullptr;
    return helper.createProjectInitialiser();
}

std::unique_ptr<ArchiveProject> TovikApp::createProject(bool existingFile)
{
    auto project = std::make_unique<PendaxTessaroProject>(*m_flavour, existingFile);
    project->setUserInterface(&userInterface());
    project->setDeveloperMode(isDeveloperMode());
    return project;
}

Archive::DatabaseOpenOptions TovikApp::databaseFileSpec(const QString& workingFolder,
                                                        bool existingFile)
{
    Archive::DatabaseOpenOptions options;
    options.path = projectDatabasePath(workingFolder);
    options.version = projectArchiveVersion;
    options.openExisting = existingFile;
    storeApplicationVersionRecord(options);
    return options;
}

int TovikApp::createDatabase()
{
    return Archive::Database::create(makePendaxKindRecord(autosaveOff, autosaveOff),
                                     projectKindTable().data(), -1);
}

SoftwareVersion TovikApp::projectSoftwareVersion(const Archive::DatabaseOpenOptions& options)
{
    ApplicationVersionRecord record;
    QByteArray header = options.header;
    QDataStream in(&header, QIODevice::ReadOnly);
    readApplicationVersionRecord(in, record);
    if (in.status() != QDataStream::Ok)
        return SoftwareVersion();
    return SoftwareVersion::fromByteArray(record.applicationVersion);
}

quint16 TovikApp::currentFormatVersion() const
{
    return projectArchiveVersion;
}

int TovikApp::backupsToKeep() const
{
    return 0;
}

QString TovikApp::suggestedSaveAsPath() const
{
    const QString path = ZelkorApp::suggestedSaveAsPath();
    if (!path.isEmpty() || !isProjectOpen())
        return path;
    const auto properties = Archive::ConstObjectPtr<ProjectProperties>::find(
        ProjectProperties::singletonId, project()->databaseId());
    QString name = properties ? properties->getUserName().trimmed() : QString();
    // A name that holds a folder separator or another character no file name may hold is
    // offered with those characters replaced, so that it names one file in the folder.
    sanitiseFileName(name, QLatin1Char('_'));
    if (name.isEmpty())
        return QString();
    const QString suffix = QLatin1Char('.') + projectFileSuffix();
    return name.endsWith(suffix) ? name : name + suffix;
}

QString TovikApp::chooseProjectToOpen()
{
    const QString filter = tr("%1 project (*.%2)").arg(applicationName(), projectFileSuffix());
    return userInterface().getOpenFilePath(QStringLiteral("File/LastProject"), QString(),
                                           text(ChooseProjectText), filter);
}

void TovikApp::copyDatabaseTo(const QString& workingFolder, const QUuid& uuid, int dbId)
{
    const QString target = projectDatabasePath(workingFolder);
    if (!QFileInfo::exists(target)) {
        Archive::Database::saveAs(target, projectArchiveVersion, 0, 0, &uuid, dbId);
        return;
    }
    // A folder that already holds database files (the open project's own, given the database
    // back after a copy failed) is written anew; its old files are kept aside until the new
    // ones are complete and come back when writing fails.
    const QString aside = target + QStringLiteral(".replaced");
    if (QFileInfo::exists(aside))
        QDir(aside).removeRecursively();
    if (!QDir().rename(target, aside))
        throw Archive::archive_exception(Archive::ErrorCode::FileSaveError,
                                         Archive::archive_exception::none,
                                         Archive::archive_exception::none, std::uint32_t(dbId));
    try {
        Archive::Database::saveAs(target, projectArchiveVersion, 0, 0, &uuid, dbId);
    } catch (...) {
        QDir(target).removeRecursively();
        QDir().rename(aside, target);
        throw;
    }
    QDir(aside).removeRecursively();
}

void TovikApp::initialiseDatabase(int dbId)
{
    ensureProjectDefaults(dbId, *m_flavour);
}

void TovikApp::applyInitialiser(int dbId, const ArchiveProjectInitialiser& initialiser)
{
    const auto& choices = dynamic_cast<const TovikProjectInitialiser&>(initialiser);
    if (!m_engine)
        throw std::logic_error("A project is created before the application engine exists");
    applyNewProjectChoices(dbId, choices, *m_flavour, m_engine->fixtureLibrary(),
                           m_engine->preferences(), NewProjectOperations::instance());
}

int TovikApp::loadProject(ArchiveProject& project, quint16 formatVersion, ProgressHandler&,
                          MessageHandler& handler)
{
    auto* document = dynamic_cast<PendaxTessaroProject*>(&project);
    if (!document || !m_engine) {
        handler.handleMessage(text(ActivationErrorText));
        return 1;
    }
    TimelineChangeReport upgradedTimelines;
    if (formatVersion != 0 && document->legacyData()) {
        fixupProject(project.databaseId(), formatVersion, *document->legacyData(),
                     project.workingFolderPath(), &upgradedTimelines, m_engine->fixtureLibrary(),
                     *m_fixupServices);
    }
    m_engine->prepareLoadedProject(*document);
    if (!upgradedTimelines.empty()) {
        // Timelines the upgrade touched are rebuilt too, with what the engine gathered.
        std::unique_ptr<PendaxEditorProject::InitialisationData> data =
            document->takeInitialisationData();
        if (!data)
            data = std::make_unique<PendaxEditorProject::InitialisationData>();
        for (auto& entry : upgradedTimelines)
            data->timelineRebuilds.emplace(entry.first, std::move(entry.second));
        document->setInitialisationData(std::move(data));
    }
    return 0;
}

void TovikApp::aboutToSaveAsNew(ProgressHandler& progress)
{
    m_copyFolder.clear();
    if (m_engine)
        m_engine->waitForBackgroundTasks(progress);
}

void TovikApp::savedAsNew(bool success)
{
    if (!success && !m_copyFolder.isEmpty() && isProjectOpen())
        takeBackResourcesOfFailedCopy();
    m_copyFolder.clear();
    if (m_engine)
        m_engine->setProjectFolder(success, currentProjectPath());
}

// The failed copy stored the files added since the last save in its own folder, which goes with
// it; they come back into the project's folder, so that the next save writes them.
void TovikApp::takeBackResourcesOfFailedCopy()
{
    const int dbId = project()->databaseId();
    Archive::EditTransaction transaction(dbId);
    if (auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
            PendaxProjectResourceManager::fixedId, dbId))
        resources->takeBackStoredFiles(m_copyFolder + QStringLiteral("/resources"),
                                       currentProjectPath() + QStringLiteral("/resources"));
    transaction.commit();
}

bool TovikApp::prepareSave(int kind, const QString& path, ArchiveProject& project,
                           MessageHandler& handler)
{
    auto& document = dynamic_cast<PendaxTessaroProject&>(project);
    if (kind == SaveKindSaveAsNew && &project != this->project()) {
        m_copyFolder = document.workingFolderPath();
        document.copyProjectFolders(currentProjectPath());
    }
    // The scene editor's member hands over the saved colours.
    const SaveColourSource* colours =
        m_engine ? m_engine->serviceAs<SaveColourSource>(SceneEditorAccess::member) : nullptr;
    const QString folder = document.workingFolderPath();
    return document.prepareSave(path, colours,
                                [&handler, &folder](const Archive::archive_exception& error) {
                                    handler.handleMessage(saveErrorText(error, folder));
                                    return false;
                                });
}

void TovikApp::projectIdentityChanged(const QString&, const QUuid&) {}

bool TovikApp::activateProject(int, ProgressHandler& progress)
{
    auto* document = dynamic_cast<PendaxTessaroProject*>(project());
    if (!m_engine || !document)
        return false;
    try {
        m_engine->activateProject(*document, currentProjectPath(), progress);
        reportRefusedBackgroundPictures();
    } catch (const Archive::archive_exception&) {
        throw;
    } catch (const std::exception& error) {
        // The base reports database errors of the activation; anything else would leave the
        // event loop, so it is reported the same way.
        qWarning("Activating the project failed: %s", error.what());
        throw Archive::archive_exception(Archive::ErrorCode::InternalError);
    }
    return false;
}

// A background picture too large to be read in its form leaves the plan without it; the user
// is told which, why, and what to do, once the project is open.
void TovikApp::reportRefusedBackgroundPictures()
{
    const TovikPlanScene* plan = enginePlanScene(*m_engine);
    const QStringList refused = plan ? plan->refusedBackgroundPictures() : QStringList();
    if (refused.isEmpty())
        return;
    const QString text =
        refused.size() == 1
            ? tr("The plan is shown without a background picture that is too large to be read in "
                 "its form.")
            : tr("The plan is shown without %1 background pictures that are too large to be read "
                 "in their form.")
                  .arg(refused.size());
    userInterface().showMessage(AppUserInterface::Warning, tr("Background image not shown"), text,
                                refused.join(QLatin1Char('\n')));
}

void TovikApp::deactivateProject(int, ProgressHandler& progress)
{
    if (m_engine && m_engine->hasActiveProject())
        m_engine->deactivateProject(progress);
}

void TovikApp::currentDatabaseChanged(int dbId)
{
    if (dbId == -1)
        emit projectPathChanged(QString());
}

void TovikApp::modifiedStateChanged(bool modified)
{
    if (m_mainWindow)
        m_mainWindow->setWindowModified(modified);
    // The document keeps a flag of its own, which its pre-save step clears (the controller copy
    // runs that step without a save); it follows every change of state, also one the base
    // sees as no change, so that later edits still reach the next save.
    if (auto* document = dynamic_cast<PendaxEditorProject*>(project()))
        document->modifiedChanged(modified);
}

void TovikApp::installProjectServices()
{
    FixtureLibraryAccess::setInstance(&m_engine->fixtureLibrary());
    m_fixupServices = std::make_unique<TovikFixupServices>(m_engine->kinetPowerSupplyLibrary(),
                                                           m_engine->astronomicalEventCalculator(),
                                                           &userInterface());
    TovikAppEngine* engine = m_engine.get();
    HelperHooks::installHelpCenterHelper(
        [engine](const QUrl& article) { HelpCenterHelper::run(*engine, article); });
    // The monitor's "New Release Available..." action opens the update helper and the inbox's
    // "Notifications" action the notifications helper.
    HelperHooks::installUpdateSoftwareHelper(queuedHelperRun<UpdateSoftwareHelper>(this));
    HelperHooks::installAnnouncementHelper(queuedHelperRun<AnnouncementHelper>(this));
    // The help centre can be shown now: F1 and the menus' "Help Center" entries open it.
    engine->helpCenter().setOffered(true);
    // Pickers of scenes, tags and clips show the names the rest of the application shows.
    PresetTemplates::DisplayNames::install(
        {[](int id) { return mediaDisplayName(std::uint32_t(id)); },
         [](int id) { return sceneDisplayName(std::uint32_t(id)); },
         [](int id) { return tagDisplayName(std::uint32_t(id)); }});
}

void TovikApp::removeProjectServices()
{
    if (m_engine)
        m_engine->helpCenter().setOffered(false);
    HelperHooks::installHelpCenterHelper({});
    HelperHooks::installUpdateSoftwareHelper({});
    HelperHooks::installAnnouncementHelper({});
    PresetTemplates::DisplayNames::install({});
    if (m_engine && FixtureLibraryAccess::instance() == &m_engine->fixtureLibrary())
        FixtureLibraryAccess::setInstance(nullptr);
    m_fixupServices.reset();
}
