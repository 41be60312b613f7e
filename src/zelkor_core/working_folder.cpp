#include "zelkor_core/working_folder.h"

#include "zelkor_core/io/extraction_space_guard.h"
#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/io/file_system.h"
#include "zelkor_core/io/file_utils.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace {

const QString lockFileName = QStringLiteral(".lock");

QString tr(const char* text)
{
    return QCoreApplication::translate("WorkingFolder", text);
}

QString errnoText(const char* pattern, int error)
{
    return tr(pattern).arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
}

// Qt reports a write that found no room as a resource error; a quota that is used up comes as
// a plain write error with its errno.
bool filledTheDisk(const QFileDevice& file, int error)
{
    return file.error() == QFileDevice::ResourceError ||
           (file.error() != QFileDevice::NoError && (error == ENOSPC || error == EDQUOT));
}

// What the user can do about it: the file stays as it was, and the save can be tried again.
QString diskFullOnSaveText(const QString& projectFilePath)
{
    const QFileInfo info(projectFilePath);
    return tr("There is not enough free disk space to save %1. Free some space on the disk that "
              "holds %2 and try again.")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

WorkingFolder::WorkingFolder(bool keepFolder, int leftoverLimit)
    : m_leftoverLimit(leftoverLimit), m_keepFolder(keepFolder)
{
}

WorkingFolder::~WorkingFolder()
{
    releaseLock();
    releaseRenameTarget();
    if (m_workingFolderPath.isEmpty())
        return;
    if (!m_renameTarget.isEmpty()) {
        QFile::rename(m_workingFolderPath, m_renameTarget);
    } else if (m_leavesLockFile) {
        const QDir folder(m_workingFolderPath);
        const QStringList entries =
            folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QString& entry : entries)
            if (entry != lockFileName)
                deletePath(folder.filePath(entry));
        m_workingFolderPath.clear();
    } else if (!m_keepFolder) {
        deletePath(m_workingFolderPath);
        m_workingFolderPath.clear();
    }
}

void WorkingFolder::setProjectPath(const QString& path)
{
    if (path == m_projectFilePath)
        return;
    m_projectFilePath = path;
    const QString root = workingFoldersRoot();
    if (root.isEmpty())
        return;
    // The folder held for the former name goes while that name is still known.
    releaseRenameTarget();
    m_renameTarget = withSlash(root) + folderName(path, uuid());
    holdRenameTarget();
}

void WorkingFolder::holdRenameTarget()
{
    if (m_workingFolderPath.isEmpty() || m_renameTarget == m_workingFolderPath)
        return;
    // Another instance opening the file looks for the folder of this name and its lock; the
    // folder in use only takes the name when this object is destroyed.
    const bool existed = QFileInfo::exists(m_renameTarget);
    if (!existed && !QDir().mkpath(m_renameTarget))
        return;
    auto lock = std::make_unique<QLockFile>(m_renameTarget + QLatin1Char('/') + lockFileName);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // Another instance may have taken the folder between the check and the lock: remove
        // only the empty folder made here, never what the other instance put in it.
        if (!existed)
            QDir().rmdir(m_renameTarget);
        return;
    }
    m_targetLock = std::move(lock);
    m_madeTarget = !existed;
}

void WorkingFolder::releaseRenameTarget()
{
    if (!m_targetLock)
        return;
    m_targetLock.reset();
    // The folder made for the lock alone gives way to the folder that takes its name.
    if (m_madeTarget)
        QDir().rmdir(m_renameTarget);
    m_madeTarget = false;
}

QDateTime WorkingFolder::folderTime(const QString&) const
{
    return QDateTime();
}

int WorkingFolder::prepareExistingFolder(const QString&, QString&)
{
    return 0;
}

bool WorkingFolder::shouldBreakLock()
{
    return false;
}

bool WorkingFolder::writeHeader(QIODevice&)
{
    return true;
}

