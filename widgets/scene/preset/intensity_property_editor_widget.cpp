#include "widgets/scene/preset/intensity_property_editor_widget.h"

#include "widgets/scene/preset/property_editor_bounds.h"

#include "programming/presets/property_values.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

IntensityPropertyEditorWidget::IntensityPropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, std::uint16_t kind, QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, kind)
{
    QObject::connect(inner(), &IntensityEditWidget::valueChanged,
                     [this](quint16 value) { writeValue(QVariant(int(value))); });
    refresh();
}

IntensityPropertyEditorWidget::~IntensityPropertyEditorWidget() = default;

void IntensityPropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    inner()->setValue(std::uint16_t(PresetTemplates::unsignedFromVariant(readValue()).value_or(0)));
}
