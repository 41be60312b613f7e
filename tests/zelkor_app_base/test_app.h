// A small application over ZelkorApp for the tests: projects are a header ("TSTP", the UUID)
// and the working folder packed as tar with gzip; the database lives in the
// working folder (a single stream file "db.bin") with one array. Every hook call is recorded in
// `calls`.
#pragma once

#include "scripted_user_interface.h"

#include "archive/database_open_options.h"
#include "zelkor_core/app/archive_project.h"
#include "zelkor_core/app/zelkor_app.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class TestApp;

class TestProject : public ArchiveProject
{
public:
    TestProject(TestApp& app, bool keep);

    QString workingFoldersRoot() const override;
    bool writeHeader(QIODevice& device) override;
    int readHeader(QIODevice& device, QString& errorText) override;
    bool writeContents(QIODevice& device, void* argument, ProgressHandler* progress) override;
    void prepareDatabaseSpec(Archive::DatabaseOpenOptions& options, bool newProject) override;
    void modifiedChanged(bool modified) override;
    void uuidChanged(const QUuid& uuid) override;

private:
    TestApp& m_app;
};

class TestApp : public ZelkorApp
{
    Q_OBJECT
public:
    static constexpr Archive::ArrayId thingsArray = 1;

    TestApp(int& argc, char** argv, const QString& root);
    ~TestApp() override;

    ScriptedUserInterface& ui() { return static_cast<ScriptedUserInterface&>(userInterface()); }

    QString projectFileSuffix() const override { return QStringLiteral("quib"); }
    std::unique_ptr<ArchiveProject> createProject(bool existingFile) override;
    Archive::DatabaseOpenOptions databaseFileSpec(const QString& workingFolder,
                                                  bool existingFile) override;
    int createDatabase() override;
    bool handleOpenError(const Archive::DatabaseOpenOptions& options,
                         const Archive::archive_exception& error, MessageHandler& handler) override;
    SoftwareVersion projectSoftwareVersion(const Archive::DatabaseOpenOptions& options) override;
    quint16 currentFormatVersion() const override { return formatVersion; }
    int backupsToKeep() const override { return keepBackups; }
    void copyDatabaseTo(const QString& workingFolder, const QUuid& uuid, int dbId) override;
    int createArchiveDatabase(const QString& workingFolder, const QUuid& uuid,
                              MessageHandler& handler) override;
    QList<TransponderRegistration> transponderRegistrations() override;
    void initialiseDatabase(int dbId) override;
    void applyInitialiser(int dbId, const ArchiveProjectInitialiser& initialiser) override;
    int loadProject(ArchiveProject& project, quint16 formatVersion, ProgressHandler& progress,
                    MessageHandler& handler) override;
    void aboutToSaveAsNew(ProgressHandler& progress) override;
    void savedAsNew(bool success) override;
    void aboutToArchive(ProgressHandler& progress) override;
    void archived(bool success) override;
    void aboutToReplaceProject() override;
    void projectReplaced() override;
    bool prepareSave(int kind, const QString& path, ArchiveProject& project,
                     MessageHandler& handler) override;
    void projectIdentityChanged(const QString& workingFolder, const QUuid& uuid) override;
    bool activateProject(int dbId, ProgressHandler& progress) override;
    void deactivateProject(int dbId, ProgressHandler& progress) override;
    void currentDatabaseChanged(int dbId) override;
    void modifiedStateChanged(bool modified) override;
    void onArchiveEdit() override;
    QString relaunchArguments() const override { return relaunchText; }

    // Saves a small project file at the path with the given format version and closes it.
    bool makeProjectFile(const QString& path, quint16 version = 5);

    QString root;
    QStringList calls;
    quint16 formatVersion = 5;
    int keepBackups = 0;
    int loadResult = 0;
    bool activationModifies = false;
    bool activationThrows = false;
    bool prepareSaveResult = true;
    bool failContents = false;
    bool handleOpenErrors = false;
    // The database file inside the working folder that databaseFileSpec names.
    QString databaseFileName = QStringLiteral("db.bin");
    QString relaunchText;
    QList<TransponderRegistration> registrations;
    std::function<void()> duringLoad;
    std::function<void()> duringDeactivate;
    int archiveEdits = 0;
    bool archiveEditOnMainThread = true;
    QStringList startedPrograms;
    QList<QStringList> startedArguments;
};
