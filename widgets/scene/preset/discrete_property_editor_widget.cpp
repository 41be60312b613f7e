#include "widgets/scene/preset/discrete_property_editor_widget.h"

#include "widgets/scene/preset/property_editor_bounds.h"

#include "programming/presets/property_values.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

DiscretePropertyEditorWidget::DiscretePropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, const PresetTemplates::DiscreteProperty& description,
    std::uint16_t kind, QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, kind)
{
    for (const auto& item : description.items)
        inner()->addItem(QCoreApplication::translate("PresetTemplates", item.text ? item.text : ""),
                         QVariant(uint(item.value)));
    QObject::connect(inner(), qOverload<int>(&QComboBox::activated),
                     [this](int index) { writeValue(inner()->itemData(index, Qt::UserRole)); });
    refresh();
}

DiscretePropertyEditorWidget::~DiscretePropertyEditorWidget() = default;

void DiscretePropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    const QVariant value = readValue();
    int current = -1;
    for (int index = 0; index < inner()->count() && current < 0; ++index)
        if (value.isValid() && inner()->itemData(index, Qt::UserRole) == value)
            current = index;
    inner()->setCurrentIndex(current);
}
