#include "zelkor_core/resource_manager.h"

#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/io/file_utils.h"
#include "zelkor_core/progress_handler.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <vector>

namespace {

constexpr qint64 chunkSize = 1024;
constexpr int maximumChunks = 1024;

int lowestBitIndex(std::uint32_t kind)
{
    for (int i = 0; i < 32; ++i) {
        if (kind & (1u << i))
            return i;
    }
    return 0;
}

} // namespace

QByteArray ResourceManager::contentHash(QIODevice& device)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray chunk(chunkSize, '\0');
    for (int chunks = 0; chunks < maximumChunks; ++chunks) {
        const qint64 read = device.read(chunk.data(), chunkSize);
        if (read < 0)
            break;
        hash.addData(chunk.constData(), static_cast<int>(read));
        if (read < chunkSize)
            break;
    }
    hash.addData(QByteArray::number(device.size()));
    return hash.result();
}

QByteArray ResourceManager::hashOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return contentHash(file);
}

QByteArray ResourceManager::hashOfData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return contentHash(buffer);
}

QString ResourceManager::fileName(const ResourceRecord& record)
{
    QByteArray suffix = QFileInfo(record.path()).completeSuffix().toLatin1();
    const int nul = suffix.indexOf('\0');
    if (nul >= 0)
        suffix.truncate(nul);
    suffix.replace("?", "");
    const QString name = record.uuid.toString();
    if (suffix.isEmpty())
        return name;
    return name + QLatin1Char('.') + QString::fromLatin1(suffix);
}

const ResourceRecord* ResourceManager::findByHash(const QByteArray& hash) const
{
    if (hash.isEmpty())
        return nullptr;
    // lower_bound: the first of several records with that hash, the one registered first.
    const auto& byHash = m_records.get<ByHash>();
    auto found = byHash.lower_bound(hash);
    return found == byHash.end() || found->hash != hash ? nullptr : &*found;
}

const ResourceRecord* ResourceManager::record(const QUuid& uuid) const
{
    const auto& byUuid = m_records.get<ByUuid>();
    auto found = byUuid.find(uuid);
    return found == byUuid.end() ? nullptr : &*found;
}

void ResourceManager::insert(ResourceRecord record)
{
    m_records.push_back(std::move(record));
}

QUuid ResourceManager::addFile(const QString& path)
{
    const QByteArray hash = hashOfFile(path);
    if (const ResourceRecord* existing = findByHash(hash))
        return existing->uuid;
    ResourceRecord record;
    record.uuid = QUuid::createUuid();
    record.hash = hash;
    record.absolutePath = path;
    const QUuid uuid = record.uuid;
    insert(std::move(record));
    return uuid;
}

std::pair<QUuid, ResourceManager::AddResult>
ResourceManager::addResource(std::uint32_t typeMask, const QUuid& uuid, const QString& path)
{
    if (uuid.isNull())
        return {uuid, Present};
    const QByteArray hash = hashOfFile(path);
    if (hash.isEmpty())
        return {uuid, Unreadable};
    auto& byUuid = m_records.get<ByUuid>();
    auto found = byUuid.find(uuid);
    if (found == byUuid.end()) {
        ResourceRecord record;
        record.uuid = uuid;
        record.hash = hash;
        record.absolutePath = path;
        record.typeMask = typeMask;
        insert(std::move(record));
        return {uuid, Added};
    }
    if (found->hash != hash)
        return {uuid, Conflict};
    byUuid.modify(found, [typeMask](ResourceRecord& record) { record.typeMask |= typeMask; });
    return {uuid, Present};
}

QUuid ResourceManager::addData(const QString& folder, const QByteArray& data)
{
    const QByteArray hash = hashOfData(data);
    if (const ResourceRecord* existing = findByHash(hash))
        return existing->uuid;
    ResourceRecord record;
    record.uuid = QUuid::createUuid();
    const QString filePath = folder + QLatin1Char('/') + fileName(record);
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return QUuid();
    // A short write would leave a file whose content differs from the registered hash.
    if (file.write(data) != data.size() || !file.flush()) {
        file.close();
        file.remove();
        return QUuid();
    }
    file.close();
    record.hash = hash;
    record.relativePath = QDir::cleanPath(filePath);
    record.stored = true;
    const QUuid uuid = record.uuid;
    insert(std::move(record));
    return uuid;
}

