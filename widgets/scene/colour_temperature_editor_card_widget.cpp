#include "widgets/scene/colour_temperature_editor_card_widget.h"

#include "widgets/scene/colour_temperature_widget.h"

#include "editor/icmy_editor.h"

#include <QBoxLayout>

ColourTemperatureEditorCardWidget::ColourTemperatureEditorCardWidget(IcmyEditor* adapter,
                                                                     QWidget* parent)
    : EditorCardWidget(parent), m_adapter(adapter),
      m_temperatureWidget(new ColourTemperatureWidget(this))
{
    connect(m_temperatureWidget, &ColourTemperatureWidget::valueChanged, m_adapter,
            [this](quint8 value) { m_adapter->setColourTemperature(value); });
    auto* layout = new QVBoxLayout(contentWidget());
    layout->addWidget(m_temperatureWidget, 0);
    connect(m_adapter, &IcmyEditor::valuesChanged, this,
            &ColourTemperatureEditorCardWidget::refreshValues);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
}

void ColourTemperatureEditorCardWidget::clear()
{
    m_adapter->clear();
}

void ColourTemperatureEditorCardWidget::refreshValues()
{
    const TriState<std::uint8_t>& temperature = m_adapter->temperature();
    if (temperature.state == 2)
        m_temperatureWidget->setValue(temperature.value);
    else
        m_temperatureWidget->clearValue();
    setClearable(temperature.state != 0);
}