int WorkingFolder::readHeader(QIODevice&, QString&)
{
    return 0;
}

bool WorkingFolder::checkExpanded(const QString&)
{
    return true;
}

bool WorkingFolder::writeContents(QIODevice&, void*, ProgressHandler*)
{
    return false;
}

QString WorkingFolder::folderName(const QString& projectFilePath, const QUuid& uuid)
{
    const QString id = uuid.toString();
    if (projectFilePath.isEmpty())
        return id;
    QString path = projectFilePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QByteArray md5 = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    return id + QLatin1Char('-') + QString::fromLatin1(md5.toHex());
}

QString WorkingFolder::rootWithSlash() const
{
    const QString root = workingFoldersRoot();
    return root.isEmpty() ? QString() : withSlash(root);
}

bool WorkingFolder::create(const QUuid& uuid, const QString& projectFilePath,
                           ProgressHandler* progress)
{
    m_lastError.clear();
    const QString root = rootWithSlash();
    if (root.isEmpty())
        return false;
    pruneLeftovers(root);
    const QString path = root + folderName(projectFilePath, uuid);
    if (!makeAndLock(path))
        return false;
    m_projectFilePath = projectFilePath;
    m_workingFolderPath = path;
    return true;
}

bool WorkingFolder::takeLock(const QString& folder, bool tryOnly)
{
    releaseLock();
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + lockFileName);
    if (tryOnly)
        lock->setStaleLockTime(0);
    errno = 0;
    const bool locked = tryOnly ? lock->tryLock(0) : lock->lock();
    const int error = errno;
    // Qt tells a lock file that found no room on its disk only as an unknown error.
    if (!locked && lock->error() == QLockFile::UnknownError && (error == ENOSPC || error == EDQUOT))
        m_lastError = tr("There is not enough free disk space for the project's working "
                         "folder. Free some space on the disk that holds %1 and try again.")
                          .arg(QDir::toNativeSeparators(QFileInfo(folder).path()));
    else if (!locked && !tryOnly)
        m_lastError = tr("Failed to lock the working folder - error %1").arg(int(lock->error()));
    if (!locked)
        return false;
    m_lock = std::move(lock);
    return true;
}

bool WorkingFolder::makeAndLock(const QString& path)
{
    const bool existed = QFileInfo::exists(path);
    if (!existed) {
        errno = 0;
        if (!QDir().mkpath(path)) {
            m_lastError = errnoText("Unable to create working folder - error %1 (%2)", errno);
            return false;
        }
    }
    if (takeLock(path, false))
        return true;
    if (!existed)
        deletePath(path);
    return false;
}

int WorkingFolder::lockExisting(const QString& path)
{
    if (takeLock(path, true))
        return Expanded;
    // A lock file that found no room is no other instance's lock: there is nothing to break.
    if (!m_lastError.isEmpty())
        return ExpandFailed;
    if (!shouldBreakLock())
        return LockedElsewhere;
    QLockFile stale(path + QLatin1Char('/') + lockFileName);
    stale.removeStaleLockFile();
    if (takeLock(path, true))
        return Expanded;
    m_lastError = tr("The lock couldn't be broken.");
    return ExpandFailed;
}

void WorkingFolder::releaseLock()
{
    // Unlocking deletes the lock file.
    m_lock.reset();
}

bool WorkingFolder::openProjectFile(QFile& file, const QString& projectFilePath)
{
    if (!QFileInfo::exists(projectFilePath)) {
        m_lastError = tr("File doesn't exist");
        return false;
    }
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        // Qt refuses a folder after the system opened it, so errno says nothing went wrong.
        const int error = errno == 0 && QFileInfo(projectFilePath).isDir() ? EISDIR : errno;
        m_lastError = errnoText("Error %1 (%2)", error);
        return false;
    }
    return readHeader(file, m_lastError) >= 0;
}

int WorkingFolder::expand(const QString& projectFilePath, ProgressHandler* progress)
{
    return expandFile(projectFilePath, nullptr, progress);
}

