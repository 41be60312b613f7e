// The core library's application class: a QApplication from which the program's application
// object derives. It owns the open project and runs its life cycle (new, open, revert, close,
// save, save as new, archive), creates the project actions, installs the process-wide callbacks
// through which undo commands report edits, handles the application-level events and attaches
// the subclass's change handlers to the project's database. The subclass supplies its project
// model through the virtual operations; the user is reached only through AppUserInterface.
#pragma once

#include "archive/database_callbacks.h"
#include "archive/database_open_options.h"
#include "archive/object_base.h"
#include "zelkor_core/app/app_user_interface.h"
#include "zelkor_core/progress_handler.h"
#include "zelkor_core/scope_lockable.h"
#include "zelkor_core/software_version.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QUuid>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

class ArchiveProject;
class ArchiveProjectInitialiser;
class MessageHandler;
class PersistentRecentFiles;
class QAction;

namespace Archive {
class ArrayChangeSignal;
class ArrayTransponder;
class ObjectChangeSignal;
class ObjectTransponder;
class archive_exception;
} // namespace Archive

class ZelkorApp : public QApplication
{
    Q_OBJECT
public:
    // Ids of the texts of the project life cycle (see text()).
    enum TextId {
        NewProjectActionText = 0,
        OpenProjectActionText = 1,
        SaveProjectText = 2,
        SaveProjectAsNewText = 3,
        ArchiveProjectText = 4,
        CloseProjectText = 5,
        ChooseProjectText = 6,
        ProjectTypeText = 7,
        NewProjectText = 8,
        OpenProjectText = 9,
        CreateFailedText = 10,
        OpenFailedText = 11,
        CannotOpenText = 12,
        NewerVersionText = 13,
        ValidationErrorText = 14,
        ActivationErrorText = 15,
        ClosingPreviousText = 16,
        ChooseLocationText = 17,
        SaveFailedText = 18,
        SaveErrorText = 19,
        ChooseArchiveLocationText = 20,
        ProjectArchivesText = 21,
        ProjectModifiedTitleText = 22,
        ProjectModifiedText = 23,
        RevertTitleText = 24,
        RevertText = 25,
        OldVersionText = 26,
        SavingDataText = 27,
        AboutText = 28,
    };

    enum ActionId {
        NewAction = 0,
        OpenAction,
        SaveAction,
        SaveAsNewAction,
        ArchiveAction,
        CloseAction,
        ExitAction,
        PreferencesAction,
        AboutAction,
        HelpAction,
        ActionCount
    };

    // Kinds of prepareSave.
    enum SaveKind { SaveKindSave = 0, SaveKindSaveAsNew = 1, SaveKindArchive = 2 };

    // One change handler the subclass wants attached to the project's database: a slot of the
    // application object (SLOT-style signature) or a callable, for a whole array (object id
    // -1) or for one object.
    struct TransponderRegistration
    {
        TransponderRegistration(const char* signature, Archive::ArrayId arrayId);
        TransponderRegistration(const char* signature, Archive::ArrayId arrayId,
                                std::int32_t objectId);
        TransponderRegistration(std::function<void(const Archive::ArrayChangeSignal&)> handler,
                                Archive::ArrayId arrayId);
        TransponderRegistration(std::function<void(const Archive::ObjectChangeSignal&)> handler,
                                Archive::ArrayId arrayId, std::int32_t objectId);

        const char* slotSignature = nullptr;
        std::function<void(const Archive::ArrayChangeSignal&)> arrayHandler;
        std::function<void(const Archive::ObjectChangeSignal&)> objectHandler;
        Archive::ArrayId arrayId = 0;
        std::int32_t objectId = -1;
    };

    // Starts a process with an argument list (never through a shell); true when it started.
    using ProcessStarter = std::function<bool(const QString& program, const QStringList& args)>;

    ZelkorApp(int& argc, char** argv, std::unique_ptr<AppUserInterface> userInterface);
    ~ZelkorApp() override;

