#include "widgets/scene/colour_temperature_widget.h"

#include "widgets/scene/colour_swatch_button.h"

#include "zelkor_widgets/input/colour_slider.h"
#include "zelkor_widgets/kit_utilities.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QSpinBox>

ColourTemperatureWidget::ColourTemperatureWidget(QWidget* parent)
    : QWidget(parent), m_spinBox(new QSpinBox),
      m_slider(new ColourSlider(ColourSlider::Temperature, Qt::Vertical)),
      m_swatchColumn(new QWidget)
{
    m_spinBox->setRange(0, 255);
    m_slider->setMinimumWidth(40);
    m_slider->setGradientStops(
        {{0.0, QColor(255, 128, 0)}, {0.5, QColor(255, 255, 255)}, {1.0, QColor(0, 128, 255)}});

    auto* column = new QVBoxLayout(m_swatchColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const int value : {255, 214, 171, 128, 86, 43, 0}) {
        auto* swatch = new ColourSwatchButton;
        swatch->setColour(swatchColour(std::uint8_t(value)));
        swatch->data = QVariant(value);
        swatch->setFocusPolicy(Qt::NoFocus);
        swatch->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        connect(swatch, &ColourSwatchButton::clicked, this,
                [this](const QVariant& data) { emit valueChanged(quint8(data.toUInt())); });
        column->addWidget(swatch);
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_slider, 0, 0);
    grid->addWidget(m_swatchColumn, 0, 1);
    grid->addWidget(m_spinBox, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_spinBox);

    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ColourTemperatureWidget::onSpinBoxValue);
    connect(m_slider, QOverload<float>::of(&ColourSlider::levelChanged), this,
            &ColourTemperatureWidget::onSliderLevel);
}

ColourTemperatureWidget::~ColourTemperatureWidget()
{
    disconnectDescendants(this);
}

QColor ColourTemperatureWidget::swatchColour(std::uint8_t value)
{
    const double t = value / 255.0;
    if (t < 0.5)
        return QColor::fromRgbF(1.0, t + 0.5, 2 * t, 1.0);
    return QColor::fromRgbF(1.0 - 2 * (t - 0.5), 1.5 - t, 1.0, 1.0);
}

void ColourTemperatureWidget::setValue(std::uint8_t value)
{
    const QSignalBlocker spinBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    m_spinBox->setValue(value);
    m_slider->setLevel(value / 255.0f);
}

void ColourTemperatureWidget::clearValue()
{
    const QSignalBlocker spinBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    m_spinBox->setValue(0);
    m_spinBox->clear();
    m_slider->clearLevel();
}

void ColourTemperatureWidget::onSpinBoxValue(int value)
{
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(value / 255.0f);
    }
    emit valueChanged(quint8(value));
}

void ColourTemperatureWidget::onSliderLevel(float level)
{
    const quint8 value = quint8(int(level * 255));
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    emit valueChanged(value);
}
