// ZelkorApp: new, open, revert, close and quit.
#include "zelkor_core/app/zelkor_app.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/version_exception.h"
#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/app/interface_message_handler.h"
#include "zelkor_core/archive_project_initialiser.h"
#include "zelkor_core/persistent_recent_files.h"
#include "zelkor_core/progress_stage.h"

#include <QAction>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const qint64 openWeights[] = {1, 2, 4, 1, 1};
const qint64 newWeights[] = {2, 4, 1, 1};

// Holds the busy guard for one guarded operation, or reports that another one runs.
class BusyScope
{
public:
    explicit BusyScope(ScopeLockable& guard) : m_guard(guard), m_entered(!guard.isScopeLocked())
    {
        if (m_entered)
            m_guard.lockScope();
    }
    ~BusyScope()
    {
        if (m_entered)
            m_guard.unlockScope();
    }
    bool entered() const { return m_entered; }

private:
    ScopeLockable& m_guard;
    bool m_entered;
};

// Destroys the database and forgets its id; the default database id is cleared as well when
// none was set before the operation began.
void releaseDatabase(int& dbId, int rememberedDefault)
{
    if (dbId != -1 && Archive::Database::exists(dbId)) {
        Archive::Database::clear(dbId);
        Archive::Database::destroy(dbId);
    }
    dbId = -1;
    if (rememberedDefault == -1)
        Archive::Database::setDefaultId(-1);
}

bool copyFileReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

} // namespace

void ZelkorApp::addRecent(const QString& path)
{
    if (m_recentFiles && !path.isEmpty())
        m_recentFiles->add(path);
}

void ZelkorApp::removeRecent(const QString& path)
{
    // A failed return to the saved version leaves the project open under that file.
    if (isProjectOpen() && path == m_project->projectFilePath())
        return;
    if (m_recentFiles && !path.isEmpty())
        m_recentFiles->remove(path);
}

void ZelkorApp::setCurrentProject(std::unique_ptr<ArchiveProject> project)
{
    m_project = std::move(project);
    m_hasProject = m_project != nullptr;
}