    // Operations the subclass implements or rewords, in this order.
    virtual QString text(int textId) const;
    virtual ProgressHandler& silentProgressHandler();
    virtual ProgressHandler createProgressHandler();
    virtual QString projectFileSuffix() const = 0;
    virtual QString archiveFileSuffix() const;
    virtual void onLaunch(ProgressHandler& progress);
    // Null cancels the new project.
    virtual std::unique_ptr<ArchiveProjectInitialiser> createProjectInitialiser();
    virtual std::unique_ptr<ArchiveProject> createProject(bool existingFile) = 0;
    virtual Archive::DatabaseOpenOptions databaseFileSpec(const QString& workingFolder,
                                                          bool existingFile) = 0;
    virtual int createDatabase() = 0;
    virtual bool handleOpenError(const Archive::DatabaseOpenOptions& options,
                                 const Archive::archive_exception& error, MessageHandler& handler);
    virtual SoftwareVersion projectSoftwareVersion(const Archive::DatabaseOpenOptions& options) = 0;
    virtual quint16 currentFormatVersion() const = 0;
    virtual int backupsToKeep() const;
    virtual QString chooseProjectToOpen();
    // What the save dialogs propose: the current project file path (empty for a project never
    // saved).
    virtual QString suggestedSaveAsPath() const;
    virtual void copyDatabaseTo(const QString& workingFolder, const QUuid& uuid, int dbId);
    virtual int createArchiveDatabase(const QString& workingFolder, const QUuid& uuid,
                                      MessageHandler& handler);
    virtual QList<TransponderRegistration> transponderRegistrations() = 0;
    virtual void initialiseDatabase(int dbId);
    virtual void applyInitialiser(int dbId, const ArchiveProjectInitialiser& initialiser);
    // 0 on success; 1 marks the file as unusable (it leaves the recent files).
    virtual int loadProject(ArchiveProject& project, quint16 formatVersion,
                            ProgressHandler& progress, MessageHandler& handler);
    virtual void aboutToSaveAsNew(ProgressHandler& progress);
    virtual void savedAsNew(bool success);
    virtual void aboutToArchive(ProgressHandler& progress);
    virtual void archived(bool success);
    virtual void aboutToReplaceProject();
    virtual void projectReplaced();
    virtual bool prepareSave(int kind, const QString& path, ArchiveProject& project,
                             MessageHandler& handler);
    virtual void projectIdentityChanged(const QString& workingFolder, const QUuid& uuid);
    // True when the activation modified the project.
    virtual bool activateProject(int dbId, ProgressHandler& progress);
    virtual void deactivateProject(int dbId, ProgressHandler& progress);
    virtual void currentDatabaseChanged(int dbId);
    virtual void modifiedStateChanged(bool modified);
    // Runs on the main thread once per edit notification of the project's database.
    Q_INVOKABLE virtual void onArchiveEdit();
    virtual QString relaunchArguments() const;

    // Start-up, called once by the subclass when its own start-up event arrives.
    void launch(ProgressHandler& progress);
    bool isLaunched() const { return m_launched; }
    bool event(QEvent* event) override;

    void registerTransponders();
    void clearTransponders();
    void retranslateActions();
    // The path of an application file below ApplicationPlatform::dataFolder(), or empty when it
    // does not exist.
    static QString resourcePath(const QString& name);
    static QAction* action(ActionId id);

    // Project life cycle.
    bool openProject(const QString& path, const ArchiveProjectInitialiser* initialiser,
                     ProgressHandler& progress);
    bool newProject();
    bool chooseAndOpenProject();
    bool openRecentProject(const QString& path);
    bool closeCurrentProject();
    void quit();
    bool saveProject();
    void saveProjectAsNew();
    void archiveProject();

