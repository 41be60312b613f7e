#include "plan/fixture_order_node_item.h"

#include "widgets/tovik_style.h"

#include <QApplication>
#include <QBrush>

FixtureOrderNodeItem::FixtureOrderNodeItem()
{
    setBrush(
        QBrush(TovikStyle::colourOf(QApplication::style(), QPalette::Current, TovikStyle::Positive),
               Qt::SolidPattern));
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
}

void FixtureOrderNodeItem::setStyle(int style)
{
    if (style == 0) {
        setRect(-5, -5, 10, 10);
        setZValue(12);
    } else if (style == 1) {
        setRect(-3, -3, 6, 6);
        setZValue(11);
    }
}
