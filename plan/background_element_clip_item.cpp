#include "background_element_clip_item.h"

#include "zelkor_core/painting_helpers.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>

namespace {

// A 16 x 16 tile of faint diagonal stripes: white with black bands, a quarter opaque.
QBrush createVeilBrush()
{
    QPixmap tile(16, 16);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setOpacity(0.25);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(0, 0, 16, 16), Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({QPointF(8, 0), QPointF(16, 0), QPointF(0, 16), QPointF(0, 8)}));
    painter.drawPolygon(QPolygonF({QPointF(0, 8), QPointF(16, 16), QPointF(8, 16)}));
    painter.end();
    return QBrush(tile);
}

} // namespace

BackgroundElementClipItem::BackgroundElementClipItem(QGraphicsItem* parent)
    : QGraphicsItem(parent), m_veilBrush(createVeilBrush())
{
}

void BackgroundElementClipItem::setImageRect(const QRectF& rect)
{
    if (rect == m_imageRect)
        return;
    prepareGeometryChange();
    m_imageRect = rect;
}

void BackgroundElementClipItem::setClipRect(const QRect& rect)
{
    m_clipRect = rect;
    update();
}

QRectF BackgroundElementClipItem::boundingRect() const
{
    return m_imageRect;
}

QPainterPath BackgroundElementClipItem::shape() const
{
    return m_shape;
}

void BackgroundElementClipItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double detail =
        QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (detail <= 0 || m_imageRect.isEmpty())
        return;
    const double w = scaledPixels(1.0) / detail;
    const double imageWidth = m_imageRect.width();
    const double imageHeight = m_imageRect.height();
    const double left = m_clipRect.left();
    const double top = m_clipRect.top();
    const double width = m_clipRect.width();
    const double height = m_clipRect.height();
    painter->save();
    // The hatching is fixed to the screen, not to the image.
    QBrush veil = m_veilBrush;
    veil.setTransform(painter->worldTransform().inverted());
    painter->setPen(Qt::NoPen);
    painter->setBrush(veil);
    painter->drawRect(QRectF(0, 0, left, imageHeight));
    painter->drawRect(
        QRectF(left + width - w / 2, 0, imageWidth - left - width + w / 2, imageHeight));
    painter->drawRect(QRectF(left, 0, width - w / 2, top));
    painter->drawRect(
        QRectF(left, top + height - w / 2, width - w / 2, imageHeight - top - height + w / 2));
    painter->setBrush(Qt::NoBrush);
    const QRectF frame(left, top, width - w / 2, height - w / 2);
    painter->setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(frame);
    painter->setPen(QPen(Qt::black, w, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(frame);
    painter->restore();
}
