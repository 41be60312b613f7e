#include "zelkor_core/image_layer.h"

#include <QImage>

namespace {

QRectF centredIn(const QRectF& area, const QSizeF& size)
{
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

} // namespace

ImageLayer::ImageLayer(QObject* parent) : CompositableLayer(parent) {}

QRectF ImageLayer::imageRect() const
{
    const QSizeF natural(m_imageSize);
    const QRectF area = rect();
    switch (m_scaleMode) {
    case NaturalSize:
        return QRectF(QPointF(0, 0), natural);
    case FitInside:
        return centredIn(area, natural.scaled(area.size(), Qt::KeepAspectRatio));
    case FillExpanding:
        return centredIn(area, natural.scaled(area.size(), Qt::KeepAspectRatioByExpanding));
    case Stretch:
        return area;
    default:
        return QRectF();
    }
}

QRectF ImageLayer::paintRect() const
{
    if (m_scaleMode == NaturalSize)
        return rect() & QRectF(rect().topLeft(), QSizeF(m_imageSize));
    return imageRect();
}

void ImageLayer::paint(QPainter* painter)
{
    if (m_pixmap.isNull())
        return;
    const QRectF target = imageRect();
    const int left = qRound(target.x());
    const int top = qRound(target.y());
    const int right = qRound(target.x() + target.width());
    const int bottom = qRound(target.y() + target.height());
    painter->drawPixmap(QRectF(left, top, right - left, bottom - top), m_pixmap, QRectF());
}

void ImageLayer::setImage(const QString& fileName, const QRect& sourceRect)
{
    if (fileName == m_fileName && sourceRect == m_sourceRect)
        return;
    setImage(fileName, sourceRect, readImageFilePicture(fileName, sourceRect));
}

void ImageLayer::setImage(const QString& fileName, const QRect& sourceRect, ImageFilePicture read)
{
    if (fileName == m_fileName && sourceRect == m_sourceRect)
        return;
    changePaintedArea([&] {
        m_fileName = fileName;
        m_sourceRect = sourceRect;
        m_pixmap = read.picture.isNull() ? QPixmap() : QPixmap::fromImage(std::move(read.picture));
        m_imageSize = read.size;
    });
}

void ImageLayer::setFileName(const QString& fileName)
{
    setImage(fileName, m_sourceRect);
}

void ImageLayer::setSourceRect(const QRect& sourceRect)
{
    setImage(m_fileName, sourceRect);
}

void ImageLayer::setScaleMode(int mode)
{
    if (mode == m_scaleMode)
        return;
    const QRectF before = paintRect();
    m_scaleMode = mode;
    const QRectF after = paintRect();
    if (!fuzzyRectEqual(before, after))
        emit invalidated(before | after);
}