    // Steps of the life cycle.
    bool maybeSaveChanges();
    // 0: the user kept the open project; 1: the path is the open project's own file, and
    // opening it goes back to the saved version; 2: no project is open or another file.
    int closeIfAlreadyOpen(const QString& path, bool silently);
    bool offerBackup(const QString& path, const SoftwareVersion& version);
    int loadProjectData(ArchiveProject& project, quint16 formatVersion, ProgressHandler& progress,
                        MessageHandler& handler, const ArchiveProjectInitialiser* initialiser);
    int activateLoadedProject(int dbId, ProgressHandler& progress);
    void unloadProject(ProgressHandler& progress);
    void deactivateCurrentProject(ProgressHandler& progress);
    void showArchiveError(const QString& title, const QString& text,
                          const Archive::archive_exception& error);
    void setProjectModified(bool modified);
    void updateProjectActions(int dbId);
    void addRecentAndAnnounce(const QString& path);
    void pruneBackups(const QString& projectFile, int keep);
    void makeBackup();
    bool writeProjectCopy(ArchiveProject& copy, const QString& path, bool asArchive,
                          ProgressHandler& progress, MessageHandler& handler);
    bool prepareAndSaveDatabase(int kind, const QString& path, ArchiveProject& project,
                                MessageHandler& handler);

    // The backup name offered for a file of another format version.
    QString versionBackupName(const QString& projectFile, const SoftwareVersion& version) const;
    // The timestamped backup name of a project file for the given local time.
    static QString timestampedBackupPath(const QString& projectFile, const QDateTime& time);
    // The archive name proposed for a project file.
    QString proposedArchiveName(const QString& projectFile) const;

    // State.
    ArchiveProject* project() const { return m_project.get(); }
    bool isProjectOpen() const;
    PersistentRecentFiles* recentFiles() const { return m_recentFiles; }
    QString currentProjectFilePath() const;
    QString currentProjectPath() const;
    SoftwareVersion projectVersion() const;
    AppUserInterface& userInterface() const { return *m_userInterface; }
    // The callback handed to every database a project opens; callable from any thread.
    const std::function<void(int)>& editCallback() const { return m_editCallback; }
    void setProcessStarter(ProcessStarter starter) { m_processStarter = std::move(starter); }
    const std::map<Archive::ArrayId, std::unique_ptr<Archive::ArrayTransponder>>&
    arrayTransponders() const
    {
        return m_arrayTransponders;
    }
    std::size_t objectTransponderCount() const { return m_objectTransponders.size(); }

signals:
    void projectPathChanged(const QString& path);
    void projectVersionChanged(const SoftwareVersion& version);
    void projectModifiedChanged(bool modified);
    void saveOperationCompleted();

private:
    using ObjectKey = std::tuple<int, Archive::ArrayId, Archive::ObjectId>;

    // The settings key under which the project file dialogs remember their folder.
    static QString lastProjectKey() { return QStringLiteral("File/LastProject"); }

    void installCallbacks();
    void createActions();
    void relaunch(const QString& path);
    void setCurrentProject(std::unique_ptr<ArchiveProject> project);
    void addRecent(const QString& path);
    void removeRecent(const QString& path);
    void stampCurrentVersion();
    void markSaved();
    // Shows the mark and enables Save; setProjectModified also starts a new clean state.
    void showProjectModified(bool modified);
    // The save dialog for a project file, starting at the proposed path.
    QString chooseProjectSavePath(const QString& proposedPath, int* outcome = nullptr);
    int openDatabase(ArchiveProject& project, Archive::DatabaseOpenOptions& options,
                     const QString& path, const ArchiveProjectInitialiser* initialiser,
                     const QString& title, MessageHandler& openHandler, bool& markModified);
    void registerTransponder(const TransponderRegistration& registration);

    std::function<void(int)> m_editCallback;
    Archive::DatabaseCallbacks m_openCallbacks;
    std::map<Archive::ArrayId, std::unique_ptr<Archive::ArrayTransponder>> m_arrayTransponders;
    std::map<ObjectKey, std::unique_ptr<Archive::ObjectTransponder>> m_objectTransponders;
    std::unique_ptr<ArchiveProject> m_project;
    std::atomic<bool> m_hasProject{false};
    PersistentRecentFiles* m_recentFiles = nullptr;
    ScopeLockable m_busyGuard;
    bool m_launched = false;
    // The number of the project's clean state; see ArchiveCommand::cleanStateHook.
    quint64 m_cleanState = 1;
    std::unique_ptr<AppUserInterface> m_userInterface;
    ProcessStarter m_processStarter;

    static QAction* s_actions[ActionCount];
};
