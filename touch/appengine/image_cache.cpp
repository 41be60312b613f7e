#include "touch/appengine/image_cache.h"

#include <QBuffer>
#include <QImageReader>

namespace Touch {

QImage ImageCache::decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    // A header that declares no size is left to the decoder; one too large is refused before
    // any pixel memory is taken.
    if (declared.isValid()) {
        if (declared.width() > maxSide || declared.height() > maxSide)
            return QImage();
        if (qint64(declared.width()) * declared.height() * 4 > maxDecodedBytes)
            return QImage();
    }
    QImage image = reader.read();
    if (image.width() > maxSide || image.height() > maxSide ||
        qint64(image.sizeInBytes()) > maxDecodedBytes)
        return QImage();
    return image;
}

QImage ImageCache::image(const QUuid& uuid) const
{
    const auto found = m_images.find(uuid);
    return found == m_images.end() ? QImage() : found->second;
}

void ImageCache::set(const QUuid& uuid, const QImage& image)
{
    m_images[uuid] = image;
}

} // namespace Touch
