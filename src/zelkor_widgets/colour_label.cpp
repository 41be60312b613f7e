#include "zelkor_widgets/colour_label.h"

#include "zelkor_widgets/colour_value.h"

#include <QMouseEvent>
#include <QPainter>

ColourLabel::ColourLabel(QWidget* parent) : ColourLabel(RGBData(), parent) {}

ColourLabel::ColourLabel(const RGBData& colour, QWidget* parent) : QFrame(parent), m_colour(colour)
{
    registerRgbDataMetaTypes();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void ColourLabel::setColour(const RGBData& colour)
{
    m_colour = colour;
    update();
}

void ColourLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const int fw = frameWidth();
    const QRect inner = rect().adjusted(fw, fw, -fw, -fw);
    if (!m_colour.isComplete()) {
        painter.fillRect(inner, m_checker);
        return;
    }
    if (m_colour.level != 255)
        painter.fillRect(inner, m_checker);
    painter.fillRect(inner, qColourOf(m_colour));
}

void ColourLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (rect().contains(event->localPos().toPoint()) && m_colour.isComplete())
        emit clicked(m_colour);
}
