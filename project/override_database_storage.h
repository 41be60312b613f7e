// Holds an RDM UID override database downloaded from a controller: a temporary folder, the file
// the download writes into ("archive.quib.temp" in that folder) and the object database opened
// from it once the download has finished. The download-and-apply helper owns one through a
// subclass whose apply() takes the overrides into the open project. The folder and everything in
// it go with the object.
#pragma once

#include <QSharedPointer>
#include <QTemporaryDir>

class QFile;
class QIODevice;

class OverrideDatabaseStorage
{
public:
    OverrideDatabaseStorage();
    virtual ~OverrideDatabaseStorage();
    OverrideDatabaseStorage(const OverrideDatabaseStorage&) = delete;
    OverrideDatabaseStorage& operator=(const OverrideDatabaseStorage&) = delete;

    // What the download writes into; open for writing from the construction on, and closed
    // after discardDownload until the next download opens it again.
    QSharedPointer<QIODevice> downloadTarget() const;
    QString downloadPath() const;
    QString folderPath() const { return m_folder.path(); }

    // What a download holds once expanded: a database, nothing at all, or something else.
    enum class Content { Database, Empty, NotOverrides };
    // Expands the downloaded archive into the folder and opens its "archive.quib" as a database.
    // Empty for a download without a byte; NotOverrides, without a database left open, when the
    // file is not an archive, lacks the database or holds one of an unreadable version.
    Content load();
    // load, then apply when a database opened. False, without apply, otherwise.
    bool loadAndApply();
    // Removes the downloaded file and whatever an earlier load expanded beside it, leaving the
    // folder empty.
    void discardDownload();

    // The database opened from the download; -1 when none.
    int databaseId() const { return m_dbId; }

protected:
    // Called only with the database open.
    virtual bool apply() = 0;

private:
    void closeDatabase();
    bool openDatabase();

    QTemporaryDir m_folder;
    QSharedPointer<QFile> m_file;
    int m_dbId = -1;
};
