#include "zelkor_widgets/plan_tool_tip.h"

#include "zelkor_core/painting_helpers.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsSimpleTextItem>

PlanToolTip::PlanToolTip(QGraphicsItem* parent)
    : QGraphicsRectItem(parent), m_textItem(new QGraphicsSimpleTextItem(this)),
      m_textOffset(scaledPixels(3.0), scaledPixels(3.0))
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    setBrush(QBrush(QColor::fromRgba(0x80A6BACF), Qt::SolidPattern));
    QFont bold = m_textItem->font();
    bold.setWeight(75);
    m_textItem->setFont(bold);
    m_textItem->setText(QStringLiteral(" "));
    m_textItem->setPos(m_textOffset);
    updateLayout();
}

QString PlanToolTip::text() const
{
    return m_textItem->text();
}

void PlanToolTip::setText(const QString& text)
{
    m_textItem->setText(text);
    updateLayout();
}

void PlanToolTip::setPlacement(int placement)
{
    m_placement = uint8_t(placement);
    updateLayout();
}

void PlanToolTip::updateLayout()
{
    const QRectF b = m_textItem->boundingRect();
    const QSizeF box(b.width() + 5, b.height() + 5);
    const QPointF corner(b.x() + ((m_placement & 1) ? 0 : -box.width()),
                         b.y() + ((m_placement & 2) ? 0 : -box.height()));
    setRect(QRectF(corner, box));
    m_textItem->setPos(corner + m_textOffset);
}

QColor PlanToolTip::backgroundColour() const
{
    return brush().color();
}

void PlanToolTip::setBackgroundColour(const QColor& colour)
{
    QBrush changed = brush();
    changed.setColor(colour);
    setBrush(changed);
}