void ResourceManager::loadFolder(const QString& folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Unsorted);
    const QString inside = QDir(folder).canonicalPath() + QLatin1Char('/');
    for (const QFileInfo& info : files) {
        const QUuid uuid(info.baseName());
        if (uuid.isNull() || record(uuid))
            continue;
        // A link in the folder must not make a file from elsewhere one of the project's own.
        if (info.isSymLink() && !info.canonicalFilePath().startsWith(inside))
            continue;
        const QString filePath = folder + QLatin1Char('/') + info.fileName();
        ResourceRecord entry;
        entry.uuid = uuid;
        entry.hash = hashOfFile(filePath);
        entry.relativePath = QDir::cleanPath(filePath);
        entry.stored = true;
        insert(std::move(entry));
    }
}

QUuid ResourceManager::uuidForFile(const QString& path) const
{
    const ResourceRecord* found = findByHash(hashOfFile(path));
    return found ? found->uuid : QUuid();
}

bool ResourceManager::matchesFile(const QString& path, const QUuid& uuid) const
{
    const ResourceRecord* found = record(uuid);
    if (!found)
        return false;
    const QByteArray hash = hashOfFile(path);
    return !hash.isEmpty() && hash == found->hash;
}

bool ResourceManager::contains(const QUuid& uuid, std::uint32_t kinds) const
{
    const ResourceRecord* found = record(uuid);
    return found && found->isUsedBy(kinds);
}

QString ResourceManager::path(const QUuid& uuid) const
{
    const ResourceRecord* found = record(uuid);
    return found ? found->path() : QString();
}

void ResourceManager::addReference(const QUuid& uuid, std::uint32_t kind, bool add)
{
    if (uuid.isNull())
        return;
    auto& byUuid = m_records.get<ByUuid>();
    auto found = byUuid.find(uuid);
    if (found == byUuid.end())
        return;
    const auto i = static_cast<std::size_t>(lowestBitIndex(kind));
    byUuid.modify(found, [&](ResourceRecord& record) {
        if (add) {
            ++record.useCounts[i];
            record.typeMask |= kind;
        } else if (record.useCounts[i] > 0 && --record.useCounts[i] == 0) {
            record.typeMask &= ~kind;
        }
    });
}

bool ResourceManager::anyStoredInUse(std::uint32_t kinds) const
{
    for (const ResourceRecord& record : m_records) {
        const std::uint32_t common = kinds & record.typeMask;
        if (record.stored && common != 0 && record.isUsedBy(common))
            return true;
    }
    return false;
}

std::set<QUuid> ResourceManager::storedUuids() const
{
    std::set<QUuid> uuids;
    for (const ResourceRecord& record : m_records) {
        if (record.stored)
            uuids.insert(record.uuid);
    }
    return uuids;
}

bool ResourceManager::copyIn(Table::iterator record, const QString& folder)
{
    const QString target = folder + QLatin1Char('/') + fileName(*record);
    if (!QFile::copy(record->path(), target))
        return false;
    m_records.modify(record, [&](ResourceRecord& entry) {
        entry.absolutePath.clear();
        entry.relativePath = QDir::cleanPath(target);
        entry.stored = true;
    });
    return true;
}

void ResourceManager::storeToFolder(const QString& folder, std::uint32_t kinds)
{
    bool folderExists = QDir(folder).exists();
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if ((kinds & it->typeMask) == 0) {
            if (it->hasRelativePath())
                m_records.modify(it, [](ResourceRecord& entry) { entry.stored = false; });
            continue;
        }
        if (it->hasRelativePath() || !it->isUsedBy(kinds))
            continue;
        if (!folderExists) {
            if (!QDir().mkpath(folder))
                return;
            folderExists = true;
        }
        copyIn(it, folder);
    }
}

