// The crop frame of the background image editor: a hatched veil over the parts of the image
// outside the crop rectangle and a black-and-white dashed frame around it. Veil and frame keep
// their screen size at every zoom. The item takes no hits; the scene decides what a press means.
#pragma once

#include <QBrush>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QRect>
#include <QRectF>

class BackgroundElementClipItem : public QGraphicsItem
{
public:
    explicit BackgroundElementClipItem(QGraphicsItem* parent = nullptr);

    QRectF imageRect() const { return m_imageRect; }
    void setImageRect(const QRectF& rect);
    QRect clipRect() const { return m_clipRect; }
    void setClipRect(const QRect& rect);
    QBrush veilBrush() const { return m_veilBrush; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF m_imageRect;
    QPainterPath m_shape;
    QRect m_clipRect;
    QBrush m_veilBrush;
};