bool ZelkorApp::openProject(const QString& path, const ArchiveProjectInitialiser* initialiser,
                            ProgressHandler& progress)
{
    const bool isNew = initialiser != nullptr;
    if (isNew)
        progress.beginStageWithRecord({newWeights, 4}, 1000);
    else
        progress.beginStageWithRecord({openWeights, 5}, 1000);
    ProgressStage stage(&progress);
    const QString title = text(isNew ? NewProjectText : OpenProjectText);
    progress.setText(title);
    progress.setDetail(QString());

    // The open project's own file: going back to its saved version. The file opens beside
    // the open project, which stays as it is until the saved version has loaded.
    const bool reverting = !isNew && isProjectOpen() && path == m_project->projectFilePath();
    std::unique_ptr<ArchiveProject> project = createProject(!isNew);
    if (isNew) {
        if (!project->create(initialiser->uuid(), QString(), nullptr)) {
            m_userInterface->showMessage(AppUserInterface::Warning, title, text(CreateFailedText),
                                         project->lastError());
            return false;
        }
    } else {
        progress.setDetail(tr("Expanding file..."));
        const int expanded = reverting ? project->expandBeside(path, *m_project, &progress)
                                       : project->expand(path, &progress);
        if (expanded == WorkingFolder::ExpandFailed) {
            m_userInterface->showMessage(AppUserInterface::Warning, title, text(OpenFailedText),
                                         project->lastError());
            return false;
        }
        if (expanded != WorkingFolder::Expanded)
            return false;
        progress.advance(1);
    }

    InterfaceMessageHandler openHandler(*m_userInterface, title,
                                        text(isNew ? CreateFailedText : OpenFailedText));
    InterfaceMessageHandler loadHandler(*m_userInterface, title, QString());
    Archive::DatabaseOpenOptions options = databaseFileSpec(project->workingFolderPath(), !isNew);
    project->prepareDatabaseSpec(options, isNew);
    m_openCallbacks = options.callbacks ? *options.callbacks : Archive::DatabaseCallbacks();
    m_openCallbacks.committed = m_editCallback;
    options.callbacks = &m_openCallbacks;
    options.progress = &progress;
    const int rememberedDefault = Archive::Database::defaultId();
    const int previousId = isProjectOpen() ? m_project->databaseId() : -1;

    bool markModified = false;
    int dbId = openDatabase(*project, options, path, initialiser, title, openHandler, markModified);
    if (dbId == -1)
        return false;

    progress.advance(1);
    loadHandler.setText(text(ValidationErrorText));
    // A new project has no file; it is loaded as one of the current format.
    const quint16 formatVersion = isNew ? currentFormatVersion() : options.foundVersion;
    const int loaded = loadProjectData(*project, formatVersion, progress, loadHandler, initialiser);
    if (loaded != 0) {
        if (!isNew && loaded == 1)
            removeRecent(path);
        releaseDatabase(dbId, rememberedDefault);
        return false;
    }

    progress.advance(1);
    if (previousId != -1) {
        progress.setText(text(ClosingPreviousText));
        progress.setDetail(QString());
        progress.setTextSuppressed(true);
        // The saved version replaces the open project's folder, whose contents go with it; it
        // takes over the folder's name before the unload, so that another instance never finds
        // the file free meanwhile.
        project->takeOverFolderName(*m_project);
        unloadProject(progress);
        progress.setTextSuppressed(false);
    }
    const std::unique_ptr<ArchiveProject> previous = std::move(m_project);
    setCurrentProject(std::move(project));

    addRecentAndAnnounce(path);
    progress.advance(1);

    const int activated = activateLoadedProject(dbId, progress);
    if (activated == 2)
        markModified = true;
    if (activated == 0) {
        clearTransponders();
        projectIdentityChanged(QString(), QUuid());
        releaseDatabase(dbId, -1);
        setCurrentProject(nullptr);
    }

    stage.end();
    const int currentId = isProjectOpen() ? m_project->databaseId() : -1;
    if (currentId != previousId)
        updateProjectActions(currentId);
    // The subclass and Save always learn the state the operation ends in.
    setProjectModified(markModified && isProjectOpen());
    return isProjectOpen();
}

int ZelkorApp::openDatabase(ArchiveProject& project, Archive::DatabaseOpenOptions& options,
                            const QString& path, const ArchiveProjectInitialiser* initialiser,
                            const QString& title, MessageHandler& openHandler, bool& markModified)
{
    const bool isNew = initialiser != nullptr;
    const int rememberedDefault = Archive::Database::defaultId();
    int dbId = -1;
    auto progress = options.progress;
    try {
        progress->setDetail(tr("Opening database..."));
        dbId = createDatabase();
        project.setDatabaseId(dbId);
        project.setModified(false);
        Archive::Database::open(options, dbId);
        if (isNew) {
            Archive::Database::setUuid(initialiser->uuid(), dbId);
            project.setUuid(initialiser->uuid());
            project.setSoftwareVersion(SoftwareVersion::current());
            return dbId;
        }
        project.setUuid(Archive::Database::uuid(dbId));
        project.setSoftwareVersion(projectSoftwareVersion(options));
        if (currentFormatVersion() != options.foundVersion) {
            if (!offerBackup(path, project.softwareVersion())) {
                releaseDatabase(dbId, rememberedDefault);
                project.setDatabaseId(-1);
                return -1;
            }
            markModified = true;
        }
        return dbId;
    } catch (const Archive::archive_exception& error) {
        if (isNew) {
            showArchiveError(title, text(CreateFailedText), error);
        } else {
            if (!handleOpenError(options, error, openHandler))
                showArchiveError(title, text(OpenFailedText) + QStringLiteral(": ") + path, error);
            removeRecent(path);
        }
    } catch (const version_exception&) {
        m_userInterface->showMessage(
            AppUserInterface::Warning, text(CannotOpenText), text(NewerVersionText).arg(path),
            tr("You must use version %1 or later to open it.")
                .arg(SoftwareVersion::toString(projectSoftwareVersion(options))));
        removeRecent(path);
    }
    releaseDatabase(dbId, rememberedDefault);
    project.setDatabaseId(-1);
    return -1;
}

