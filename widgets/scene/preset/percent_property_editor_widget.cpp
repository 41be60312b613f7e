#include "widgets/scene/preset/percent_property_editor_widget.h"

#include "widgets/scene/preset/property_editor_bounds.h"

#include "programming/presets/property_values.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

PercentPropertyEditorWidget::PercentPropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, const PresetTemplates::PercentProperty& description,
    std::uint16_t kind, QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, kind)
{
    inner()->setKeyboardTracking(false);
    inner()->setDecimals(boundedDecimals(description.decimals));
    inner()->setRange(description.minimum * 100,
                      std::max(description.minimum, description.maximum) * 100);
    inner()->setSingleStep(description.step * 100);
    inner()->setSuffix(QStringLiteral("%"));
    QObject::connect(inner(), qOverload<double>(&QDoubleSpinBox::valueChanged),
                     [this](double value) { writeValue(QVariant(value / 100)); });
    refresh();
}

PercentPropertyEditorWidget::~PercentPropertyEditorWidget() = default;

void PercentPropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    inner()->setValue(PresetTemplates::doubleFromVariant(readValue()).value_or(0) * 100);
}