int WorkingFolder::expandBeside(const QString& projectFilePath, const WorkingFolder& inUse,
                                ProgressHandler* progress)
{
    return expandFile(projectFilePath, &inUse, progress);
}

int WorkingFolder::expandFile(const QString& projectFilePath, const WorkingFolder* inUse,
                              ProgressHandler* progress)
{
    m_lastError.clear();
    const QString root = rootWithSlash();
    if (root.isEmpty())
        return ExpandFailed;
    QFile file(projectFilePath);
    if (!openProjectFile(file, projectFilePath))
        return ExpandFailed;
    const QString folder = root + folderName(projectFilePath, uuid());
    if (inUse && (folder == inUse->workingFolderPath() || folder == inUse->renameTarget()))
        return expandAside(file, projectFilePath, root, folder, progress);
    const bool madeFolder = !QFileInfo::exists(folder);
    if (!madeFolder) {
        const int locked = lockExisting(folder);
        if (locked != Expanded)
            return locked;
        const int prepared = prepareExistingFolder(folder, m_lastError);
        if (prepared != 0) {
            releaseLock();
            return prepared;
        }
    } else {
        pruneLeftovers(root);
        if (!makeAndLock(folder))
            return ExpandFailed;
    }
    const bool ok = extractInto(file, projectFilePath, folder, progress) && checkExpanded(folder);
    file.close();
    if (!ok && madeFolder) {
        // Nothing of a refused file stays behind on disk.
        releaseLock();
        deletePath(folder);
        return ExpandFailed;
    }
    m_projectFilePath = projectFilePath;
    m_workingFolderPath = folder;
    if (ok)
        return Expanded;
    releaseLock();
    return ExpandFailed;
}

int WorkingFolder::expandAside(QFile& file, const QString& projectFilePath, const QString& root,
                               const QString& named, ProgressHandler* progress)
{
    pruneLeftovers(root);
    // A name that no project file maps to, so that no other instance looks for it.
    const QString folder = root + folderName(QString(), QUuid::createUuid());
    if (!makeAndLock(folder))
        return ExpandFailed;
    const bool ok = extractInto(file, projectFilePath, folder, progress) && checkExpanded(folder);
    file.close();
    if (!ok) {
        releaseLock();
        deletePath(folder);
        return ExpandFailed;
    }
    m_projectFilePath = projectFilePath;
    m_workingFolderPath = folder;
    m_awaitedName = named;
    m_keepOnceNamed = m_keepFolder;
    m_keepFolder = false;
    return Expanded;
}

void WorkingFolder::takeOverFolderName(WorkingFolder& replaced)
{
    if (m_awaitedName.isEmpty())
        return;
    m_renameTarget = m_awaitedName;
    m_awaitedName.clear();
    m_keepFolder = m_keepOnceNamed;
    // The replaced folder goes with its project and takes no name; the lock that keeps the
    // name in use changes hands without ever being let go.
    replaced.m_keepFolder = false;
    if (replaced.m_targetLock && replaced.m_renameTarget == m_renameTarget) {
        m_targetLock = std::move(replaced.m_targetLock);
        m_madeTarget = replaced.m_madeTarget;
        replaced.m_madeTarget = false;
    } else if (replaced.m_lock && replaced.m_workingFolderPath == m_renameTarget) {
        // Emptied down to this lock file, the folder is one made only to carry the lock.
        m_targetLock = std::move(replaced.m_lock);
        m_madeTarget = true;
        replaced.m_leavesLockFile = true;
    } else {
        holdRenameTarget();
    }
    replaced.m_renameTarget.clear();
}

