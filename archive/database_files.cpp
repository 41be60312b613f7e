// The files of a database (static members of Database): opening an existing database or
// starting a new one, saving (whole or only what changed), save-as, save-copy, export into an
// archive file, export of one array, and the file modification time. Open also installs the save
// that the autosave timers run.
//
// Layouts: a folder holding the index file and, per saved array that holds slots, the file
// <name>.<suffix> or the folder <name> of segment files "<first>-<last>.<suffix>"; or one
// stream file holding every array. Errors: code 5 for every failure to open or read, code 7 for
// every failure to write; a file newer than the accepted version throws version_exception
// unchanged.
#include "archive/database.h"

#include "archive/array_files.h"
#include "archive/database_open_options.h"
#include "archive/database_streams.h"
#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/recursive_lock_holder.h"
#include "archive/registry.h"
#include "archive/version_exception.h"
#include "archive/write_error.h"
#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/io/file_system.h"
#include "zelkor_core/io/file_utils.h"
#include "zelkor_core/progress_handler.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <stdexcept>

namespace Archive {

namespace {

constexpr quint32 endOfArrays = 0xFFFFFFFFu;

ArrayFileSuffixes suffixesOf(const Database& db)
{
    return ArrayFileSuffixes{db.files.binarySuffix, db.files.textSuffix};
}

Database& initialisedDatabase(int dbId)
{
    Database& db = Database::get(dbId);
    if (!db.isInitialised())
        throw archive_exception(ErrorCode::DatabaseNotInitialised, archive_exception::none,
                                archive_exception::none, std::uint32_t(db.id()));
    return db;
}

archive_exception dbError(const Database& db, int code)
{
    return archive_exception(code, archive_exception::none, archive_exception::none,
                             std::uint32_t(db.id()));
}

// The four locks in their fixed order, released in reverse.
class AllLocks
{
public:
    explicit AllLocks(Database& db)
        : edit(db.editLock), file(db.fileLock), data(db.dataLock), transponder(db.transponderLock)
    {
    }

private:
    RecursiveLockHolder edit;
    RecursiveLockHolder file;
    RecursiveLockHolder data;
    RecursiveLockHolder transponder;
};

// Calls `saving` with true now and with false when the scope ends, also on failure.
class SavingNotice
{
public:
    explicit SavingNotice(Database& db) : m_db(db) { notify(true); }
    ~SavingNotice() { notify(false); }

private:
    void notify(bool starting)
    {
        if (m_db.callbacks.saving)
            m_db.callbacks.saving(m_db.id(), starting);
    }
    Database& m_db;
};

// Ends the progress stage when the scope ends, also on failure.
class ProgressStage
{
public:
    ProgressStage(ProgressHandler* handler, std::size_t steps) : m_handler(handler)
    {
        if (m_handler)
            m_handler->beginStage(steps, 0);
    }
    ~ProgressStage()
    {
        if (m_handler)
            m_handler->endStage();
    }
    void step(std::size_t position)
    {
        if (m_handler)
            m_handler->setValue(position);
    }

private:
    ProgressHandler* m_handler;
};

QString indexPath(const QString& folder, const Database& db)
{
    return folder + QLatin1Char('/') + db.files.indexFileName;
}

// The index file: header bytes, uuid, revision, in QDataStream's default encoding.
void writeIndex(const QString& path, const QByteArray& header, const QUuid& uuid,
                const QUuid& revision)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw write_error("Unable to open file", write_error::foundNoRoom(file));
    QDataStream out(&file);
    out << header << uuid << revision;
    if (out.status() != QDataStream::Ok || !FileUtils::commitSaveFile(file))
        throw write_error("Error writing to file", write_error::foundNoRoom(file));
}

void readIndex(const QString& path, Database& db, DatabaseOpenOptions& options)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw dbError(db, ErrorCode::FileOpenError);
    QDataStream in(&file);
    QByteArray header;
    QUuid uuid;
    in >> header >> uuid;
    if (in.status() != QDataStream::Ok || uuid.isNull())
        throw dbError(db, ErrorCode::FileOpenError);
    QUuid revision;
    if (file.bytesAvailable() >= 16)
        in >> revision;
    // The database keeps writing the caller's header bytes; the ones read go back to the caller.
    options.header = header;
    db.files.uuid = uuid;
    db.files.revision = revision;
}

bool isSingleFileSuffix(const QString& path, const QString& suffix)
{
    return !suffix.isEmpty() && QFileInfo(path).suffix() == suffix;
}

