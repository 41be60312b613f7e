#include "zelkor_widgets/multiple_hs_overlay.h"

#include "zelkor_widgets/colour_value.h"
#include "zelkor_widgets/hs_picker.h"

#include <QPainter>

MultipleHSOverlay::MultipleHSOverlay(QObject* parent) : HSPickerOverlay(parent) {}

void MultipleHSOverlay::setColours(const std::vector<RGBData>& colours)
{
    m_colours = colours;
    emit changed();
}

void MultipleHSOverlay::clear()
{
    if (m_colours.empty())
        return;
    m_colours.clear();
    emit changed();
}

void MultipleHSOverlay::paint(QPainter& painter, const HSPicker& picker)
{
    if (m_colours.empty())
        return;
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    for (const RGBData& colour : m_colours) {
        const QColor c = qColourOf(colour);
        // An invalid or grey colour has no hue (-1): it sits at the centre.
        const float hue = c.isValid() ? float(std::max(0.0, c.hueF())) : 0.0f;
        const float saturation = c.isValid() ? float(c.saturationF()) : 0.0f;
        const QPoint p = picker.positionFor(hue, saturation);
        painter.drawEllipse(QRect(p - QPoint(4, 4), p + QPoint(4, 4)));
    }
    painter.restore();
}
