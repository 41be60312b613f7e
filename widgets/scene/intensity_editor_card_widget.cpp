#include "widgets/scene/intensity_editor_card_widget.h"

#include "widgets/scene/colour_swatch_button.h"

#include "editor/icmy_editor.h"

#include "zelkor_widgets/input/colour_slider.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QSpinBox>

IntensityEditorCardWidget::IntensityEditorCardWidget(IcmyEditor* adapter, QWidget* parent)
    : EditorCardWidget(parent), m_adapter(adapter), m_spinBox(new QSpinBox),
      m_slider(new ColourSlider(ColourSlider::Intensity, Qt::Vertical)), m_levelColumn(new QWidget)
{
    m_spinBox->setRange(m_minimum, m_maximum);
    m_slider->setReferenceColour(Qt::white);
    m_slider->setObjectName(QStringLiteral("intensitySlider"));
    m_slider->setMinimumWidth(40);

    auto* column = new QVBoxLayout(m_levelColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const double fraction : {1.0, 0.75, 0.5, 0.25, 0.0}) {
        auto* button = new ColourSwatchButton;
        button->setColour(QColor::fromRgbF(fraction, fraction, fraction, 1.0));
        button->data = QVariant(int(std::uint8_t(int(fraction * 255))));
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        connect(button, &ColourSwatchButton::clicked, this, [this](const QVariant& data) {
            m_adapter->setIntensity(std::uint8_t(data.toUInt()));
        });
        column->addWidget(button);
    }

    auto* grid = new QGridLayout(contentWidget());
    grid->addWidget(m_slider, 0, 0);
    grid->addWidget(m_levelColumn, 0, 1);
    grid->addWidget(m_spinBox, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);

    // Beside a colour card, whose "I" is the colour's intensity, the card says whose it is.
    const QString tip = QCoreApplication::translate(
        "IntensityEditorCardWidget",
        "Intensity of the selected fixtures: how far they are dimmed up, whatever their colour");
    for (QWidget* widget :
         {static_cast<QWidget*>(m_slider), static_cast<QWidget*>(m_spinBox), m_levelColumn})
        widget->setToolTip(tip);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_spinBox);

    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &IntensityEditorCardWidget::onSpinBoxValue);
    connect(m_slider, QOverload<float>::of(&ColourSlider::levelChanged), this,
            &IntensityEditorCardWidget::onSliderLevel);
    connect(m_adapter, &IcmyEditor::valuesChanged, this, &IntensityEditorCardWidget::refreshValues);
}

void IntensityEditorCardWidget::clear()
{
    m_adapter->clear();
}

void IntensityEditorCardWidget::refreshValues()
{
    const auto& intensity = m_adapter->intensity();
    {
        const QSignalBlocker spinBlocker(m_spinBox);
        const QSignalBlocker sliderBlocker(m_slider);
        if (intensity.state == 2) {
            m_spinBox->setValue(intensity.value);
            m_slider->setLevel(sliderLevel(intensity.value));
        } else {
            m_spinBox->setValue(0);
            m_spinBox->clear();
            m_slider->clearLevel();
        }
    }
    setClearable(intensity.state != 0);
}

float IntensityEditorCardWidget::sliderLevel(int value) const
{
    if (m_maximum == m_minimum)
        return 0.0f;
    return float(value - m_minimum) / float(m_maximum - m_minimum);
}

void IntensityEditorCardWidget::onSpinBoxValue(int value)
{
    const std::uint8_t level = std::uint8_t(value);
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(sliderLevel(level));
    }
    m_adapter->setIntensity(level);
}

void IntensityEditorCardWidget::onSliderLevel(float level)
{
    const std::uint8_t value =
        std::uint8_t(m_minimum + int(0.5 + double(m_maximum - m_minimum) * level));
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    m_adapter->setIntensity(value);
}
