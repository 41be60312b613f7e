#include "touch/appengine/project_image_provider.h"

#include "touch/appengine/image_cache.h"

#include <QUuid>

#include <algorithm>

namespace Touch {

namespace {

QSize clampedToServedSide(const QSize& size)
{
    return QSize(std::min(size.width(), ProjectImageProvider::maxServedSide),
                 std::min(size.height(), ProjectImageProvider::maxServedSide));
}

} // namespace

ProjectImageProvider::ProjectImageProvider(std::shared_ptr<const ImageCache> cache)
    : QQuickImageProvider(QQuickImageProvider::Image), m_cache(std::move(cache))
{
}

QImage ProjectImageProvider::requestImage(const QString& id, QSize* size,
                                          const QSize& requestedSize)
{
    const QUuid uuid = QUuid::fromString(id);
    const QImage image = (m_cache && !uuid.isNull()) ? m_cache->image(uuid) : QImage();
    const QSize clamped = clampedToServedSide(image.size());
    const QSize target = (requestedSize.width() > 0 && requestedSize.height() > 0)
                             ? clampedToServedSide(requestedSize)
                             : clamped;
    if (size)
        *size = clamped;
    if (image.isNull())
        return image;
    return image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace Touch
