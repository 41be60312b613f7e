// The decoded images of a touch station's project, by uuid; filled on load, read by the image
// provider that serves them to the theme.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QUuid>

#include <map>

namespace Touch {

class ImageCache
{
public:
    // Images whose header declares more than this many pixels a side, or more decoded bytes
    // than maxDecodedBytes, are not decoded.
    static constexpr int maxSide = 16384;
    static constexpr qint64 maxDecodedBytes = qint64(256) * 1024 * 1024;

    // Decodes bytes of any format Qt reads; undecodable, truncated or oversized data gives a
    // null image.
    static QImage decode(const QByteArray& bytes);

    // A copy of the stored image; null when none is stored for the uuid.
    QImage image(const QUuid& uuid) const;
    void set(const QUuid& uuid, const QImage& image);
    void clear() { m_images.clear(); }
    std::size_t size() const { return m_images.size(); }

private:
    std::map<QUuid, QImage> m_images;
};

} // namespace Touch
