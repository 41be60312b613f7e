#include "widgets/scene/preset/floating_point_property_editor_widget.h"

#include "widgets/scene/preset/property_editor_bounds.h"

#include "programming/presets/property_values.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

FloatingPointPropertyEditorWidget::FloatingPointPropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor,
    const PresetTemplates::FloatingPointProperty& description, std::uint16_t kind, QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, kind)
{
    inner()->setKeyboardTracking(false);
    inner()->setDecimals(boundedDecimals(description.decimals));
    inner()->setRange(description.minimum, std::max(description.minimum, description.maximum));
    inner()->setSingleStep(description.step);
    QObject::connect(inner(), qOverload<double>(&QDoubleSpinBox::valueChanged),
                     [this](double value) { writeValue(QVariant(value)); });
    refresh();
}

FloatingPointPropertyEditorWidget::~FloatingPointPropertyEditorWidget() = default;

void FloatingPointPropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    inner()->setValue(PresetTemplates::doubleFromVariant(readValue()).value_or(0));
}
