#include "widgets/temperature_edit_widget.h"

#include "zelkor_widgets/input/colour_slider.h"
#include "zelkor_widgets/kit_utilities.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int largestTemperature = 255;

QGradientStops temperatureStops()
{
    return {{0.0, QColor(255, 128, 0)}, {0.5, QColor(Qt::white)}, {1.0, QColor(0, 128, 255)}};
}

} // namespace

TemperatureEditWidget::TemperatureEditWidget(QWidget* parent)
    : QWidget(parent), m_spinBox(new QSpinBox(this)),
      m_slider(new ColourSlider(ColourSlider::Temperature, Qt::Horizontal, this))
{
    m_spinBox->setRange(0, largestTemperature);
    m_slider->setGradientStops(temperatureStops());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    layout->addWidget(m_slider);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_spinBox);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(0.0f);
    }

    connect(m_slider, qOverload<float>(&ColourSlider::levelChanged), this,
            &TemperatureEditWidget::onSliderLevelChanged);
    connect(m_spinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &TemperatureEditWidget::onSpinBoxValueChanged);
    connect(m_slider, &ColourSlider::pressed, this, &TemperatureEditWidget::sliderPressed);
    connect(m_slider, &ColourSlider::released, this, &TemperatureEditWidget::sliderReleased);
    connect(m_spinBox, &QSpinBox::editingFinished, this, &TemperatureEditWidget::editingFinished);
}

TemperatureEditWidget::~TemperatureEditWidget()
{
    disconnectDescendants(this);
}

void TemperatureEditWidget::onSliderLevelChanged(float level)
{
    const int scaled = int(level * float(largestTemperature));
    const auto value = std::uint16_t(std::clamp(scaled, 0, largestTemperature));
    if (value == m_value)
        return;
    m_value = value;
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    emit valueChanged(value);
}

void TemperatureEditWidget::onSpinBoxValueChanged(int value)
{
    if (value < 0 || std::uint16_t(value) == m_value)
        return;
    m_value = std::uint16_t(value);
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(float(value) / float(largestTemperature));
    }
    emit valueChanged(m_value);
}

void TemperatureEditWidget::setValue(std::uint16_t value)
{
    if (value == m_value)
        return;
    m_value = value;
    const QSignalBlocker spinBoxBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    if (value > largestTemperature) {
        m_spinBox->setValue(0);
        m_spinBox->findChild<QLineEdit*>()->clear();
        m_slider->clearLevel();
        return;
    }
    m_spinBox->setValue(value);
    m_slider->setLevel(float(value) / float(largestTemperature));
}
