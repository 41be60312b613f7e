#include "widgets/scene/preset/colour_temperature_property_editor_widget.h"

#include "widgets/scene/preset/property_editor_bounds.h"

#include "programming/presets/property_values.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

ColourTemperaturePropertyEditorWidget::ColourTemperaturePropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, std::uint16_t kind, QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, kind)
{
    QObject::connect(inner(), &TemperatureEditWidget::valueChanged,
                     [this](quint16 value) { writeValue(QVariant(int(value))); });
    refresh();
}

ColourTemperaturePropertyEditorWidget::~ColourTemperaturePropertyEditorWidget() = default;

void ColourTemperaturePropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    inner()->setValue(std::uint16_t(PresetTemplates::unsignedFromVariant(readValue()).value_or(0)));
}
