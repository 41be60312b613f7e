// The application object: the product's ZelkorApp. It names the settings store, reads the
// command line, chooses the edition, creates the application engine at launch, installs the
// translation, routes the application-level events to the engine, offers every delivered event
// to the engine's filter (and latches mouse-wheel steps onto a list that cannot scroll both
// ways), and supplies the hooks through which the base's project flows open, create, upgrade,
// activate and save this product's projects. One per process, reachable through instance().
#pragma once

#include "zelkor_core/app/zelkor_app.h"

#include <QPointer>
#include <QTranslator>
#include <QVariant>

#include <memory>

class FixupServices;
class FlavourDefinition;
class TovikAppEngine;
class TovikGui;
class TovikProgressOverlayWidget;

class TovikApp : public ZelkorApp
{
    Q_OBJECT

public:
    // Throws when the base or the edition cannot be made; the command line may print help or an
    // error and end the process.
    TovikApp(int& argc, char** argv);
    // The same with the given user interface (tests answer the dialogs with scripted results).
    TovikApp(int& argc, char** argv, std::unique_ptr<AppUserInterface> userInterface);
    ~TovikApp() override;

    static TovikApp* instance();
    static bool isDeveloperMode();
    // The open project's file base name, "unnamed" for a project without a path; empty without
    // an application object or an open project.
    static QString currentProjectName();

    TovikAppEngine* engine() const { return m_engine.get(); }
    FlavourDefinition* flavour() const { return m_flavour.get(); }
    const QString& languageTag() const { return m_languageTag; }
    // Whether the launch failed (the user was told and the event loop asked to end with 1).
    bool launchFailed() const { return m_launchFailed; }
    // The main window the launch made; null before launch or once it was deleted.
    TovikGui* mainWindow() const;

    // Saves a copy of the open project for a controller into a file the user chooses. A file
    // already there is replaced only by a complete copy; a failure keeps it and shows why in a
    // critical box. True when the copy was written.
    bool saveProjectForController();

    // (Re)installs the translator and re-translates the base's actions and the engine.
    void loadTranslators();
    // Builds the 34 change watches that the base attaches to every opened project database.
    void initialiseTransponders();

    bool event(QEvent* event) override;
    bool notify(QObject* receiver, QEvent* event) override;

    // Hooks of the base, in its order.
    QString text(int textId) const override;
    // Drives the main window's progress overlay; silent without a main window.
    ProgressHandler createProgressHandler() override;
    QString projectFileSuffix() const override;
    void onLaunch(ProgressHandler& progress) override;
    std::unique_ptr<ArchiveProjectInitialiser> createProjectInitialiser() override;
    std::unique_ptr<ArchiveProject> createProject(bool existingFile) override;
    Archive::DatabaseOpenOptions databaseFileSpec(const QString& workingFolder,
                                                  bool existingFile) override;
    int createDatabase() override;
    SoftwareVersion projectSoftwareVersion(const Archive::DatabaseOpenOptions& options) override;
    quint16 currentFormatVersion() const override;
    int backupsToKeep() const override;
    QString chooseProjectToOpen() override;
    // For a project never saved, its name as a file name (the dialog starts in the folder last
    // used); otherwise the base's path.
    QString suggestedSaveAsPath() const override;
    void copyDatabaseTo(const QString& workingFolder, const QUuid& uuid, int dbId) override;
    QList<TransponderRegistration> transponderRegistrations() override;
    void initialiseDatabase(int dbId) override;
    void applyInitialiser(int dbId, const ArchiveProjectInitialiser& initialiser) override;
    int loadProject(ArchiveProject& project, quint16 formatVersion, ProgressHandler& progress,
                    MessageHandler& handler) override;
    void aboutToSaveAsNew(ProgressHandler& progress) override;
    void savedAsNew(bool success) override;
    bool prepareSave(int kind, const QString& path, ArchiveProject& project,
                     MessageHandler& handler) override;
    void projectIdentityChanged(const QString& workingFolder, const QUuid& uuid) override;
    bool activateProject(int dbId, ProgressHandler& progress) override;
    void deactivateProject(int dbId, ProgressHandler& progress) override;
    void currentDatabaseChanged(int dbId) override;
    void modifiedStateChanged(bool modified) override;

public slots:
    void onArchiveEdit() override;
    void onPreferenceChanged(uint id, const QVariant& value);
    // Runs the preferences helper modally over the main window and destroys it when it returns.
    void showPreferences();
    // Runs the About helper modally over the main window and destroys it when it returns.
    void showAbout();

private:
    void construct();
    void launchApplication();
    void showMainWindow();
    void installProjectServices();
    void removeProjectServices();
    void latchWheel(QObject* receiver, QEvent* event);
    template <class Handler>
    void watchObject(Archive::ArrayId arrayId, std::int32_t objectId, Handler handler);
    template <class Handler> void watchArray(Archive::ArrayId arrayId, Handler handler);
    void takeBackResourcesOfFailedCopy();
    void reportRefusedBackgroundPictures();

    QList<TransponderRegistration> m_transponders;
    std::unique_ptr<TovikAppEngine> m_engine;
    std::unique_ptr<FlavourDefinition> m_flavour;
    QString m_languageTag;
    QTranslator m_translator;
    bool m_translatorInstalled = false;
    bool m_launchFailed = false;
    QPointer<QObject> m_wheelTarget;
    QPointer<TovikProgressOverlayWidget> m_progressOverlay;
    int m_wheelDepth = 0;
    std::unique_ptr<FixupServices> m_fixupServices;
    // Owned; a guarded pointer, since a window may also be deleted as any widget is.
    QPointer<TovikGui> m_mainWindow;
    // What the operations reported to before this application object (nothing in the program).
    AppUserInterface* m_previousOperationsUserInterface = nullptr;
    // The working folder of the copy that Save Project As New is writing; empty otherwise.
    QString m_copyFolder;
};
