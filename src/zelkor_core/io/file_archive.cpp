#include "zelkor_core/io/file_archive.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/progress_handler.h"
#include "zelkor_core/progress_stage.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

struct FileArchive::Private
{
    QIODevice* device = nullptr;
    qint64 start = 0;
    char buffer[1024];
    quint64 totalBytes = 0;
    quint64 blockSize = 4096;
    quint64 blockTotal = 0;
    ProgressHandler* progress = nullptr;
    ReadFunction read;
    WriteFunction write;
    int lastErrorNumber = 0;
    QString lastError;
    // Files and folders made by the running extraction that did not exist before, in the
    // order made, so that a failed extraction can take them away again.
    QStringList made;
    // The text of the entry that made the last extraction fail.
    QString entryError;
    FileArchive::EntryCheck entryCheck;
};

namespace {

using Private = FileArchive::Private;

constexpr qint64 fileChunkSize = 8192;

// Entry names are UTF-8 whatever the process locale: libarchive converts names through the
// thread's character set, so every call into it runs under a UTF-8 character-type locale.
class Utf8Names
{
public:
    Utf8Names()
    {
        if (locale_t utf8 = utf8Locale())
            m_previous = uselocale(utf8);
    }
    ~Utf8Names()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    // Made once and kept for the life of the process.
    static locale_t utf8Locale()
    {
        static const locale_t locale = [] {
            for (const char* name : {"C.UTF-8", "en_US.UTF-8", "UTF-8"}) {
                if (locale_t made = newlocale(LC_CTYPE_MASK, name, locale_t(nullptr)))
                    return made;
            }
            return locale_t(nullptr);
        }();
        return locale;
    }

    locale_t m_previous = nullptr;
};

Private* privateOf(void* clientData)
{
    return static_cast<Private*>(clientData);
}

int openDevice(struct archive* a, void* clientData)
{
    const Private* p = privateOf(clientData);
    if (p->device && p->device->isOpen())
        return ARCHIVE_OK;
    archive_set_error(a, 9, "IO device isn't open");
    return ARCHIVE_FATAL;
}

la_ssize_t readDevice(struct archive* a, void* clientData, const void** block)
{
    Private* p = privateOf(clientData);
    const qint64 count = p->device->read(p->buffer, qint64(sizeof(p->buffer)));
    if (count < 0) {
        archive_set_error(a, errno, "IO device read error");
        return -1;
    }
    *block = p->buffer;
    return la_ssize_t(count);
}

la_ssize_t writeDevice(struct archive* a, void* clientData, const void* data, size_t length)
{
    const qint64 count =
        privateOf(clientData)->device->write(static_cast<const char*>(data), qint64(length));
    if (count < 0) {
        archive_set_error(a, errno, "IO device write error");
        return -1;
    }
    return la_ssize_t(count);
}

int closeNothing(struct archive*, void*)
{
    return ARCHIVE_OK; // the device stays open: it belongs to the caller
}

int openCallable(struct archive*, void*)
{
    return ARCHIVE_OK;
}

// Offsets handed to libarchive count from the archive's start, which need not be the device's
// first byte (a project file has its header in front).
la_int64_t seekDevice(struct archive* a, void* clientData, la_int64_t offset, int whence)
{
    Private* p = privateOf(clientData);
    qint64 base = 0;
    if (whence == SEEK_SET) {
        base = p->start;
    } else if (whence == SEEK_CUR) {
        base = p->device->pos();
    } else if (whence == SEEK_END) {
        base = p->device->size();
        if (base <= 0) {
            archive_set_error(a, ARCHIVE_FATAL, "File device reported zero or negative size");
            return ARCHIVE_FATAL;
        }
    } else {
        return ARCHIVE_FATAL;
    }
    const qint64 target = base + offset;
    if (target < p->start) {
        archive_set_error(a, ARCHIVE_FATAL, "Tried to seek off start of file");
        return ARCHIVE_FATAL;
    }
    if (target > p->device->size()) {
        archive_set_error(a, ARCHIVE_FATAL, "Tried to seek off end of file");
        return ARCHIVE_FATAL;
    }
    if (!p->device->seek(target)) {
        archive_set_error(a, errno, "File seek failed");
        return ARCHIVE_FATAL;
    }
    return p->device->pos() - p->start;
}

la_ssize_t readCallable(struct archive*, void* clientData, const void** block)
{
    const qint64 count = privateOf(clientData)->read(block);
    return count == -1 ? la_ssize_t(ARCHIVE_FATAL) : la_ssize_t(count);
}

la_ssize_t writeCallable(struct archive*, void* clientData, const void* data, size_t length)
{
    const qint64 count = privateOf(clientData)->write(data, qint64(length));
    return count == -1 ? la_ssize_t(ARCHIVE_FATAL) : la_ssize_t(count);
}

int enableReadFormat(struct archive* a, int format)
{
    switch (format) {
    case FileArchive::GzipTar:
        if (archive_read_support_filter_gzip(a) < ARCHIVE_WARN)
            return ARCHIVE_FATAL;
        return archive_read_support_format_tar(a);
    case FileArchive::Tar:
        return archive_read_support_format_tar(a);
    case FileArchive::Zip:
        return archive_read_support_format_zip(a);
    case FileArchive::SevenZip:
        return archive_read_support_format_7zip(a);
    default:
        return ARCHIVE_FATAL;
    }
}

int setWriteFormat(struct archive* a, int format, int compression)
{
    switch (format) {
    case FileArchive::GzipTar:
        if (archive_write_add_filter_gzip(a) < ARCHIVE_WARN)
            return ARCHIVE_FATAL;
        if (compression == FileArchive::StoredGzip &&
            archive_write_set_filter_option(a, "gzip", "compression-level", "0") != ARCHIVE_OK)
            return ARCHIVE_FATAL;
        return archive_write_set_format_gnutar(a);
    case FileArchive::Tar:
        return archive_write_set_format_gnutar(a);
    case FileArchive::Zip:
        return archive_write_set_format_zip(a);
    case FileArchive::SevenZip:
        return archive_write_set_format_7zip(a);
    default:
        return ARCHIVE_FATAL;
    }
}

QString errorText(struct archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QString();
}

QString entryName(struct archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* raw = archive_entry_pathname(entry))
        return QFile::decodeName(raw);
    return QString();
}

