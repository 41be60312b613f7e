// The disc-shaped canvas item from which the scene and station items derive: a filled circle in
// the colour of the object's space (the highlight colour while selected), an icon the subclass
// paints, a ring while hovered and a black outline. Dimmed (while dragged) it turns translucent.
#pragma once

#include "plan/abstract_tovik_plan_item.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPainterPath>

class TovikPlanItem : public QGraphicsItem, public AbstractTovikPlanItem
{
public:
    explicit TovikPlanItem(QGraphicsItem* parent = nullptr);

    void setSpaceColour(QRgb colour) override;
    QGraphicsItem* graphicsItem() override { return this; }

    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }
    QColor fillColour() const { return m_colour; }

    QRectF boundingRect() const override { return m_boundingRect; }
    QPainterPath shape() const override { return m_shape; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    virtual bool isHovered() const = 0;
    virtual void dimmedChanged() {}
    virtual void paintIcon(QPainter* painter, const QRectF& iconRect) = 0;

private:
    QRectF m_boundingRect{-150, -150, 300, 300};
    QRectF m_iconRect{-100, -100, 200, 200};
    QPainterPath m_shape;
    QColor m_colour;
    bool m_dimmed = false;
};