bool WorkingFolder::extractInto(QIODevice& file, const QString& projectFilePath,
                                const QString& folder, ProgressHandler* progress)
{
    FileArchive archive;
    archive.setProgressHandler(progress);
    // A project file is outside input: what it expands to must fit the disk, with room left.
    const QString fileName = QFileInfo(projectFilePath).fileName();
    ExtractionSpaceGuard guard(folder, quint64(std::max<qint64>(0, file.size() - file.pos())));
    archive.setEntryCheck([&guard, fileName, folder](const QString&, quint64 size) {
        switch (guard.admit(size)) {
        case ExtractionSpaceGuard::ClaimsTooMuch:
            return tr("%1 cannot be opened: its contents claim more data than the file could "
                      "hold. The file is damaged.")
                .arg(fileName);
        case ExtractionSpaceGuard::DiskFull:
            return tr("There is not enough free disk space to open %1: it needs %2 more. Free "
                      "some space on the disk that holds %3 and try again.")
                .arg(fileName,
                     QLocale().formattedDataSize(
                         qint64(std::min<quint64>(guard.shortfall(),
                                                  std::numeric_limits<qint64>::max())),
                         1),
                     QDir::toNativeSeparators(QFileInfo(folder).path()));
        default:
            return QString();
        }
    });
    const bool ok = archive.openReader(&file, FileArchive::GzipTar) && archive.extractTo(folder);
    const int error = archive.errorNumber();
    archive.close();
    if (ok)
        return true;
    // A refused or unwritable entry names itself and its reason, which the user is shown.
    m_lastError = archive.entryErrorString();
    if (guard.refused() == ExtractionSpaceGuard::Fits && (error == ENOSPC || error == EDQUOT)) {
        // The volume filled from elsewhere while an admitted entry was being written.
        m_lastError = tr("There is not enough free disk space to open %1. Free some space on the "
                         "disk that holds %2 and try again.")
                          .arg(fileName, QDir::toNativeSeparators(QFileInfo(folder).path()));
    } else if (m_lastError.isEmpty()) {
        // The stream itself broke (a header that is none, data cut short).
        m_lastError = tr("%1 cannot be opened: its contents are damaged.").arg(fileName);
    }
    return false;
}

bool WorkingFolder::save(const QString& projectFilePath, ProgressHandler* progress)
{
    m_lastError.clear();
    QSaveFile file(projectFilePath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = errnoText("Error %1 (%2)", errno);
        return false;
    }
    if (!writeHeader(file) || !writeContents(file, nullptr, progress)) {
        const bool full = filledTheDisk(file, errno);
        file.cancelWriting();
        if (full)
            m_lastError = diskFullOnSaveText(projectFilePath);
        else if (m_lastError.isEmpty() && file.error() != QFileDevice::NoError)
            m_lastError = file.errorString();
        return false;
    }
    errno = 0;
    if (FileUtils::commitSaveFile(file))
        return true;
    if (filledTheDisk(file, errno))
        m_lastError = diskFullOnSaveText(projectFilePath);
    else if (file.error() == QFileDevice::RenameError)
        m_lastError = tr("Failed to save file. If it already exists, it might not be writable.");
    else
        m_lastError = FileUtils::errorString(int(file.error()));
    return false;
}

void WorkingFolder::pruneLeftovers(const QString& root)
{
    const QStringList names =
        QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    std::multimap<QDateTime, QString> dated;
    std::vector<QString> undated;
    for (const QString& name : names) {
        const QString folder = root + name;
        const QString lockPath = folder + QLatin1Char('/') + lockFileName;
        if (QFileInfo::exists(lockPath)) {
            QLockFile probe(lockPath);
            probe.setStaleLockTime(0);
            if (!probe.tryLock(0))
                continue; // in use by a running instance
        }
        const QDateTime time = folderTime(folder);
        if (time.isNull())
            undated.push_back(folder);
        else
            dated.emplace(time, folder);
    }
    while (!dated.empty() && int(dated.size()) >= m_leftoverLimit) {
        deletePath(dated.begin()->second);
        dated.erase(dated.begin());
    }
    for (const QString& folder : undated)
        deletePath(folder);
}
