#include "zelkor_core/app/zelkor_app.h"

#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/object_transponder.h"
#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/archive_project_initialiser.h"
#include "zelkor_core/file_opened_event.h"
#include "zelkor_core/os/application_platform.h"
#include "zelkor_core/persistent_recent_files.h"
#include "zelkor_core/run_on_main_event.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QThread>

QAction* ZelkorApp::s_actions[ZelkorApp::ActionCount] = {};

ZelkorApp::TransponderRegistration::TransponderRegistration(const char* signature,
                                                            Archive::ArrayId array)
    : slotSignature(signature), arrayId(array)
{
}

ZelkorApp::TransponderRegistration::TransponderRegistration(const char* signature,
                                                            Archive::ArrayId array,
                                                            std::int32_t object)
    : slotSignature(signature), arrayId(array), objectId(object)
{
}

ZelkorApp::TransponderRegistration::TransponderRegistration(
    std::function<void(const Archive::ArrayChangeSignal&)> handler, Archive::ArrayId array)
    : arrayHandler(std::move(handler)), arrayId(array)
{
}

ZelkorApp::TransponderRegistration::TransponderRegistration(
    std::function<void(const Archive::ObjectChangeSignal&)> handler, Archive::ArrayId array,
    std::int32_t object)
    : objectHandler(std::move(handler)), arrayId(array), objectId(object)
{
}

ZelkorApp::ZelkorApp(int& argc, char** argv, std::unique_ptr<AppUserInterface> userInterface)
    : QApplication(argc, argv), m_userInterface(std::move(userInterface)),
      m_processStarter(&ApplicationPlatform::startProcess)
{
    Q_ASSERT(m_userInterface);
    qRegisterMetaType<SoftwareVersion>("SoftwareVersion");
    QDir::setSearchPaths(QStringLiteral("zelkor"), {QStringLiteral(":/")});
    installCallbacks();
    createActions();
    retranslateActions();
}

ZelkorApp::~ZelkorApp()
{
    // All three hooks point at this object, so none may outlive it.
    m_userInterface->installEditHooks(AppUserInterface::EditHooks());
    clearTransponders();
    // The subclass is gone, so no hook runs; the database goes with the project.
    const int dbId = m_project ? m_project->databaseId() : -1;
    m_hasProject = false;
    m_project.reset();
    if (dbId != -1 && Archive::Database::exists(dbId)) {
        Archive::Database::clear(dbId);
        Archive::Database::destroy(dbId);
    }
    m_editCallback = nullptr;
    for (QAction*& action : s_actions)
        action = nullptr;
}

void ZelkorApp::installCallbacks()
{
    AppUserInterface::EditHooks hooks;
    // An executed step is one that a revert of database edits can take back.
    hooks.executedHook = [this] { showProjectModified(true); };
    hooks.cleanStateHook = [this]() -> quint64 {
        return m_project && !m_project->isModified() ? m_cleanState : 0;
    };
    hooks.editsRevertedHook = [this](quint64 cleanState, bool reverted) {
        if (!isProjectOpen())
            return;
        if (cleanState != 0 && cleanState == m_cleanState)
            showProjectModified(false);
        else if (reverted)
            showProjectModified(true);
    };
    hooks.archiveErrorHandler = [this](const QString& operation,
                                       const Archive::archive_exception& error) {
        showArchiveError(tr("Edit error"),
                         tr("An internal error occurred when editing via %1").arg(operation),
                         error);
    };
    hooks.errorHandler = [this](const QString& operation) {
        m_userInterface->showMessage(AppUserInterface::Critical, tr("Edit error"),
                                     tr("An unknown error occurred when editing via:"), operation);
    };
    m_userInterface->installEditHooks(hooks);
    m_editCallback = [this](int) {
        if (!m_hasProject.load())
            return;
        if (QThread::currentThread() == thread())
            onArchiveEdit();
        else
            QMetaObject::invokeMethod(this, "onArchiveEdit", Qt::QueuedConnection);
    };
}

namespace {

// The key of a standard action. Every Linux desktop theme binds Ctrl+W to Close and Ctrl+Q to
// Quit, but platforms without one (offscreen, minimal, VNC and the like) fall back to the Windows
// keys: Ctrl+F4 and no Quit key at all. Linux takes its own keys here whatever the theme.
QKeySequence standardShortcut(QKeySequence::StandardKey key, const QKeySequence& linuxKey)
{
#if defined(Q_OS_LINUX)
    return linuxKey;
#else
    Q_UNUSED(linuxKey);
    return QKeySequence(key);
#endif
}

} // namespace

