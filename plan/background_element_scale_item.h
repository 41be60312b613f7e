// The scale line of the background image editor: a black-and-white dashed line between two
// round handles that keep their size on screen. The line is in image pixels.
#pragma once

#include "plan/anti_aliased_graphics_item.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsItem>
#include <QLineF>

class BackgroundElementScaleItem : public QGraphicsItem
{
public:
    using Handle = AntiAliasedGraphicsItem<QGraphicsEllipseItem>;

    explicit BackgroundElementScaleItem(QGraphicsItem* parent = nullptr);

    QLineF line() const { return m_line; }
    void setLine(const QLineF& line);
    Handle* startHandle() const { return m_startHandle; }
    Handle* endHandle() const { return m_endHandle; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QLineF m_line;
    Handle* m_startHandle;
    Handle* m_endHandle;
};
