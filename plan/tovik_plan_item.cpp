#include "plan/tovik_plan_item.h"

#include "widgets/tovik_style.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

TovikPlanItem::TovikPlanItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    m_shape.addEllipse(m_boundingRect);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

void TovikPlanItem::setSpaceColour(QRgb colour)
{
    if (colour == 0) {
        m_colour = Qt::white;
    } else {
        // A quarter of the space's colour over opaque white.
        const QColor tint = QColor::fromRgb(colour);
        auto blend = [](int channel) { return qRound(0.25 * channel + 0.75 * 255); };
        m_colour = QColor(blend(tint.red()), blend(tint.green()), blend(tint.blue()));
    }
    update();
}

void TovikPlanItem::setDimmed(bool dimmed)
{
    if (m_dimmed == dimmed)
        return;
    m_dimmed = dimmed;
    setOpacity(dimmed ? 0.25 : 1.0);
    dimmedChanged();
    update();
}

void TovikPlanItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double lod =
        QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);

    const QPalette palette = scene() ? scene()->palette() : QApplication::palette();
    painter->setPen(Qt::NoPen);
    if (isSelected() && !m_dimmed)
        painter->setBrush(palette.brush(QPalette::Current, QPalette::Highlight));
    else
        painter->setBrush(QBrush(m_colour));
    painter->drawEllipse(m_boundingRect.adjusted(0.5, 0.5, -0.5, -0.5));

    paintIcon(painter, m_iconRect);

    painter->setBrush(Qt::NoBrush);
    if (!m_dimmed && isHovered()) {
        const QColor positive =
            TovikStyle::colourOf(QApplication::style(), QPalette::Current, TovikStyle::Positive);
        painter->setPen(QPen(positive, 3 / lod, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const double inset = 1 / lod + 0.5;
        painter->drawEllipse(m_boundingRect.adjusted(inset, inset, -inset, -inset));
    }
    painter->setPen(QPen(Qt::black, 1 / lod, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawEllipse(m_boundingRect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
}
