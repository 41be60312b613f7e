#include "plan/fixture_order_line_item.h"

#include "widgets/tovik_style.h"

#include "zelkor_core/painting_helpers.h"

#include <QApplication>
#include <QPen>

FixtureOrderLineItem::FixtureOrderLineItem()
{
    setZValue(10);
}

void FixtureOrderLineItem::setStyle(int style)
{
    if (style < 0 || style > 2)
        return;
    const QBrush brush(
        TovikStyle::colourOf(QApplication::style(), QPalette::Current, TovikStyle::Positive),
        Qt::SolidPattern);
    QPen pen(brush, scaledPixels(style == 2 ? 2 : 4), style == 1 ? Qt::DotLine : Qt::SolidLine,
             Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    setPen(pen);
}