void openSingleFile(Database& db, DatabaseOpenOptions& options, ProgressStage& progress)
{
    const QString& path = options.path;
    const bool binary = isSingleFileSuffix(path, db.files.binarySuffix);
    if (!binary && !isSingleFileSuffix(path, db.files.textSuffix))
        throw dbError(db, ErrorCode::FileOpenError);
    // The header read goes back to the caller; the database keeps the caller's one for its saves.
    const auto in = DatabaseStreams::openReader(path, binary, options.version, &options.header);
    options.foundVersion = in->version;
    const int outerTag = in->peekTag() == Codes::OldFormatArchiveDatabase
                             ? Codes::OldFormatArchiveDatabase
                             : Codes::ArchiveDatabase;
    in->readOpeningTag(outerTag);
    QUuid uuid, revision;
    *in >> uuid;
    if (outerTag == Codes::ArchiveDatabase)
        *in >> revision;
    db.files.uuid = uuid;
    db.files.revision = revision;
    in->storeValue(InStream::LoadContextKey, options.context);
    db.files.singleFile = true;
    db.files.binary = binary;
    for (std::size_t position = 0;; ++position) {
        quint32 arrayId = 0;
        *in >> arrayId;
        if (in->failed())
            throw std::runtime_error("Error reading from file");
        if (arrayId == endOfArrays)
            break;
        ObjectArray* array = db.array(arrayId);
        if (!array)
            throw archive_exception(ErrorCode::UnknownArray, archive_exception::none, arrayId,
                                    std::uint32_t(db.id()));
        progress.step(position);
        ArrayFiles::load(*array, in.get(), path, suffixesOf(db), options.version, options.context,
                         nullptr);
    }
    in->readClosingTag(outerTag);
}

void openFolder(Database& db, DatabaseOpenOptions& options, ProgressStage& progress)
{
    readIndex(indexPath(options.path, db), db, options);
    db.files.singleFile = false;
    std::size_t position = 0;
    for (ArrayId arrayId : db.arrayOrder) {
        progress.step(position++);
        ArrayFiles::load(*db.arrays[arrayId], nullptr, options.path, suffixesOf(db),
                         options.version, options.context, &options.foundVersion);
    }
}

void openExisting(Database& db, DatabaseOpenOptions& options)
{
    const QFileInfo info(options.path);
    if (options.path.isEmpty() || !info.exists())
        throw dbError(db, ErrorCode::FileOpenError);
    ProgressStage progress(options.progress, db.arrayOrder.size());
    if (info.isDir())
        openFolder(db, options, progress);
    else
        openSingleFile(db, options, progress);
}

void startNew(Database& db, const DatabaseOpenOptions& options)
{
    if (options.path.isEmpty() || QFileInfo::exists(options.path))
        throw dbError(db, ErrorCode::FileOpenError);
    db.files.uuid = QUuid::createUuid();
    db.setModified(true);
    emit db.requestAutoSaveTimer();
}

// Writes a single-file database: tag 56, uuid, revision, every array by id, end marker.
void writeSingleFile(Database& db, const QString& path, bool binary, std::uint16_t version,
                     const QUuid& uuid, const QUuid& revision, bool force)
{
    const auto out = DatabaseStreams::openWriter(path, binary, version, &db.files.header);
    out->writeOpeningTag(Codes::ArchiveDatabase, true);
    *out << uuid << revision;
    for (ArrayId arrayId : db.arrayOrder) {
        *out << quint32(arrayId);
        ArrayFiles::save(*db.arrays[arrayId], out.get(), version, QString(), suffixesOf(db), force,
                         db.callbacks, db.id());
    }
    *out << endOfArrays;
    out->writeClosingTag(Codes::ArchiveDatabase);
    DatabaseStreams::closeWriter(*out);
}

void makeFolder(const Database& db, const QString& path)
{
    errno = 0;
    if (QDir().mkpath(path) && QFileInfo(path).isDir())
        return;
    archive_exception error = dbError(db, ErrorCode::FileSaveError);
    error.outOfSpace = errno == ENOSPC || errno == EDQUOT;
    throw error;
}

// Runs a write; any runtime error other than an archive error of its own becomes code 7.
template <class Write> void reportingSaveErrors(const Database& db, Write&& write)
{
    try {
        write();
    } catch (const archive_exception& e) {
        if (e.code == ErrorCode::FileSaveError)
            throw;
        throw dbError(db, ErrorCode::FileSaveError);
    } catch (const write_error& e) {
        archive_exception error = dbError(db, ErrorCode::FileSaveError);
        error.outOfSpace = e.outOfSpace;
        throw error;
    } catch (const std::runtime_error&) {
        throw dbError(db, ErrorCode::FileSaveError);
    }
}

struct CopyLayout
{
    bool singleFile;
    bool binary;
};

