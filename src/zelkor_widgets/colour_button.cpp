#include "zelkor_widgets/colour_button.h"

#include "zelkor_core/painting_helpers.h"
#include "zelkor_widgets/colour_value.h"

#include <QPainter>

ColourButton::ColourButton(QWidget* parent) : TranslatableWidget<QPushButton, Ui::NoForm>(parent)
{
    registerRgbDataMetaTypes();
    retranslate();
    update();
}

void ColourButton::setMargin(int margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    update();
}

void ColourButton::setColour(RGBData colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    retranslate();
    update();
}

void ColourButton::retranslate()
{
    const QColor c = qColourOf(m_colour);
    const bool valid = c.isValid();
    setToolTip(tr("rgb(%1,%2,%3)")
                   .arg(valid ? c.red() : 0)
                   .arg(valid ? c.green() : 0)
                   .arg(valid ? c.blue() : 0));
}

void ColourButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_colour.isComplete())
        return;
    QPainter painter(this);
    const int m = scaledPixels(m_margin);
    const QRect inner(m, m, width() - 2 * m, height() - 2 * m);
    if (m_colour.level != 255)
        painter.fillRect(inner, m_checker);
    painter.fillRect(inner, qColourOf(m_colour));
}

void ColourButton::nextCheckState()
{
    emit clicked(m_colour);
    QPushButton::nextCheckState();
}