// The cleaned target, or a null string when it would leave the folder.
QString targetInside(const QString& folder, const QString& name)
{
    const QString base = QDir::cleanPath(folder);
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + name);
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (target == base || target.startsWith(prefix))
        return target;
    return QString();
}

// Hard links and symbolic links are never materialised.
bool isPlainFile(struct archive_entry* entry)
{
    return archive_entry_filetype(entry) == AE_IFREG && !archive_entry_hardlink(entry) &&
           !archive_entry_symlink(entry);
}

QString joined(const QString& prefix, const QString& name)
{
    return prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
}

QString archiveText(const char* text)
{
    return QCoreApplication::translate("FileArchive", text);
}

// Why an entry that is not a plain file cannot be extracted as one.
QString notPlainFileReason(struct archive_entry* entry)
{
    if (archive_entry_symlink(entry) || archive_entry_filetype(entry) == AE_IFLNK)
        return archiveText("it is a symbolic link");
    if (archive_entry_hardlink(entry))
        return archiveText("it is a hard link");
    return archiveText("it is not a regular file");
}

// The missing folders from `folder` upwards, outermost first.
QStringList missingFolders(const QString& folder)
{
    QStringList missing;
    for (QString path = QDir::cleanPath(folder); !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return missing;
}

// Removes what an extraction made, newest first; folders only when they are empty again.
void removeMade(const QStringList& made)
{
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        const QFileInfo info(*it);
        if (info.isDir() && !info.isSymLink())
            QDir().rmdir(*it);
        else
            QFile::remove(*it);
    }
}

} // namespace

FileArchive::FileArchive() : d(std::make_unique<Private>()) {}

FileArchive::~FileArchive()
{
    close();
}

bool FileArchive::formatSupportsCompressionMode(int format, int compression)
{
    return compression == DefaultCompression || (compression == StoredGzip && format == GzipTar);
}