QString ResourceManager::exportResource(const QDir& folder, const QUuid& uuid,
                                        const QString& name) const
{
    const ResourceRecord* found = uuid.isNull() ? nullptr : record(uuid);
    if (!found || !found->stored)
        return QString();
    QString target;
    if (!name.isEmpty()) {
        const QFileInfo info(name);
        target = FileUtils::uniqueFileName(info.baseName(), info.completeSuffix(),
                                           folder.absolutePath());
    } else {
        target = fileName(*found);
        if (folder.exists(target))
            return folder.absoluteFilePath(target);
    }
    if (target.isEmpty())
        return QString();
    const QString targetPath = folder.absoluteFilePath(target);
    return QFile::copy(found->path(), targetPath) ? targetPath : QString();
}

void ResourceManager::relocate(const QString& oldFolder, const QString& newFolder)
{
    const QString from = QDir::cleanPath(oldFolder);
    const QString to = QDir::cleanPath(newFolder);
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (!it->stored || !it->relativePath.startsWith(from))
            continue;
        const QString rest = it->relativePath.mid(from.size());
        // Only paths inside the folder move, not those of a sibling sharing its name as prefix.
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/')) && !from.endsWith('/'))
            continue;
        m_records.modify(it, [&](ResourceRecord& entry) { entry.relativePath = to + rest; });
    }
}

void ResourceManager::takeBackStoredFiles(const QString& oldFolder, const QString& newFolder)
{
    const QString from = QDir::cleanPath(oldFolder) + QLatin1Char('/');
    const QString to = QDir::cleanPath(newFolder) + QLatin1Char('/');
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if (!it->stored || !it->relativePath.startsWith(from))
            continue;
        const QString source = it->relativePath;
        const QString target = to + source.mid(from.size());
        if (!QFileInfo::exists(target)) {
            QDir().mkpath(QFileInfo(target).path());
            // A rename needs no room on the disk, which may be the one that is full.
            if (!QFile::rename(source, target) && !QFile::copy(source, target))
                continue;
        }
        m_records.modify(it, [&](ResourceRecord& entry) { entry.relativePath = target; });
    }
}

void ResourceManager::addToArchive(FileArchive& archive, QString folderInArchive,
                                   std::uint32_t kinds, const std::set<QUuid>& include,
                                   const std::set<QUuid>& placeholders,
                                   ProgressHandler* progress) const
{
    if (!folderInArchive.endsWith(QLatin1Char('/')))
        folderInArchive += QLatin1Char('/');
    std::vector<std::pair<QString, QString>> queue;
    for (const ResourceRecord& record : m_records) {
        const bool selected = include.count(record.uuid) != 0 ||
                              ((kinds & record.typeMask) != 0 && record.isUsedBy(kinds));
        if (!selected)
            continue;
        const QString entryName = folderInArchive + fileName(record);
        if (placeholders.count(record.uuid))
            archive.addEmptyEntry(entryName);
        else
            queue.emplace_back(record.path(), entryName);
    }
    if (queue.empty())
        return;
    if (progress)
        progress->beginStage(queue.size());
    quint64 done = 0;
    for (const auto& [filePath, entryName] : queue) {
        archive.addPath(filePath, entryName);
        ++done;
        if (progress) {
            if (progress->isCancelled())
                break;
            progress->setValue(done);
        }
    }
    if (progress)
        progress->endStage();
}

void ResourceManager::clear()
{
    for (const ResourceRecord& record : m_records) {
        if (record.hasRelativePath() && !record.stored)
            QFile::remove(record.relativePath);
    }
    m_records.clear();
}

void ResourceManager::dump() const
{
    qDebug("RESOURCE +++++ ResourceManager contents");
    for (const ResourceRecord& record : m_records) {
        qDebug("RESOURCE    Key: %s", record.uuid.toString().toLocal8Bit().constData());
        qDebug("           Hash: %s", record.hash.toBase64().constData());
        qDebug("  Absolute path: %s", record.absolutePath.toLocal8Bit().constData());
        qDebug("  Relative path: %s", record.relativePath.toLocal8Bit().constData());
        qDebug("      Type mask: %x", record.typeMask);
    }
}
