// Reads and writes archive streams (gzip-compressed tar, plain tar, zip, 7-Zip) over a QIODevice
// or over a callable, and maps archive entries to files and folders on disk. The working folder
// expands project files and packs them back with it; the resource manager exports resources
// through it. The formats themselves come from libarchive.
//
// No exception leaves this class: every operation returns false on failure, and the archive's
// error number and text stay available through errorNumber and errorString. An archive is
// opened once; a failed open releases it, so later operations on the object give false.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class ProgressHandler;
class QByteArray;
class QIODevice;

class FileArchive
{
public:
    enum Mode { Read = 0, Write = 1 };
    enum Format { GzipTar = 0, Tar = 1, Zip = 2, SevenZip = 3 };
    // StoredGzip: gzip at compression level 0, valid with GzipTar only.
    enum Compression { DefaultCompression = 0, StoredGzip = 1 };

    // Sets *block to the next bytes and returns their count; 0 at the end, -1 on error.
    using ReadFunction = std::function<qint64(const void** block)>;
    // Writes the bytes and returns the count written, -1 on error.
    using WriteFunction = std::function<qint64(const void* data, qint64 length)>;

    FileArchive();
    // Closes an open writer (flushing it) or releases an open reader.
    ~FileArchive();
    FileArchive(const FileArchive&) = delete;
    FileArchive& operator=(const FileArchive&) = delete;

    static bool formatSupportsCompressionMode(int format, int compression);

    // Mode Read opens the device for reading, Write for writing; the device stays open and
    // owned by the caller, and the archive starts at its current position. A device writer
    // with a combination that formatSupportsCompressionMode refuses is a programming error.
    bool dispatch(int mode, QIODevice* device, int format, int compression = DefaultCompression);
    bool openReader(QIODevice* device, int format);
    bool openWriter(QIODevice* device, int format, int compression = DefaultCompression);
    // A reading callable cannot seek: zip and 7-Zip archives are read from a device.
    bool openReader(ReadFunction read, int format);
    // Refuses a combination that formatSupportsCompressionMode rejects.
    bool openWriter(WriteFunction write, int format, int compression = DefaultCompression);

    void setProgressHandler(ProgressHandler* progress);
    // Asked before each file entry is extracted, with its name and size; a non-empty answer
    // stops the extraction with that text as the entry error, and what it made is removed.
    using EntryCheck = std::function<QString(const QString& entryName, quint64 size)>;
    void setEntryCheck(EntryCheck check);
    // Entry bytes written so far, and the same rounded up to whole blocks entry by entry.
    quint64 totalBytes() const;
    quint64 blockTotal() const;

    // Reading. Entries whose cleaned target lies outside the folder are refused (false);
    // links and other entries that are neither files nor folders are skipped, and a file entry
    // whose data runs past its declared size is refused before the excess is written. An
    // extracted file gets the entry's read, write and execute bits and is synced to disk. A
    // refused or failed entry sets an error text that names the entry and the reason, and the
    // files and folders that the extraction made before it are removed again.
    bool extractTo(const QString& folder);
    bool extractFile(const QString& entryName, const QString& folder);
    bool entryNames(QStringList& names);

    // Writing. Files are written with permissions 0644 and folders with 0755; a folder is
    // added with everything below it (symbolic links inside it are left out).
    bool addPath(const QString& path, const QString& entryName = QString());
    // A folder's contents below the prefix (a folder entry named by the prefix); with an empty
    // prefix the contents go to the top level of the archive.
    bool addFolderContents(const QString& path, const QString& prefix);
    // A file entry holding the bytes, stamped with the current time.
    bool addData(const QByteArray& data, const QString& entryName);
    // A file entry of size 0.
    bool addEmptyEntry(const QString& entryName);

    // Releases the archive; for a writer true when closing (flushing) succeeded. True when
    // nothing is open.
    bool close();
    bool isOpen() const;

    // The archive's error; after a reader is closed, its last error; otherwise the error that
    // made the last open or close fail.
    int errorNumber() const;
    QString errorString() const;
    // The text of the entry that made the last extraction fail (refused, or not writable);
    // empty when the extraction succeeded or the archive itself was at fault.
    QString entryErrorString() const;

    // Conveniences over a file, each opening it read-only: list the entries (the list is
    // emptied first and again on failure), extract one entry, extract everything.
    static bool listEntries(const QString& filePath, QStringList& names, int format = GzipTar);
    static bool extractEntry(const QString& filePath, const QString& entryName,
                             const QString& folder, int format = GzipTar);
    static bool extractAll(const QString& filePath, const QString& folder, int format = GzipTar);
    static bool extractAll(QIODevice* device, const QString& folder, int format);
    static bool extractAll(ReadFunction read, const QString& folder, int format);

    struct Private;

private:
    bool beginReader(int format);
    bool beginWriter(int format, int compression);
    bool isReader() const;
    bool isWriter() const;
    void keepErrorAndRelease();
    bool extractHeader(struct archive_entry* entry, const QString& folder);
    bool writeEntryFile(struct archive_entry* entry, const QString& name, const QString& target);
    bool copyEntryData(struct archive_entry* entry, const QString& name, int fd);
    // Creates the folder with its parents, noting the ones made.
    bool makeFolders(const QString& name, const QString& folder);
    // Set the archive's error to a text naming the entry and answer false: a refusal (a name
    // leaving the folder, a link asked for as a file) or a failure to write (with the system's
    // error number).
    bool refuseEntry(const QString& name, const QString& reason);
    bool failEntry(const QString& name, int error);
    bool addFileEntry(const QString& path, const QString& entryName);
    bool addFolderEntry(const QString& path, const QString& entryName);
    bool addFolderChildren(const QString& path, const QString& prefix);
    bool writeHeader(const QString& entryName, qint64 size, unsigned type, int permissions,
                     bool stampNow);
    void countEntryBytes(quint64 bytes);

    struct archive* m_archive = nullptr;
    int m_mode = Read;
    std::unique_ptr<Private> d;
};