bool FileArchive::dispatch(int mode, QIODevice* device, int format, int compression)
{
    if (mode == Read)
        return openReader(device, format);
    if (mode == Write)
        return openWriter(device, format, compression);
    return false;
}

bool FileArchive::openReader(QIODevice* device, int format)
{
    const Utf8Names utf8Names;
    if (m_archive || !device)
        return false;
    d->device = device;
    d->start = device->pos();
    if (!beginReader(format))
        return false;
    if (archive_read_set_seek_callback(m_archive, seekDevice) != ARCHIVE_OK ||
        archive_read_open2(m_archive, d.get(), openDevice, readDevice, nullptr, closeNothing) !=
            ARCHIVE_OK) {
        keepErrorAndRelease();
        return false;
    }
    return true;
}

bool FileArchive::openReader(ReadFunction read, int format)
{
    const Utf8Names utf8Names;
    if (m_archive || !read)
        return false;
    d->read = std::move(read);
    if (!beginReader(format))
        return false;
    if (archive_read_open2(m_archive, d.get(), openCallable, readCallable, nullptr, closeNothing) !=
        ARCHIVE_OK) {
        keepErrorAndRelease();
        return false;
    }
    return true;
}

bool FileArchive::openWriter(QIODevice* device, int format, int compression)
{
    const Utf8Names utf8Names;
    if (m_archive || !device)
        return false;
    d->device = device;
    d->start = device->pos();
    ZELKOR_ASSERT(formatSupportsCompressionMode(format, compression));
    if (!beginWriter(format, compression))
        return false;
    if (archive_write_open(m_archive, d.get(), openDevice, writeDevice, closeNothing) !=
        ARCHIVE_OK) {
        keepErrorAndRelease();
        return false;
    }
    return true;
}

bool FileArchive::openWriter(WriteFunction write, int format, int compression)
{
    const Utf8Names utf8Names;
    if (m_archive || !write || !formatSupportsCompressionMode(format, compression))
        return false;
    d->write = std::move(write);
    if (!beginWriter(format, compression))
        return false;
    if (archive_write_open(m_archive, d.get(), openCallable, writeCallable, closeNothing) !=
        ARCHIVE_OK) {
        keepErrorAndRelease();
        return false;
    }
    return true;
}

bool FileArchive::beginReader(int format)
{
    m_archive = archive_read_new();
    m_mode = Read;
    if (!m_archive)
        return false;
    if (enableReadFormat(m_archive, format) < ARCHIVE_WARN) {
        keepErrorAndRelease();
        return false;
    }
    return true;
}

bool FileArchive::beginWriter(int format, int compression)
{
    d->totalBytes = 0;
    d->blockTotal = 0;
    m_archive = archive_write_new();
    m_mode = Write;
    if (!m_archive)
        return false;
    if (setWriteFormat(m_archive, format, compression) < ARCHIVE_WARN ||
        archive_write_set_bytes_in_last_block(m_archive, 1) != ARCHIVE_OK) {
        keepErrorAndRelease();
        return false;
    }
    return true;
}

void FileArchive::keepErrorAndRelease()
{
    d->lastErrorNumber = archive_errno(m_archive);
    d->lastError = errorText(m_archive);
    if (m_mode == Write)
        archive_write_free(m_archive);
    else
        archive_read_free(m_archive);
    m_archive = nullptr;
}

bool FileArchive::isReader() const
{
    return m_archive && m_mode == Read;
}

bool FileArchive::isWriter() const
{
    return m_archive && m_mode == Write;
}

bool FileArchive::isOpen() const
{
    return m_archive != nullptr;
}

void FileArchive::setEntryCheck(EntryCheck check)
{
    d->entryCheck = std::move(check);
}

void FileArchive::setProgressHandler(ProgressHandler* progress)
{
    d->progress = progress;
}

quint64 FileArchive::totalBytes() const
{
    return d->totalBytes;
}

quint64 FileArchive::blockTotal() const
{
    return d->blockTotal;
}

int FileArchive::errorNumber() const
{
    return m_archive ? archive_errno(m_archive) : d->lastErrorNumber;
}

QString FileArchive::errorString() const
{
    return m_archive ? errorText(m_archive) : d->lastError;
}

