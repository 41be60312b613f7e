#include "widgets/scene/colour_swatch_button.h"

#include "widgets/tovik_style.h"

#include <QMouseEvent>
#include <QStyleOption>

namespace {
constexpr int swatchSide = 48;
}

ColourSwatchButton::ColourSwatchButton(QWidget* parent) : CardStyledWidget<QWidget>(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ColourSwatchButton::setColour(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

QSize ColourSwatchButton::minimumSizeHint() const
{
    return QSize(swatchSide, swatchSide);
}

void ColourSwatchButton::initCardStyle(CardStyle& card) const
{
    card.rect = QRectF(rect());
    card.style = qobject_cast<TovikStyle*>(style());
    card.palette = palette();
    if (m_colour.isValid())
        card.palette.setBrush(QPalette::Active, QPalette::Base, m_colour);
    QStyleOption option;
    option.initFrom(this);
    card.state = option.state & ~QStyle::State_MouseOver;
}

void ColourSwatchButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (rect().contains(event->localPos().toPoint()))
        emit clicked(data);
}
