#include "project/override_database_storage.h"

#include "project/project_file_names.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/archive_exception.h"
#include "archive/database.h"
#include "archive/database_open_options.h"

#include "zelkor_core/io/extraction_space_guard.h"
#include "zelkor_core/io/file_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <stdexcept>

OverrideDatabaseStorage::OverrideDatabaseStorage()
    : m_file(new QFile(
          m_folder.filePath(QString(projectDatabaseFolderName) + QStringLiteral(".temp"))))
{
    m_file->open(QIODevice::WriteOnly);
}

OverrideDatabaseStorage::~OverrideDatabaseStorage()
{
    closeDatabase();
    m_file.reset();
}

QSharedPointer<QIODevice> OverrideDatabaseStorage::downloadTarget() const
{
    return m_file;
}

QString OverrideDatabaseStorage::downloadPath() const
{
    return m_file->fileName();
}

void OverrideDatabaseStorage::discardDownload()
{
    closeDatabase();
    m_file->remove();
    if (!m_folder.isValid())
        return;
    QDir folder(m_folder.path());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            folder.remove(entry.fileName());
    }
}

bool OverrideDatabaseStorage::loadAndApply()
{
    return load() == Content::Database && apply();
}

OverrideDatabaseStorage::Content OverrideDatabaseStorage::load()
{
    // A second download's database replaces the first one's.
    closeDatabase();
    if (!m_folder.isValid())
        return Content::NotOverrides;
    // The download may still hold its tail in the file's buffer; reading the file through a
    // second object before it is written out would read it short. The file stays open, so that
    // a retried download can write into it again.
    if (m_file->isOpen())
        m_file->flush();
    QFile downloaded(m_file->fileName());
    if (!downloaded.exists() || !downloaded.open(QIODevice::ReadOnly))
        return Content::NotOverrides;
    if (downloaded.size() == 0)
        return Content::Empty;
    {
        FileArchive archive;
        // The download is outside input: what it expands to must fit what it could hold and the
        // disk, as for a project file.
        ExtractionSpaceGuard guard(m_folder.path(), quint64(downloaded.size()));
        archive.setEntryCheck([&guard](const QString&, quint64 size) {
            return guard.admit(size) == ExtractionSpaceGuard::Fits
                       ? QString()
                       : QStringLiteral("the downloaded overrides do not fit");
        });
        if (!archive.dispatch(FileArchive::Read, &downloaded, FileArchive::GzipTar) ||
            !archive.extractTo(m_folder.path()))
            return Content::NotOverrides;
    }
    downloaded.close();
    return openDatabase() ? Content::Database : Content::NotOverrides;
}

bool OverrideDatabaseStorage::openDatabase()
{
    try {
        // Autosave off: the database is read, never written back.
        m_dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                           overrideStorageKindTable().data(), -1);
        Archive::DatabaseOpenOptions options;
        options.path = QDir(m_folder.path()).filePath(QString(projectDatabaseFolderName));
        options.version = projectArchiveVersion;
        options.openExisting = true;
        Archive::Database::open(options, m_dbId);
    } catch (const std::exception&) {
        closeDatabase();
        return false;
    }
    return true;
}

void OverrideDatabaseStorage::closeDatabase()
{
    if (m_dbId == -1)
        return;
    if (Archive::Database::exists(m_dbId)) {
        Archive::Database::clear(m_dbId);
        Archive::Database::destroy(m_dbId);
    }
    m_dbId = -1;
}
