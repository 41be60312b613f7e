#include "plan/style_edit_handle.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QPen>

void styleEditHandle(QAbstractGraphicsShapeItem* item)
{
    if (!item)
        return;
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    item->setPen(pen);
    item->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    const QRectF rect(-6, -6, 12, 12);
    if (auto* ellipse = dynamic_cast<QGraphicsEllipseItem*>(item))
        ellipse->setRect(rect);
    else if (auto* square = dynamic_cast<QGraphicsRectItem*>(item))
        square->setRect(rect);
    item->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
}