QString FileArchive::entryErrorString() const
{
    return d->entryError;
}

bool FileArchive::close()
{
    const Utf8Names utf8Names;
    if (!m_archive)
        return true;
    bool closed = false;
    if (m_mode == Write) {
        closed = archive_write_close(m_archive) == ARCHIVE_OK;
        if (!closed) {
            d->lastErrorNumber = archive_errno(m_archive);
            d->lastError = errorText(m_archive);
        }
        closed = archive_write_free(m_archive) == ARCHIVE_OK && closed;
    } else {
        // A reader keeps its last error (a refused entry, say) for the caller after closing.
        d->lastErrorNumber = archive_errno(m_archive);
        d->lastError = errorText(m_archive);
        closed = archive_read_free(m_archive) == ARCHIVE_OK;
    }
    m_archive = nullptr;
    return closed;
}

bool FileArchive::extractTo(const QString& folder)
{
    const Utf8Names utf8Names;
    if (!isReader() || folder.isEmpty())
        return false;
    ProgressHandler* progress = d->progress;
    if (progress)
        progress->beginSilentStage(0);
    ProgressStage stage(progress);
    d->made.clear();
    d->entryError.clear();
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int result = archive_read_next_header(m_archive, &entry);
        if (result == ARCHIVE_EOF) {
            d->made.clear();
            return true;
        }
        if (result < ARCHIVE_WARN || !extractHeader(entry, folder)) {
            // Nothing half-extracted stays behind.
            removeMade(d->made);
            d->made.clear();
            return false;
        }
        if (progress)
            progress->advance(1);
    }
}

bool FileArchive::extractHeader(struct archive_entry* entry, const QString& folder)
{
    const QString name = entryName(entry);
    const QString target = targetInside(folder, name);
    if (target.isNull())
        return refuseEntry(name, archiveText("it points outside the target folder"));
    if (isPlainFile(entry))
        return writeEntryFile(entry, name, target);
    if (archive_entry_filetype(entry) == AE_IFDIR && !archive_entry_hardlink(entry))
        return makeFolders(name, target);
    return true; // links, devices, pipes: skipped
}

bool FileArchive::refuseEntry(const QString& name, const QString& reason)
{
    const QString text = archiveText("Refused archive entry '%1': %2").arg(name, reason);
    archive_set_error(m_archive, EPERM, "%s", text.toUtf8().constData());
    d->entryError = text;
    return false;
}

bool FileArchive::failEntry(const QString& name, int error)
{
    if (error == 0)
        error = EIO; // the call failed without saying why
    const QString text =
        archiveText("Unable to extract archive entry '%1': %2").arg(name, qt_error_string(error));
    archive_set_error(m_archive, error, "%s", text.toUtf8().constData());
    d->entryError = text;
    return false;
}

bool FileArchive::makeFolders(const QString& name, const QString& folder)
{
    const QStringList missing = missingFolders(folder);
    errno = 0;
    const bool made = QDir().mkpath(folder);
    const int error = errno;
    for (const QString& path : missing) {
        if (QFileInfo::exists(path))
            d->made.append(path);
    }
    return made || failEntry(name, error);
}