int ZelkorApp::loadProjectData(ArchiveProject& project, quint16 formatVersion,
                               ProgressHandler& progress, MessageHandler& handler,
                               const ArchiveProjectInitialiser* initialiser)
{
    const int dbId = project.databaseId();
    try {
        Archive::EditTransaction transaction(dbId);
        initialiseDatabase(dbId);
        if (initialiser)
            applyInitialiser(dbId, *initialiser);
        const int result = loadProject(project, formatVersion, progress, handler);
        if (result == 0)
            transaction.commit();
        return result;
    } catch (const Archive::archive_exception& error) {
        handler.handleMessage(QString::fromLatin1(error.what()));
        return 1;
    }
}

int ZelkorApp::activateLoadedProject(int dbId, ProgressHandler& progress)
{
    try {
        Archive::Database::setDefaultId(dbId);
        projectIdentityChanged(m_project->workingFolderPath(), Archive::Database::uuid(dbId));
        const bool modified = activateProject(dbId, progress);
        registerTransponders();
        return modified ? 2 : 1;
    } catch (const Archive::archive_exception& error) {
        showArchiveError(tr("Error"), text(ActivationErrorText), error);
        return 0;
    }
}

bool ZelkorApp::newProject()
{
    BusyScope busy(m_busyGuard);
    if (!busy.entered() || !maybeSaveChanges())
        return false;
    const std::unique_ptr<ArchiveProjectInitialiser> initialiser = createProjectInitialiser();
    if (!initialiser)
        return false;
    ProgressHandler progress = createProgressHandler();
    if (!openProject(QString(), initialiser.get(), progress))
        return false;
    setProjectModified(true);
    return true;
}

bool ZelkorApp::chooseAndOpenProject()
{
    BusyScope busy(m_busyGuard);
    if (!busy.entered() || !maybeSaveChanges())
        return false;
    const QString path = chooseProjectToOpen();
    if (path.isEmpty())
        return false;
    if (closeIfAlreadyOpen(path, true) == 0)
        return false;
    ProgressHandler progress = createProgressHandler();
    return openProject(path, nullptr, progress);
}

bool ZelkorApp::openRecentProject(const QString& path)
{
    BusyScope busy(m_busyGuard);
    if (!busy.entered())
        return false;
    // Going back to the saved version loses the changes by the user's choice: no save question.
    const int open = closeIfAlreadyOpen(path, false);
    if (open == 0 || (open == 2 && !maybeSaveChanges()))
        return false;
    ProgressHandler progress = createProgressHandler();
    return openProject(path, nullptr, progress);
}

int ZelkorApp::closeIfAlreadyOpen(const QString& path, bool silently)
{
    if (!isProjectOpen() || path != m_project->projectFilePath())
        return 2;
    if (!silently) {
        AppUserInterface::Choice choice;
        choice.icon = AppUserInterface::Warning;
        choice.title = text(RevertTitleText);
        choice.text = text(RevertText).arg(path);
        choice.buttons = {AppUserInterface::LoseChanges, AppUserInterface::Cancel};
        choice.defaultButton = AppUserInterface::Cancel;
        if (m_userInterface->ask(choice) != AppUserInterface::LoseChanges)
            return 0;
    }
    // The project stays open: opening the file replaces it only once the saved version has
    // loaded, so that a file that cannot open leaves the project, and its edits, as they are.
    return 1;
}

bool ZelkorApp::maybeSaveChanges()
{
    if (!isProjectOpen() || !m_project->isModified())
        return true;
    AppUserInterface::Choice choice;
    choice.icon = AppUserInterface::Warning;
    choice.title = text(ProjectModifiedTitleText);
    choice.text = text(ProjectModifiedText);
    choice.buttons = {AppUserInterface::Save, AppUserInterface::Discard, AppUserInterface::Cancel};
    choice.defaultButton = AppUserInterface::Save;
    switch (m_userInterface->ask(choice)) {
    case AppUserInterface::Save:
        return saveProject();
    case AppUserInterface::Discard:
        return true;
    default:
        return false;
    }
}