CopyLayout chooseLayout(const Database& db, int binaryMode, int singleMode)
{
    return CopyLayout{singleMode == 0 ? db.files.singleFile : singleMode == 1,
                      binaryMode == 0 ? db.files.binary : binaryMode == 1};
}

QString suffixFor(const Database& db, bool binary)
{
    return binary ? db.files.binarySuffix : db.files.textSuffix;
}

// Saves one array into a folder database. An array that never held a slot gets no file (and
// loses a stale one): reading finds none and leaves the array empty, so a forced save, as a
// copy makes, writes no file that a plain save would not.
void saveIntoFolder(Database& db, ObjectArray& array, const QString& folder, std::uint16_t version,
                    bool force)
{
    if (array.isSaved() && array.slotCount() == 0) {
        const QString base = folder + QLatin1Char('/') + array.name;
        if (array.segmentSize() == 0)
            QFile::remove(base + QLatin1Char('.') + suffixFor(db, array.isBinary()));
        else
            QDir().rmdir(base); // only when no segment file is left in it
        if (!force)
            array.modifiedIds.reset();
        return;
    }
    ArrayFiles::save(array, nullptr, version, folder, suffixesOf(db), force, db.callbacks, db.id());
}

void checkCopyTarget(const Database& db, const QString& path, const CopyLayout& layout)
{
    if (layout.singleFile) {
        if (!isSingleFileSuffix(path, suffixFor(db, layout.binary)))
            throw dbError(db, ErrorCode::FileSaveError);
        return;
    }
    const QFileInfo info(path);
    if (info.exists() &&
        (!info.isDir() || !QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot |
                                              QDir::Hidden | QDir::System)))
        throw dbError(db, ErrorCode::FileSaveError);
}

// Puts an array's flags back when the scope ends, also on failure.
class FlagsRestorer
{
public:
    explicit FlagsRestorer(ObjectArray& array) : m_array(array), m_flags(array.flags) {}
    ~FlagsRestorer() { m_array.flags = m_flags; }
    FlagsRestorer(const FlagsRestorer&) = delete;
    FlagsRestorer& operator=(const FlagsRestorer&) = delete;

private:
    ObjectArray& m_array;
    std::uint32_t m_flags;
};

// Saves every array forced into the folder in the chosen format, restoring each array's own
// format afterwards.
void writeCopyFolder(Database& db, const QString& path, std::uint16_t version, bool binary)
{
    for (ArrayId arrayId : db.arrayOrder) {
        ObjectArray& array = *db.arrays[arrayId];
        FlagsRestorer restore(array);
        ArrayFiles::setFormat(array, binary);
        saveIntoFolder(db, array, path, version, true);
    }
}

