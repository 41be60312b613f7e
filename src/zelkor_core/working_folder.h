// The folder in which an open project's contents live while it is edited. A project file is
// never edited in place: it is expanded into a working folder under a root the application
// chooses, named by the project's UUID and file path and guarded by a ".lock" file so that two
// running instances never share a folder, and packed back into the project file on save.
// ArchiveProject derives from it; the project layer supplies the header, the packing and the
// root through the virtual operations.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <memory>

class ProgressHandler;
class QIODevice;
class QFile;
class QLockFile;

class WorkingFolder
{
public:
    // Result of expand().
    enum ExpandResult { Expanded = 0, ExpandFailed = 1, LockedElsewhere = 2 };

    WorkingFolder(bool keepFolder, int leftoverLimit);
    // Releases the lock, then renames the folder to the rename target when one is set, or
    // removes it when the folder is not kept.
    virtual ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Records a new project file path; the folder takes the matching name when destroyed.
    // Meanwhile the folder of that name is held locked, so that another instance opening the
    // file finds it in use.
    virtual void setProjectPath(const QString& path);
    virtual QUuid uuid() const = 0;
    // The folder under which working folders are made; empty refuses create and expand.
    virtual QString workingFoldersRoot() const = 0;
    // The age of a leftover folder; a null time marks it undated (always removed).
    virtual QDateTime folderTime(const QString& folderPath) const;
    // Called when the working folder already exists; a result other than 0 stops expand.
    virtual int prepareExistingFolder(const QString& folderPath, QString& errorText);
    // Asked when another running instance holds the folder's lock.
    virtual bool shouldBreakLock();
    virtual bool writeHeader(QIODevice& device);
    // Reads the project file's header (and with it the UUID); negative means failure.
    virtual int readHeader(QIODevice& device, QString& errorText);
    // Validates a freshly expanded folder.
    virtual bool checkExpanded(const QString& folderPath);
    // Packs the folder into the device after the header.
    virtual bool writeContents(QIODevice& device, void* argument, ProgressHandler* progress);

    // Makes and locks a fresh folder for a new project or a copy.
    bool create(const QUuid& uuid, const QString& projectFilePath, ProgressHandler* progress);
    // Expands the project file into its (possibly reused) folder; see ExpandResult.
    int expand(const QString& projectFilePath, ProgressHandler* progress);
    // Expands as expand() does, except when the file's folder is the one that `inUse` (the
    // open project this one is to replace) holds: then into a fresh folder beside it, so that
    // the open project stays whole until the new one has opened. Until takeOverFolderName()
    // the fresh folder goes again when this object is destroyed.
    int expandBeside(const QString& projectFilePath, const WorkingFolder& inUse,
                     ProgressHandler* progress);
    // Whether expandBeside() expanded into a fresh folder whose name the open project holds.
    bool awaitsFolderName() const { return !m_awaitedName.isEmpty(); }
    // Called while `replaced` (the open project it expanded beside) still holds the folder
    // name: the name's lock passes to this object, which takes the name when destroyed, as
    // after a new project path, so that the file never looks free to another instance.
    // `replaced` takes no name and its folder goes, down to that lock file when the folder
    // has the name. Nothing when this object awaits no name.
    void takeOverFolderName(WorkingFolder& replaced);
    // Writes header and contents to the project file atomically: replaced whole or untouched.
    bool save(const QString& projectFilePath, ProgressHandler* progress);

    // The braced UUID, then "-" and the lower-case MD5 of the path when there is one.
    static QString folderName(const QString& projectFilePath, const QUuid& uuid);

    const QString& lastError() const { return m_lastError; }
    const QString& projectFilePath() const { return m_projectFilePath; }
    const QString& workingFolderPath() const { return m_workingFolderPath; }
    const QString& renameTarget() const { return m_renameTarget; }
    bool keepFolder() const { return m_keepFolder; }
    void setKeepFolder(bool keep) { m_keepFolder = keep; }
    int leftoverLimit() const { return m_leftoverLimit; }
    bool isLocked() const { return m_lock != nullptr; }

protected:
    void setLastError(const QString& text) { m_lastError = text; }

private:
    QString rootWithSlash() const;
    bool makeAndLock(const QString& path);
    bool openProjectFile(QFile& file, const QString& projectFilePath);
    int expandFile(const QString& projectFilePath, const WorkingFolder* inUse,
                   ProgressHandler* progress);
    int expandAside(QFile& file, const QString& projectFilePath, const QString& root,
                    const QString& named, ProgressHandler* progress);
    int lockExisting(const QString& path);
    bool takeLock(const QString& folder, bool tryOnly);
    void releaseLock();
    void holdRenameTarget();
    void releaseRenameTarget();
    void pruneLeftovers(const QString& root);
    bool extractInto(QIODevice& file, const QString& projectFilePath, const QString& folder,
                     ProgressHandler* progress);

    QString m_lastError;
    int m_leftoverLimit;
    bool m_keepFolder;
    QString m_projectFilePath;
    QString m_workingFolderPath;
    QString m_renameTarget;
    std::unique_ptr<QLockFile> m_lock;
    // The lock on the rename target while the folder is in use, and whether that folder was
    // made only to carry it.
    std::unique_ptr<QLockFile> m_targetLock;
    bool m_madeTarget = false;
    // The name a folder expanded beside an open project waits for, and whether it is kept once
    // it has it.
    QString m_awaitedName;
    bool m_keepOnceNamed = false;
    // The folder's lock went to the project that took over its name: destruction removes the
    // folder's contents and leaves the lock file to that project.
    bool m_leavesLockFile = false;
};
