// MediaMetaDataProvider: tells the application what each media clip of the open project contains
// and supplies a thumbnail icon for it. A clip's media file is analysed once, on the provider's
// own thread pool, with the media readers; the result stays in memory per clip and is cached in
// two sidecar files per media resource in the project's "media_images" folder
// ("{uuid}_clipinfo.json", "{uuid}_thumbnail.png"), which a later run reuses.
// The application engine owns one, sets the project folder on activation, clears it on
// deactivation and forwards the media-clip array's changes. Every public operation runs on the
// main thread. metaDataChanged is emitted on a pool thread with the cache mutex held: receivers
// connect with Qt::QueuedConnection and never call back into the provider from the signal.
#pragma once

#include "components/lx_engine/playback/media_meta_data.h"

#include "archive/object_base.h"

#include <QIcon>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUuid>

#include <map>
#include <optional>

class Image;
class QThreadPool;
class QMutexLocker;

namespace Archive {
class ArrayChangeSignal;
}

class MediaMetaDataProvider : public QObject
{
    Q_OBJECT

public:
    struct MetaDataRequest
    {
        Archive::ObjectId clipId = Archive::INVALID_OBJECT;
        QUuid resourceId;
        QString path;
    };

    struct CacheEntry
    {
        bool fileExists = false;
        // Requests for this entry that the pool has not finished: a caller waits only while one
        // runs, since nothing else fills the record.
        int pendingRequests = 0;
        MediaMetaData data;
        QIcon thumbnail;
        // The thumbnail file the icon is made from, on the main thread when first asked for
        // (pixmaps may not be made on pool threads).
        QString thumbnailPath;
    };

    enum SidecarKind { Thumbnail = 0, ClipInfo = 1 };

    MediaMetaDataProvider();
    ~MediaMetaDataProvider() override;

    void setProjectFolder(const QString& folder);
    // Waits until every request has finished, then empties the cache and the folder.
    void clear();
    void onMediaClipArrayChanged(const Archive::ArrayChangeSignal& change);

    // With wait set, the first request of a clip waits up to 200 x 10 ms for its analysis.
    std::optional<MediaMetaData> metaData(Archive::ObjectId clipId, bool wait);
    std::optional<QIcon> icon(Archive::ObjectId clipId, bool wait);

    // Analyses one media file; runs on a pool thread.
    void executeMetaDataRequest(const MetaDataRequest& request);

    // "media_images/{uuid}_thumbnail.png" (kind 0) or "..._clipinfo.json" (kind 1) under the
    // project folder, making the folder when missing; null for other kinds or without a folder.
    // Main thread only.
    QString sidecarPath(const QUuid& resourceId, int kind) const;
    QThreadPool* threadPool() const { return m_pool; }
    // Writes a 32-bit image as an opaque RGB PNG through a save file; false when nothing was
    // written.
    static bool saveThumbnail(const Image& image, const QString& path);

signals:
    void metaDataChanged(Archive::ObjectId mediaClipId);

private:
    // The clip's entry, created and loaded on first request; null for the invalid id. The
    // caller holds the lock, which the wait releases between its sleeps.
    CacheEntry* findEntry(QMutexLocker& lock, Archive::ObjectId clipId, bool wait);
    void loadEntry(CacheEntry& entry, Archive::ObjectId clipId);
    void startRequest(Archive::ObjectId clipId, const QUuid& resourceId, const QString& path);
    QString mediaFilePath(const QUuid& resourceId) const;
    bool isResourceInUse(const QUuid& resourceId) const;
    void writeClipInfo(const QString& path, const MediaMetaData& data) const;

    QString m_projectFolder;
    QThreadPool* m_pool = nullptr;
    mutable QMutex m_mutex;
    std::map<Archive::ObjectId, CacheEntry> m_cache;
};
