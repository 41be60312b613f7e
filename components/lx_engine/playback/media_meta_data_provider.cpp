#include "components/lx_engine/playback/media_meta_data_provider.h"
#include "components/lx_engine/playback/media_audio_reader.h"
#include "components/lx_engine/playback/media_clip_runnable.h"
#include "components/lx_engine/playback/media_video_reader.h"

#include "project/pendax_project_resource_manager.h"

#include "model/media_clip.h"

#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMetaType>
#include <QMutexLocker>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>

namespace {

// How long the first waiting request of a clip waits for its analysis: 200 x 10 ms.
constexpr int kMetaWaitRounds = 200;
constexpr int kMetaWaitSliceMs = 10;
// Resource use kind of media files in the resource manager.
constexpr std::uint32_t kMetaMediaResourceUse = 4;
constexpr int kMetaThumbnailSize = 100;

// Whether the file is a PNG image of the thumbnail's size.
bool metaIsThumbnail(const QString& path)
{
    QImageReader reader(path, "png");
    return reader.canRead() && reader.format() == "png" &&
           reader.size() == QSize(kMetaThumbnailSize, kMetaThumbnailSize);
}

// The sidecar file of a resource under a project folder; see MediaMetaDataProvider::sidecarPath.
QString metaSidecarPath(const QString& folder, const QUuid& resourceId, int kind)
{
    const char* suffix = kind == MediaMetaDataProvider::Thumbnail  ? "_thumbnail.png"
                         : kind == MediaMetaDataProvider::ClipInfo ? "_clipinfo.json"
                                                                   : nullptr;
    if (!suffix || folder.isEmpty())
        return QString();
    const QString images = QDir(folder).filePath("media_images");
    if (!QFileInfo::exists(images))
        QDir().mkpath(images);
    return QDir(images).filePath(resourceId.toString(QUuid::WithBraces) + QLatin1String(suffix));
}

} // namespace

MediaMetaDataProvider::MediaMetaDataProvider() : m_pool(new QThreadPool(this))
{
    qRegisterMetaType<Archive::ObjectId>("Archive::ObjectId");
}

MediaMetaDataProvider::~MediaMetaDataProvider()
{
    m_pool->waitForDone(-1);
    QMutexLocker lock(&m_mutex);
    m_cache.clear();
}

void MediaMetaDataProvider::setProjectFolder(const QString& folder)
{
    QMutexLocker lock(&m_mutex);
    m_projectFolder = folder;
}

void MediaMetaDataProvider::clear()
{
    m_pool->waitForDone(-1);
    QMutexLocker lock(&m_mutex);
    m_cache.clear();
    m_projectFolder.clear();
}

QString MediaMetaDataProvider::sidecarPath(const QUuid& resourceId, int kind) const
{
    return metaSidecarPath(m_projectFolder, resourceId, kind);
}

QString MediaMetaDataProvider::mediaFilePath(const QUuid& resourceId) const
{
    const auto manager = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId);
    return manager ? manager->path(resourceId) : QString();
}

bool MediaMetaDataProvider::isResourceInUse(const QUuid& resourceId) const
{
    const auto manager = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId);
    return manager && manager->contains(resourceId, kMetaMediaResourceUse);
}

MediaMetaDataProvider::CacheEntry*
MediaMetaDataProvider::findEntry(QMutexLocker& lock, Archive::ObjectId clipId, bool wait)
{
    if (clipId == Archive::INVALID_OBJECT)
        return nullptr;
    auto found = m_cache.find(clipId);
    if (found != m_cache.end())
        return &found->second;
    CacheEntry& entry = m_cache[clipId];
    loadEntry(entry, clipId);
    if (wait) {
        // Only the main thread removes entries, so the entry outlives the unlocked sleeps.
        for (int round = 0;
             round < kMetaWaitRounds && entry.data.isEmpty() && entry.pendingRequests > 0;
             ++round) {
            lock.unlock();
            QThread::msleep(kMetaWaitSliceMs);
            lock.relock();
        }
    }
    return &entry;
}

std::optional<MediaMetaData> MediaMetaDataProvider::metaData(Archive::ObjectId clipId, bool wait)
{
    QMutexLocker lock(&m_mutex);
    const CacheEntry* entry = findEntry(lock, clipId, wait);
    if (!entry || entry->data.isEmpty())
        return std::nullopt;
    return entry->data;
}

std::optional<QIcon> MediaMetaDataProvider::icon(Archive::ObjectId clipId, bool wait)
{
    QMutexLocker lock(&m_mutex);
    CacheEntry* entry = findEntry(lock, clipId, wait);
    if (!entry)
        return std::nullopt;
    if (entry->thumbnail.isNull() && !entry->thumbnailPath.isEmpty()) {
        entry->thumbnail = QIcon(entry->thumbnailPath);
        entry->thumbnailPath.clear();
    }
    if (entry->thumbnail.isNull())
        return std::nullopt;
    return entry->thumbnail;
}

