// Serves a touch project's images to the theme QML as "image://projectImages/<uuid>", clamped to
// 2048 pixels a side and scaled to the requested size.
#pragma once

#include <QQuickImageProvider>

#include <memory>

namespace Touch {

class ImageCache;

class ProjectImageProvider : public QQuickImageProvider
{
public:
    static constexpr int maxServedSide = 2048;

    explicit ProjectImageProvider(std::shared_ptr<const ImageCache> cache);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    std::shared_ptr<const ImageCache> m_cache;
};

} // namespace Touch
