// Media that the metadata provider knows at once: a media file of its own registered as a
// project resource, with the two sidecar files that the provider takes as an earlier analysis
// (the clip information with the given length, and a 100 x 100 thumbnail of one colour). Shared
// by the tests and the registry benchmark; no test framework here.
#pragma once

#include "components/lx_engine/playback/media_meta_data.h"

#include "project/pendax_project_resource_manager.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace PresetTest {

// Adds the project's resource manager; inside the caller's transaction.
inline void addResourceManager()
{
    Archive::ObjectId id = PendaxProjectResourceManager::fixedId;
    Archive::addObject(getArrayIdForType<PendaxProjectResourceManager>(), id,
                       Archive::ObjectPtr<PendaxProjectResourceManager>::create());
}

// Inside the caller's transaction; the uuid of the media resource, null when a file could not
// be written.
inline QUuid addAnalysedMedia(const QString& projectFolder, int n, std::int64_t durationMs,
                              const QColor& thumbnailColour = QColor(200, 40, 10))
{
    const QUuid uuid = QUuid::createUuid();
    const QString mediaPath = QDir(projectFolder).filePath(QStringLiteral("clip%1.mp4").arg(n));
    QFile media(mediaPath);
    // Contents of its own, so that the resource index keeps one record per clip.
    if (!media.open(QIODevice::WriteOnly) || media.write(uuid.toByteArray()) <= 0)
        return QUuid();
    media.close();
    const QString images = QDir(projectFolder).filePath(QStringLiteral("media_images"));
    QDir().mkpath(images);
    const QString stem = QDir(images).filePath(uuid.toString(QUuid::WithBraces));

    MediaMetaData data;
    data.format = QStringLiteral("h264");
    data.frameRate = 25;
    data.duration = durationMs;
    data.width = 320;
    data.height = 240;
    data.content = MediaMetaData::HasVideo;
    QFile info(stem + QStringLiteral("_clipinfo.json"));
    if (!info.open(QIODevice::WriteOnly) || info.write(QJsonDocument(data.toJson()).toJson()) <= 0)
        return QUuid();
    info.close();
    QImage thumbnail(100, 100, QImage::Format_RGB32);
    thumbnail.fill(thumbnailColour);
    if (!thumbnail.save(stem + QStringLiteral("_thumbnail.png"), "PNG"))
        return QUuid();

    auto manager =
        Archive::editObject<PendaxProjectResourceManager>(PendaxProjectResourceManager::fixedId);
    manager->addResource(4, uuid, mediaPath);
    manager->addReference(uuid, 4, true);
    return uuid;
}

} // namespace PresetTest