void MediaMetaDataProvider::loadEntry(CacheEntry& entry, Archive::ObjectId clipId)
{
    const auto clip = Archive::ConstObjectPtr<MediaClip>::find(clipId);
    if (!clip)
        return;
    const QUuid resourceId = clip->resourceId();
    const QString path = mediaFilePath(resourceId);
    entry.fileExists = !path.isEmpty() && QFileInfo::exists(path);
    if (!entry.fileExists)
        return;
    const QString thumbnailPath = sidecarPath(resourceId, Thumbnail);
    const QString clipInfoPath = sidecarPath(resourceId, ClipInfo);
    if (QFileInfo::exists(thumbnailPath) && QFileInfo::exists(clipInfoPath)) {
        QFile file(clipInfoPath);
        const QJsonDocument document =
            QJsonDocument::fromJson(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        // Sidecars that are torn, of other types or not a thumbnail image are analysed again
        // rather than trusted.
        const MediaMetaData data = MediaMetaData::fromJson(document);
        if (MediaMetaData::isWellFormed(document) && !data.isEmpty() &&
            metaIsThumbnail(thumbnailPath)) {
            entry.thumbnail = QIcon();
            entry.thumbnailPath = thumbnailPath;
            entry.data = data;
            return;
        }
    }
    ++entry.pendingRequests;
    startRequest(clipId, resourceId, path);
}

void MediaMetaDataProvider::startRequest(Archive::ObjectId clipId, const QUuid& resourceId,
                                         const QString& path)
{
    m_pool->start(new MediaClipRunnable(this, MetaDataRequest{clipId, resourceId, path}), 0);
}

void MediaMetaDataProvider::writeClipInfo(const QString& path, const MediaMetaData& data) const
{
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(data.toJson()).toJson(QJsonDocument::Indented));
    file.commit();
}

bool MediaMetaDataProvider::saveThumbnail(const Image& image, const QString& path)
{
    if (path.isEmpty() || image.planeCount() != 1 || bitsPerPixel(image.format()) != 32)
        return false;
    // The image's own row length: rows may be padded.
    const QImage frame(image.constPlaneData(0), image.width(), image.height(), image.stride(0),
                       QImage::Format_RGB32);
    QSaveFile file(path);
    return !frame.isNull() && file.open(QIODevice::WriteOnly) && frame.save(&file, "PNG") &&
           file.commit();
}

void MediaMetaDataProvider::executeMetaDataRequest(const MetaDataRequest& request)
{
    // The folder changes only while no request runs (activation follows a clear).
    QString folder;
    {
        QMutexLocker lock(&m_mutex);
        folder = m_projectFolder;
    }
    MediaMetaData data;
    QString thumbnailPath;
    MediaVideoReader video;
    if (video.open(request.path)) {
        data.format = video.decoderName();
        data.frameRate = video.frameRate();
        data.duration = video.durationMs();
        data.bitRate = video.bitRateKbps();
        data.width = video.videoSize().width();
        data.height = video.videoSize().height();
        data.content = video.hasAudioStream() ? MediaMetaData::HasAudio | MediaMetaData::HasVideo
                                              : MediaMetaData::HasVideo;
        writeClipInfo(metaSidecarPath(folder, request.resourceId, ClipInfo), data);
        const QString target = metaSidecarPath(folder, request.resourceId, Thumbnail);
        video.decodeFrame(data.duration / 2, QSize(kMetaThumbnailSize, kMetaThumbnailSize),
                          [&](int64_t, const Image& image) {
                              if (saveThumbnail(image, target))
                                  thumbnailPath = target;
                          });
    } else {
        MediaAudioReader audio;
        if (audio.open(request.path)) {
            data.format = audio.decoderName();
            data.duration = audio.durationMs();
            data.sampleRate = audio.sampleRate();
            data.content = MediaMetaData::HasAudio;
            writeClipInfo(metaSidecarPath(folder, request.resourceId, ClipInfo), data);
        }
    }
    QMutexLocker lock(&m_mutex);
    if (data.isEmpty()) {
        // An unreadable file: the entry keeps its empty record, and a waiting caller stops.
        const auto found = m_cache.find(request.clipId);
        if (found != m_cache.end() && found->second.pendingRequests > 0)
            --found->second.pendingRequests;
        return;
    }
    CacheEntry& entry = m_cache[request.clipId];
    if (entry.pendingRequests > 0)
        --entry.pendingRequests;
    entry.data = data;
    entry.thumbnail = QIcon();
    entry.thumbnailPath = thumbnailPath;
    emit metaDataChanged(request.clipId);
}

void MediaMetaDataProvider::onMediaClipArrayChanged(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return;
    for (const Archive::ArrayObjectChange& clipChange : *change.changes) {
        const Archive::ConstObjectPtr<MediaClip> newClip(clipChange.newVersion);
        const Archive::ConstObjectPtr<MediaClip> oldClip(clipChange.oldVersion);
        const QUuid oldId = oldClip ? oldClip->resourceId() : QUuid();
        const QUuid newId = newClip ? newClip->resourceId() : QUuid();
        if (oldId == newId)
            continue;
        if (!oldId.isNull() && !isResourceInUse(oldId)) {
            QFile::remove(sidecarPath(oldId, Thumbnail));
            QFile::remove(sidecarPath(oldId, ClipInfo));
            QMutexLocker lock(&m_mutex);
            m_cache.erase(clipChange.objectId);
        }
        if (!newId.isNull()) {
            QMutexLocker lock(&m_mutex);
            auto found = m_cache.find(clipChange.objectId);
            if (found != m_cache.end()) {
                // The old resource's record and icon do not describe the new one.
                found->second = CacheEntry();
                loadEntry(found->second, clipChange.objectId);
            }
        }
    }
}
