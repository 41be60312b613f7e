#include "widgets/scene/direct_parameter_widget.h"

#include "widgets/vertical_label.h"

#include "components/lx_engine/playback/hue_components.h"

#include "zelkor_widgets/input/colour_slider.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

DirectParameterWidget::DirectParameterWidget(QWidget* parent)
    : QWidget(parent), m_label(new VerticalLabel), m_spinBox(new QSpinBox),
      m_slider(new ColourSlider(ColourSlider::Intensity, Qt::Vertical))
{
    m_spinBox->setRange(0, 255);
    m_spinBox->setObjectName(QStringLiteral("hueTableParameterSpinBox"));
    m_slider->setObjectName(QStringLiteral("hueTableParameterSlider"));
    connect(m_slider, QOverload<float>::of(&ColourSlider::levelChanged), this,
            &DirectParameterWidget::onSliderLevel);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &DirectParameterWidget::onSpinBoxValue);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label, 0);
    row->addWidget(m_slider, 1);
    layout->addLayout(row, 1);
    layout->addWidget(m_spinBox, 0);
}

QColor DirectParameterWidget::channelColour(const QString& name)
{
    const std::optional<HueComponents> components = findHueComponents(name);
    return components ? hueComponentsToColour(*components) : QColor(Qt::white);
}

void DirectParameterWidget::setChannel(const DirectColourEditor::ColourFunctionEntry& entry)
{
    m_name = entry.name;
    m_label->setText(m_name);
    m_slider->setReferenceColour(channelColour(m_name));
}

void DirectParameterWidget::setLevel(std::uint8_t level)
{
    m_level = level;
    const QSignalBlocker spinBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    m_spinBox->setValue(level);
    m_slider->setLevel(float(level) / 255.0f);
}

void DirectParameterWidget::clearLevel()
{
    m_level = 0;
    const QSignalBlocker spinBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    m_spinBox->setValue(0);
    m_spinBox->clear();
    m_slider->setLevel(0.0f);
    m_slider->clearLevel();
}

void DirectParameterWidget::onSliderLevel(float level)
{
    m_level = std::uint8_t(int(0.5f + 255.0f * level) & 0xFF);
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(m_level);
    }
    emit levelChanged();
}

void DirectParameterWidget::onSpinBoxValue(int value)
{
    m_level = std::uint8_t(value);
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(float(value) / 255.0f);
    }
    emit levelChanged();
}
