#include "widgets/scene/intensity_edit_widget.h"

#include "zelkor_widgets/input/colour_slider.h"
#include "zelkor_widgets/kit_utilities.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

IntensityEditWidget::IntensityEditWidget(QWidget* parent)
    : QWidget(parent), m_spinBox(new QSpinBox),
      m_slider(new ColourSlider(ColourSlider::Intensity, Qt::Horizontal))
{
    m_spinBox->setRange(m_minimum, m_maximum);
    m_spinBox->setObjectName(QStringLiteral("intensitySpinBox"));
    m_slider->setReferenceColour(Qt::white);
    m_slider->setObjectName(QStringLiteral("intensitySlider"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    layout->addWidget(m_slider);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_spinBox);

    connect(m_slider, &ColourSlider::pressed, this, &IntensityEditWidget::sliderPressed);
    connect(m_slider, &ColourSlider::released, this, &IntensityEditWidget::sliderReleased);
    connect(m_spinBox, &QSpinBox::editingFinished, this, &IntensityEditWidget::editingFinished);
    connect(m_slider, QOverload<float>::of(&ColourSlider::levelChanged), this,
            &IntensityEditWidget::onSliderLevel);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &IntensityEditWidget::onSpinBoxValue);
}

IntensityEditWidget::~IntensityEditWidget()
{
    disconnectDescendants(this);
}

void IntensityEditWidget::setValue(std::uint16_t value)
{
    if (value == m_value)
        return;
    m_value = value;
    const QSignalBlocker spinBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    if (value > m_maximum) {
        m_spinBox->setValue(0);
        m_spinBox->clear();
        m_slider->clearLevel();
    } else {
        m_spinBox->setValue(value);
        m_slider->setLevel(sliderLevel(value));
    }
}

float IntensityEditWidget::sliderLevel(int value) const
{
    if (m_maximum == m_minimum)
        return 0.0f;
    return float(value - m_minimum) / float(m_maximum - m_minimum);
}

void IntensityEditWidget::onSliderLevel(float level)
{
    const std::uint16_t value =
        std::uint16_t(m_minimum + int(0.5 + double(m_maximum - m_minimum) * level));
    if (value == m_value)
        return;
    m_value = value;
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    emit valueChanged(m_value);
}

void IntensityEditWidget::onSpinBoxValue(int value)
{
    if (std::uint16_t(value) == m_value)
        return;
    m_value = std::uint16_t(value);
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(sliderLevel(m_value));
    }
    emit valueChanged(m_value);
}
