#include "zelkor_core/image_layer.h"

#include <QImage>
#include <QPainter>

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
    const QRectF drawn(left, top, right - left, bottom - top);
    const QRect whole(QPoint(0, 0), m_imageSize);
    if (m_pictureArea.isEmpty() || m_pictureArea == whole || m_imageSize.isEmpty()) {
        painter->drawPixmap(drawn, m_pixmap, QRectF());
        return;
    }
    if (!m_pixmap.hasAlphaChannel())
        painter->fillRect(drawn, Qt::black);
    const double x = drawn.width() / m_imageSize.width();
    const double y = drawn.height() / m_imageSize.height();
    painter->drawPixmap(QRectF(drawn.x() + m_pictureArea.x() * x, drawn.y() + m_pictureArea.y() * y,
                               m_pictureArea.width() * x, m_pictureArea.height() * y),
                        m_pixmap, QRectF());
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
        m_pictureArea = read.area;
        m_refusal = read.refusal;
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