void ZelkorApp::createActions()
{
    struct Definition
    {
        QKeySequence shortcut;
        QAction::MenuRole role;
        bool enabled;
    };
    const Definition definitions[ActionCount] = {
        {QKeySequence::New, QAction::NoRole, true},
        {QKeySequence::Open, QAction::NoRole, true},
        {QKeySequence::Save, QAction::NoRole, false},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QAction::NoRole, false},
        {QKeySequence(), QAction::NoRole, false},
        {standardShortcut(QKeySequence::Close, Qt::CTRL | Qt::Key_W), QAction::NoRole, false},
        {standardShortcut(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q), QAction::QuitRole, true},
        {QKeySequence::Preferences, QAction::PreferencesRole, true},
        {QKeySequence(), QAction::AboutRole, true},
        {QKeySequence::HelpContents, QAction::NoRole, true},
    };
    for (int i = 0; i < ActionCount; ++i) {
        QAction* action = new QAction(this);
        action->setShortcut(definitions[i].shortcut);
        action->setMenuRole(definitions[i].role);
        action->setEnabled(definitions[i].enabled);
        s_actions[i] = action;
    }
    s_actions[NewAction]->setShortcutContext(Qt::WindowShortcut);
    connect(s_actions[NewAction], &QAction::triggered, this, [this] { newProject(); });
    connect(s_actions[OpenAction], &QAction::triggered, this, [this] { chooseAndOpenProject(); });
    connect(s_actions[SaveAction], &QAction::triggered, this, [this] { saveProject(); });
    connect(s_actions[SaveAsNewAction], &QAction::triggered, this, [this] { saveProjectAsNew(); });
    connect(s_actions[ArchiveAction], &QAction::triggered, this, [this] { archiveProject(); });
    connect(s_actions[CloseAction], &QAction::triggered, this, [this] { closeCurrentProject(); });
    connect(s_actions[ExitAction], &QAction::triggered, this, [this] { quit(); });
}

void ZelkorApp::retranslateActions()
{
    const QString texts[ActionCount] = {text(NewProjectActionText),
                                        text(OpenProjectActionText),
                                        text(SaveProjectText),
                                        text(SaveProjectAsNewText),
                                        text(ArchiveProjectText),
                                        text(CloseProjectText),
                                        tr("Exit"),
                                        tr("Preferences..."),
                                        text(AboutText),
                                        tr("Help")};
    for (int i = 0; i < ActionCount; ++i) {
        s_actions[i]->setText(texts[i]);
        if (i == AboutAction)
            continue;
        s_actions[i]->setToolTip(QString());
        m_userInterface->setActionShortcut(s_actions[i], QKeySequence(), QString());
    }
}

QAction* ZelkorApp::action(ActionId id)
{
    return id >= 0 && id < ActionCount ? s_actions[id] : nullptr;
}

QString ZelkorApp::text(int textId) const
{
    switch (textId) {
    case NewProjectActionText:
        return tr("New Project...");
    case OpenProjectActionText:
        return tr("Open Project...");
    case SaveProjectText:
        return tr("Save Project");
    case SaveProjectAsNewText:
        return tr("Save Project As New...");
    case ArchiveProjectText:
        return tr("Archive Project");
    case CloseProjectText:
        return tr("Close Project");
    case ChooseProjectText:
        return tr("Choose a project to open");
    case ProjectTypeText:
        return tr("%1 projects").arg(applicationName());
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
        return tr("The project %2 was saved in a newer version of %1.").arg(applicationName());
    case ValidationErrorText:
        return tr("There was an error detected while validating the project.");
    case ActivationErrorText:
        return tr("An error occurred while opening the project.");
    case ClosingPreviousText:
        return tr("Closing previous project...");
    case ChooseLocationText:
        return tr("Choose a location for the project");
    case SaveFailedText:
        return tr("Failed to save project");
    case SaveErrorText:
        return tr("There was an error when saving the project.");
    case ChooseArchiveLocationText:
        return tr("Choose a location for the archive");
    case ProjectArchivesText:
        return tr("Project archives");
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
    case SavingDataText:
        return tr("Saving project data...");
    case AboutText:
        return tr("About");
    default:
        return QStringLiteral("???");
    }
}

ProgressHandler& ZelkorApp::silentProgressHandler()
{
    static ProgressHandler handler;
    return handler;
}

ProgressHandler ZelkorApp::createProgressHandler()
{
    return ProgressHandler();
}

QString ZelkorApp::archiveFileSuffix() const
{
    return QStringLiteral("archive");
}

void ZelkorApp::onLaunch(ProgressHandler&) {}

std::unique_ptr<ArchiveProjectInitialiser> ZelkorApp::createProjectInitialiser()
{
    return std::make_unique<ArchiveProjectInitialiser>(QUuid::createUuid());
}

bool ZelkorApp::handleOpenError(const Archive::DatabaseOpenOptions&,
                                const Archive::archive_exception&, MessageHandler&)
{
    return false;
}

int ZelkorApp::backupsToKeep() const
{
    return 0;
}

QString ZelkorApp::chooseProjectToOpen()
{
    return m_userInterface->getOpenFilePath(
        lastProjectKey(), QString(), text(ChooseProjectText),
        QStringLiteral("%1 (*.%2)").arg(text(ProjectTypeText), projectFileSuffix()));
}

QString ZelkorApp::suggestedSaveAsPath() const
{
    return currentProjectFilePath();
}

void ZelkorApp::copyDatabaseTo(const QString&, const QUuid&, int) {}