QString ZelkorApp::versionBackupName(const QString& projectFile,
                                     const SoftwareVersion& version) const
{
    return QFileInfo(projectFile).completeBaseName() + QStringLiteral(".bck_") +
           SoftwareVersion::toString(version) + QLatin1Char('.') + projectFileSuffix();
}

bool ZelkorApp::offerBackup(const QString& path, const SoftwareVersion& version)
{
    AppUserInterface::Choice choice;
    choice.icon = AppUserInterface::Question;
    choice.title = tr("Save a backup");
    choice.text = text(OldVersionText).arg(path, SoftwareVersion::toString(version));
    choice.informativeText =
        tr("Do you want to save a backup of the current file before making any changes?");
    choice.buttons = {AppUserInterface::Save, AppUserInterface::Ignore, AppUserInterface::Cancel};
    choice.defaultButton = AppUserInterface::Save;
    const AppUserInterface::Button answer = m_userInterface->ask(choice);
    if (answer == AppUserInterface::Cancel)
        return false;
    if (answer != AppUserInterface::Save)
        return true;
    const QString proposed = versionBackupName(path, version);
    for (;;) {
        int outcome = AppUserInterface::Cancelled;
        const QString target = chooseProjectSavePath(proposed, &outcome);
        if (outcome == AppUserInterface::Cancelled)
            return true;
        if (!target.isEmpty() && copyFileReplacing(path, target))
            return true;
    }
}

void ZelkorApp::unloadProject(ProgressHandler& progress)
{
    clearTransponders();
    deactivateCurrentProject(progress);
    int dbId = m_project ? m_project->databaseId() : -1;
    releaseDatabase(dbId, -1);
    setCurrentProject(nullptr);
    setProjectModified(false);
}

void ZelkorApp::deactivateCurrentProject(ProgressHandler& progress)
{
    deactivateProject(m_project ? m_project->databaseId() : -1, progress);
    projectIdentityChanged(QString(), QUuid());
}

bool ZelkorApp::closeCurrentProject()
{
    if (!isProjectOpen())
        return true;
    if (!maybeSaveChanges())
        return false;
    ProgressHandler progress = createProgressHandler();
    progress.setText(text(CloseProjectText));
    progress.beginStage(1, 1000);
    unloadProject(progress);
    progress.endStage();
    updateProjectActions(-1);
    return true;
}

void ZelkorApp::quit()
{
    if (closeCurrentProject())
        QCoreApplication::exit(0);
}

void ZelkorApp::setProjectModified(bool modified)
{
    // A save, an opening and a mark from outside the database all leave the project in a state
    // that no revert of database edits brings back to an earlier clean one.
    ++m_cleanState;
    showProjectModified(modified);
}

void ZelkorApp::showProjectModified(bool modified)
{
    if (m_project)
        m_project->setModified(modified);
    s_actions[SaveAction]->setEnabled(modified && isProjectOpen());
    modifiedStateChanged(modified);
    emit projectModifiedChanged(modified);
}

void ZelkorApp::updateProjectActions(int dbId)
{
    for (ActionId id : {SaveAsNewAction, ArchiveAction, CloseAction})
        s_actions[id]->setEnabled(dbId != -1);
    currentDatabaseChanged(dbId);
}

void ZelkorApp::addRecentAndAnnounce(const QString& path)
{
    addRecent(path);
    emit projectPathChanged(path);
}

void ZelkorApp::showArchiveError(const QString& title, const QString& text,
                                 const Archive::archive_exception& error)
{
    auto id = [](std::uint32_t value) {
        return value == Archive::archive_exception::none ? tr("INVALID") : QString::number(value);
    };
    const QString details = Archive::errorText(error.code) + QLatin1Char('\n') +
                            tr("Database %1 Array %2 Object %3")
                                .arg(id(error.dbId), id(error.arrayId), id(error.objectId));
    m_userInterface->showMessage(AppUserInterface::Critical, title, text, details);
}