// The file is opened without following a symbolic link already standing at the target.
bool FileArchive::writeEntryFile(struct archive_entry* entry, const QString& name,
                                 const QString& target)
{
    if (d->entryCheck) {
        const QString refusal =
            d->entryCheck(name, quint64(std::max<la_int64_t>(0, archive_entry_size(entry))));
        if (!refusal.isEmpty()) {
            archive_set_error(m_archive, ENOSPC, "%s", refusal.toUtf8().constData());
            d->entryError = refusal;
            return false;
        }
    }
    if (!makeFolders(name, QFileInfo(target).path()))
        return false;
    const bool existed = QFileInfo(target).exists() || QFileInfo(target).isSymLink();
    const int fd = ::open(QFile::encodeName(target).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return failEntry(name, errno);
    if (!existed)
        d->made.append(target);
    if (!copyEntryData(entry, name, fd)) {
        ::close(fd);
        return false;
    }
    const bool finished = ::fchmod(fd, archive_entry_perm(entry) & 0777) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return finished || failEntry(name, error);
}

// Copies the entry's data into the file, holes skipped as seeks. A declared size bounds the
// data: a block that would pass it refuses the entry before it is written, so an entry cannot
// write more than the size its entry check admitted (a compressed entry can expand a
// thousandfold beyond a size it lies about). A failed read keeps the archive's own error:
// damaged data is no fault of the entry.
bool FileArchive::copyEntryData(struct archive_entry* entry, const QString& name, int fd)
{
    const bool bounded = archive_entry_size_is_set(entry) != 0;
    const la_int64_t declared = std::max<la_int64_t>(0, archive_entry_size(entry));
    la_int64_t written = 0;
    // Where the data ends: the declared size, beyond the last write when the entry ends in a
    // hole (libarchive reports a short entry as an error, so only a hole falls short of it).
    la_int64_t end = bounded ? declared : 0;
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int result = archive_read_data_block(m_archive, &block, &size, &offset);
        // The end, or a warning that ends the data as libarchive's own copy takes it.
        if (result != ARCHIVE_OK) {
            if (result != ARCHIVE_EOF && result != ARCHIVE_WARN)
                return false;
            if (end > written && ::ftruncate(fd, off_t(end)) != 0)
                return failEntry(name, errno);
            return true;
        }
        if (offset < 0 || (bounded && (offset > declared || la_int64_t(size) > declared - offset)))
            return refuseEntry(name, archiveText("it holds more data than it declares"));
        end = std::max(end, offset + la_int64_t(size));
        if (offset != written) {
            if (::lseek(fd, off_t(offset), SEEK_SET) != off_t(offset))
                return failEntry(name, errno);
            written = offset;
        }
        const char* bytes = static_cast<const char*>(block);
        while (size > 0) {
            const ssize_t count = ::write(fd, bytes, size);
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                return failEntry(name, errno);
            }
            bytes += count;
            size -= size_t(count);
            written += count;
        }
    }
}

bool FileArchive::extractFile(const QString& name, const QString& folder)
{
    const Utf8Names utf8Names;
    d->entryError.clear();
    if (!isReader() || folder.isEmpty())
        return false;
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int result = archive_read_next_header(m_archive, &entry);
        if (result == ARCHIVE_EOF || result < ARCHIVE_WARN)
            return false;
        if (entryName(entry) != name)
            continue; // the next header skips this entry's data
        const QString target = targetInside(folder, name);
        if (target.isNull())
            return refuseEntry(name, archiveText("it points outside the target folder"));
        if (!isPlainFile(entry))
            return refuseEntry(name, notPlainFileReason(entry));
        d->made.clear();
        const bool written = writeEntryFile(entry, name, target);
        if (!written)
            removeMade(d->made);
        d->made.clear();
        return written;
    }
}

bool FileArchive::entryNames(QStringList& names)
{
    const Utf8Names utf8Names;
    names.clear();
    if (!isReader())
        return false;
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int result = archive_read_next_header(m_archive, &entry);
        if (result == ARCHIVE_EOF)
            return true;
        if (result < ARCHIVE_WARN)
            return false;
        names.append(entryName(entry));
    }
}

bool FileArchive::addPath(const QString& path, const QString& name)
{
    const Utf8Names utf8Names;
    if (!isWriter())
        return false;
    const QFileInfo info(QDir::cleanPath(path));
    const QString entry = name.isEmpty() ? info.fileName() : name;
    if (info.isFile())
        return addFileEntry(info.filePath(), entry);
    if (info.isDir())
        return addFolderEntry(info.filePath(), entry);
    return false;
}

bool FileArchive::addFolderContents(const QString& path, const QString& prefix)
{
    const Utf8Names utf8Names;
    if (!isWriter() || !QFileInfo(path).isDir())
        return false;
    if (prefix.isEmpty())
        return addFolderChildren(path, QString());
    return addFolderEntry(path, prefix);
}