int ZelkorApp::createArchiveDatabase(const QString&, const QUuid&, MessageHandler&)
{
    return -1;
}

void ZelkorApp::initialiseDatabase(int) {}

void ZelkorApp::applyInitialiser(int, const ArchiveProjectInitialiser&) {}

int ZelkorApp::loadProject(ArchiveProject&, quint16, ProgressHandler&, MessageHandler&)
{
    return 0;
}

void ZelkorApp::aboutToSaveAsNew(ProgressHandler&) {}

void ZelkorApp::savedAsNew(bool) {}

void ZelkorApp::aboutToArchive(ProgressHandler&) {}

void ZelkorApp::archived(bool) {}

void ZelkorApp::aboutToReplaceProject() {}

void ZelkorApp::projectReplaced() {}

bool ZelkorApp::prepareSave(int, const QString&, ArchiveProject&, MessageHandler&)
{
    return true;
}

void ZelkorApp::projectIdentityChanged(const QString&, const QUuid&) {}

bool ZelkorApp::activateProject(int, ProgressHandler&)
{
    return false;
}

void ZelkorApp::deactivateProject(int, ProgressHandler&) {}

void ZelkorApp::currentDatabaseChanged(int) {}

void ZelkorApp::modifiedStateChanged(bool) {}

void ZelkorApp::onArchiveEdit() {}

QString ZelkorApp::relaunchArguments() const
{
    return QString();
}

void ZelkorApp::launch(ProgressHandler& progress)
{
    QDir::setCurrent(applicationDirPath());
    m_recentFiles = new PersistentRecentFiles(QStringLiteral("File/RecentFile"), 5, this);
    m_recentFiles->load();
    connect(m_recentFiles, &RecentFiles::triggered, this,
            [this](const QString& path) { openRecentProject(path); });
    onLaunch(progress);
    m_launched = true;
}

bool ZelkorApp::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        const QString path = static_cast<QFileOpenEvent*>(event)->file();
        if (!m_launched)
            postEvent(this, new FileOpenedEvent(path));
        else if (isProjectOpen())
            relaunch(path);
        else
            openRecentProject(path);
        return true;
    }
    if (event->type() == RunOnMainEvent::eventType()) {
        static_cast<RunOnMainEvent*>(event)->run();
        return true;
    }
    if (event->type() == FileOpenedEvent::eventType()) {
        const QString path = static_cast<FileOpenedEvent*>(event)->path();
        if (!path.isEmpty()) {
            ProgressHandler progress = createProgressHandler();
            if (!openProject(path, nullptr, progress) && !isProjectOpen())
                updateProjectActions(-1);
        }
        return true;
    }
    return QApplication::event(event);
}

void ZelkorApp::relaunch(const QString& path)
{
    // The new instance takes the first argument after "--" as the project to open.
    QStringList arguments = relaunchArguments().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << QStringLiteral("--") << path;
    if (m_processStarter)
        m_processStarter(ApplicationPlatform::applicationFile(), arguments);
}

void ZelkorApp::registerTransponders()
{
    for (const TransponderRegistration& registration : transponderRegistrations())
        registerTransponder(registration);
}

void ZelkorApp::registerTransponder(const TransponderRegistration& registration)
{
    if (registration.objectId == -1) {
        auto transponder = std::make_unique<Archive::ArrayTransponder>(registration.arrayId, 0);
        if (registration.slotSignature) {
            connect(transponder.get(), SIGNAL(arrayChanged(const Archive::ArrayChangeSignal&)),
                    this, registration.slotSignature);
        } else if (registration.arrayHandler) {
            transponder->callback = registration.arrayHandler;
        }
        m_arrayTransponders[registration.arrayId] = std::move(transponder);
        return;
    }
    const auto objectId = Archive::ObjectId(registration.objectId);
    auto transponder =
        std::make_unique<Archive::ObjectTransponder>(registration.arrayId, objectId, 0);
    if (registration.slotSignature) {
        connect(transponder.get(), SIGNAL(objectChanged(const Archive::ObjectChangeSignal&)), this,
                registration.slotSignature);
    } else if (registration.objectHandler) {
        transponder->callback = registration.objectHandler;
    }
    m_objectTransponders[ObjectKey(0, registration.arrayId, objectId)] = std::move(transponder);
}

void ZelkorApp::clearTransponders()
{
    m_arrayTransponders.clear();
    m_objectTransponders.clear();
}

QString ZelkorApp::resourcePath(const QString& name)
{
    return name.isEmpty() ? QString() : ApplicationPlatform::dataFolderEntry(name);
}

bool ZelkorApp::isProjectOpen() const
{
    return m_project && m_project->databaseId() != -1;
}

QString ZelkorApp::currentProjectFilePath() const
{
    return isProjectOpen() ? m_project->projectFilePath() : QString();
}

QString ZelkorApp::currentProjectPath() const
{
    return isProjectOpen() ? m_project->workingFolderPath() : QString();
}

SoftwareVersion ZelkorApp::projectVersion() const
{
    return isProjectOpen() ? m_project->softwareVersion() : SoftwareVersion();
}