// A temporary file or folder that is removed with everything in it when the scope ends.
class TemporaryCopy
{
public:
    TemporaryCopy(bool singleFile, const QString& suffix)
    {
        if (singleFile) {
            QTemporaryFile file(QDir::tempPath() + QStringLiteral("/XXXXXX.") + suffix);
            file.setAutoRemove(false);
            if (file.open())
                m_path = file.fileName();
        } else {
            m_path = makeUniqueFolder(QStringLiteral("dp"));
        }
    }
    ~TemporaryCopy()
    {
        if (!m_path.isEmpty())
            deletePath(m_path);
    }
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Packs the copy into the archive file at target; true only when every entry and the close
// succeeded.
bool packCopy(const QString& copy, bool singleFile, const QString& target, const QString& suffix)
{
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    FileArchive archive;
    if (!archive.openWriter(&file, FileArchive::GzipTar))
        return false;
    bool ok = singleFile
                  ? archive.addPath(copy, QFileInfo(target).baseName() + QLatin1Char('.') + suffix)
                  : archive.addFolderContents(copy, QString());
    ok = archive.close() && ok;
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

} // namespace

void Database::open(DatabaseOpenOptions& options, int dbId)
{
    Database& db = initialisedDatabase(dbId);
    AllLocks locks(db);
    db.files.path = options.path;
    db.files.header = options.header;
    try {
        if (options.openExisting)
            openExisting(db, options);
        else
            startNew(db, options);
    } catch (const version_exception&) {
        throw;
    } catch (const std::runtime_error&) {
        throw dbError(db, ErrorCode::FileOpenError);
    }
    if (options.callbacks)
        db.callbacks = *options.callbacks;
    const int id = db.id();
    db.setAutoSaveAction([id] { Database::save(id, 0); });
}

void Database::save(int dbId, int flags)
{
    Database& db = initialisedDatabase(dbId);
    RecursiveLockHolder file(db.fileLock);
    const bool force = (flags & SaveForce) != 0 || db.m_wholeSaveDue;
    if (!db.modified() && !force)
        return;
    {
        SavingNotice notice(db);
        if (flags & SaveNewRevision)
            db.files.revision = QUuid::createUuid();
        reportingSaveErrors(db, [&] {
            const QString& path = db.files.path;
            if (db.files.singleFile) {
                writeSingleFile(db, path, db.files.binary, db.files.streamVersion, db.files.uuid,
                                db.files.revision, force);
                return;
            }
            makeFolder(db, path);
            for (ArrayId arrayId : db.arrayOrder)
                saveIntoFolder(db, *db.arrays[arrayId], path, db.files.streamVersion, force);
            writeIndex(indexPath(path, db), db.files.header, db.files.uuid, db.files.revision);
        });
    }
    db.m_wholeSaveDue = false;
    db.setModified(false);
}

void Database::moveFiles(const QString& path, const QUuid& uuid, int dbId)
{
    Database& db = initialisedDatabase(dbId);
    RecursiveLockHolder file(db.fileLock);
    db.files.path = path;
    db.files.uuid = uuid;
    db.m_wholeSaveDue = true;
    db.setModified(true);
}

void Database::saveAs(const QString& path, std::uint16_t version, int binaryMode, int singleMode,
                      const QUuid* uuid, int dbId)
{
    Database& db = initialisedDatabase(dbId);
    RecursiveLockHolder file(db.fileLock);
    SavingNotice notice(db);
    db.files.uuid = saveCopy(path, version, binaryMode, singleMode, uuid, dbId);
    db.files.revision = QUuid::createUuid();
    db.files.path = path;
    if (binaryMode != 0)
        db.files.binary = binaryMode == 1;
    if (singleMode != 0)
        db.files.singleFile = singleMode == 1;
    db.files.streamVersion = version;
    db.m_wholeSaveDue = false;
    db.setModified(false);
}

QUuid Database::saveCopy(const QString& path, std::uint16_t version, int binaryMode, int singleMode,
                         const QUuid* uuid, int dbId)
{
    Database& db = initialisedDatabase(dbId);
    RecursiveLockHolder file(db.fileLock);
    const QUuid written = uuid ? *uuid : db.files.uuid;
    const CopyLayout layout = chooseLayout(db, binaryMode, singleMode);
    checkCopyTarget(db, path, layout);
    reportingSaveErrors(db, [&] {
        if (layout.singleFile) {
            writeSingleFile(db, path, layout.binary, version, written, QUuid(), true);
            return;
        }
        makeFolder(db, path);
        writeCopyFolder(db, path, version, layout.binary);
        writeIndex(indexPath(path, db), db.files.header, written, QUuid());
    });
    return written;
}

bool Database::exportArchive(const QString& path, std::uint16_t version, int binaryMode,
                             int singleMode, int dbId)
{
    Database& db = initialisedDatabase(dbId);
    RecursiveLockHolder file(db.fileLock);
    const CopyLayout layout = chooseLayout(db, binaryMode, singleMode);
    const QString suffix = suffixFor(db, layout.binary);
    bool ok = false;
    {
        TemporaryCopy copy(layout.singleFile, suffix);
        if (!copy.path().isEmpty()) {
            // A failing copy raises code 7 before the target is touched.
            const QUuid uuid = db.files.uuid;
            saveCopy(copy.path(), version, layout.binary ? 1 : 2, layout.singleFile ? 1 : 2, &uuid,
                     dbId);
            ok = packCopy(copy.path(), layout.singleFile, path, suffix);
        }
    }
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool Database::exportArray(ArrayId arrayId, const QString& folder, int dbId)
{
    Database& db = Database::get(dbId);
    RecursiveLockHolder file(db.fileLock);
    ObjectArray* array = db.array(arrayId);
    if (!array)
        throw archive_exception(ErrorCode::ArrayNotPresent, INVALID_OBJECT, arrayId,
                                std::uint32_t(db.id()));
    FlagsRestorer restore(*array);
    ArrayFiles::setSegmentSize(*array, 0);
    reportingSaveErrors(db, [&] {
        ArrayFiles::save(*array, nullptr, db.files.streamVersion, folder, suffixesOf(db), true,
                         db.callbacks, db.id());
    });
    return true;
}

std::uint32_t Database::fileModifiedTime(int dbId)
{
    Database& db = Database::get(dbId);
    RecursiveLockHolder file(db.fileLock);
    const QString path = db.files.singleFile ? db.files.path : indexPath(db.files.path, db);
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    return static_cast<std::uint32_t>(info.lastModified().toSecsSinceEpoch());
}

} // namespace Archive