bool FileArchive::writeHeader(const QString& name, qint64 size, unsigned type, int permissions,
                              bool stampNow)
{
    struct archive_entry* entry = archive_entry_new();
    if (!entry)
        return false;
    archive_entry_set_pathname_utf8(entry, name.toUtf8().constData());
    archive_entry_set_size(entry, size);
    archive_entry_set_filetype(entry, type);
    archive_entry_set_perm(entry, permissions);
    if (stampNow) {
        const time_t now = time_t(QDateTime::currentSecsSinceEpoch());
        archive_entry_set_mtime(entry, now, 0);
        archive_entry_set_ctime(entry, now, 0);
    }
    const int result = archive_write_header(m_archive, entry);
    archive_entry_free(entry);
    return result >= ARCHIVE_WARN;
}

void FileArchive::countEntryBytes(quint64 bytes)
{
    d->totalBytes += bytes;
    d->blockTotal += (bytes + d->blockSize - 1) / d->blockSize * d->blockSize;
}

// The file is opened before its header is written, and a short read fails the entry, so that
// no entry claims bytes it does not hold.
bool FileArchive::addFileEntry(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    ProgressHandler* progress = d->progress;
    if (progress)
        progress->beginSilentStage(0);
    ProgressStage stage(progress);
    if (!writeHeader(name, size, AE_IFREG, 0644, false))
        return false;
    QByteArray chunk(int(fileChunkSize), Qt::Uninitialized);
    quint64 written = 0;
    bool ok = true;
    for (;;) {
        const qint64 count = file.read(chunk.data(), fileChunkSize);
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        if (archive_write_data(m_archive, chunk.constData(), size_t(count)) != count) {
            ok = false;
            break;
        }
        written += quint64(count);
        if (progress)
            progress->advance(1);
    }
    countEntryBytes(written);
    return ok && written == quint64(size);
}

bool FileArchive::addFolderEntry(const QString& path, const QString& name)
{
    if (!writeHeader(name, 0, AE_IFDIR, 0755, false))
        return false;
    return addFolderChildren(path, name);
}

// Symbolic links are left out: following them could leave the tree or never end.
bool FileArchive::addFolderChildren(const QString& path, const QString& prefix)
{
    QDirIterator it(path, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const QString child = joined(prefix, info.fileName());
        bool added = true;
        if (info.isFile())
            added = addFileEntry(info.filePath(), child);
        else if (info.isDir())
            added = addFolderEntry(info.filePath(), child);
        if (!added)
            return false;
    }
    return true;
}

bool FileArchive::addData(const QByteArray& data, const QString& name)
{
    const Utf8Names utf8Names;
    if (!isWriter() || !writeHeader(name, data.size(), AE_IFREG, 0644, true))
        return false;
    const la_ssize_t count =
        data.isEmpty() ? 0 : archive_write_data(m_archive, data.constData(), size_t(data.size()));
    countEntryBytes(count > 0 ? quint64(count) : 0);
    return count == data.size();
}

bool FileArchive::addEmptyEntry(const QString& name)
{
    const Utf8Names utf8Names;
    return isWriter() && writeHeader(name, 0, AE_IFREG, 0644, false);
}

bool FileArchive::listEntries(const QString& filePath, QStringList& names, int format)
{
    names.clear();
    QFile file(filePath);
    FileArchive archive;
    if (!file.open(QIODevice::ReadOnly) || !archive.openReader(&file, format))
        return false;
    if (archive.entryNames(names))
        return true;
    names.clear();
    return false;
}

bool FileArchive::extractEntry(const QString& filePath, const QString& name, const QString& folder,
                               int format)
{
    QFile file(filePath);
    FileArchive archive;
    return file.open(QIODevice::ReadOnly) && archive.openReader(&file, format) &&
           archive.extractFile(name, folder);
}

bool FileArchive::extractAll(const QString& filePath, const QString& folder, int format)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) && extractAll(&file, folder, format);
}

bool FileArchive::extractAll(QIODevice* device, const QString& folder, int format)
{
    FileArchive archive;
    return archive.openReader(device, format) && archive.extractTo(folder);
}

bool FileArchive::extractAll(ReadFunction read, const QString& folder, int format)
{
    FileArchive archive;
    return archive.openReader(std::move(read), format) && archive.extractTo(folder);
}
