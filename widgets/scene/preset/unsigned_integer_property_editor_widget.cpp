#include "widgets/scene/preset/unsigned_integer_property_editor_widget.h"

#include "widgets/scene/preset/property_editor_bounds.h"

#include "programming/presets/property_values.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

UnsignedIntegerPropertyEditorWidget::UnsignedIntegerPropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor,
    const PresetTemplates::UnsignedIntegerProperty& description, std::uint16_t kind,
    QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, kind)
{
    inner()->setKeyboardTracking(false);
    const int minimum = int(std::min<std::uint32_t>(description.minimum, INT_MAX));
    inner()->setRange(
        minimum, std::max(minimum, int(std::min<std::uint32_t>(description.maximum, INT_MAX))));
    inner()->setWrapping(description.wrapping);
    QObject::connect(inner(), qOverload<int>(&QSpinBox::valueChanged),
                     [this](int value) { writeValue(QVariant(uint(value))); });
    refresh();
}

UnsignedIntegerPropertyEditorWidget::~UnsignedIntegerPropertyEditorWidget() = default;

void UnsignedIntegerPropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    inner()->setValue(int(std::min<std::uint32_t>(
        PresetTemplates::unsignedFromVariant(readValue()).value_or(0), INT_MAX)));
}
