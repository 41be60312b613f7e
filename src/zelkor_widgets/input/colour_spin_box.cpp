#include "zelkor_widgets/input/colour_spin_box.h"

ColourSpinBox::ColourSpinBox(ColourSlider::Component component, QWidget* parent)
    : QSpinBox(parent), m_component(component)
{
    qRegisterMetaType<ColourSlider::Component>("ColourSlider::Component");
    if (component == ColourSlider::Hue) {
        setRange(0, 359);
        setWrapping(true);
    } else {
        setRange(0, 255);
        setWrapping(false);
    }
    connect(this, &QSpinBox::editingFinished, this, &ColourSpinBox::emitColour);
}

void ColourSpinBox::setComponentValue(int value)
{
    QSpinBox::setValue(value);
    // What the box shows after its range is applied, so that leaving it unedited says nothing.
    m_lastEmitted = QSpinBox::value();
}

void ColourSpinBox::stepBy(int steps)
{
    QAbstractSpinBox::stepBy(steps);
    if (steps != 0)
        emitColour();
}

void ColourSpinBox::clear()
{
    QSpinBox::clear();
    m_lastEmitted = -1;
}

void ColourSpinBox::emitColour()
{
    if (m_lastEmitted == -1 && cleanText().isEmpty())
        return;
    if (value() == m_lastEmitted)
        return;
    m_lastEmitted = value();
    emit colourChanged(m_component, m_lastEmitted);
}
