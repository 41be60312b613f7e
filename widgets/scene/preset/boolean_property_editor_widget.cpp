#include "widgets/scene/preset/boolean_property_editor_widget.h"

#include "widgets/scene/preset/property_editor_bounds.h"

#include "programming/presets/property_values.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

BooleanPropertyEditorWidget::BooleanPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                                         std::uint16_t kind, QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, kind)
{
    QObject::connect(inner(), &QCheckBox::toggled, [this](bool on) { writeValue(QVariant(on)); });
    refresh();
}

BooleanPropertyEditorWidget::~BooleanPropertyEditorWidget() = default;

void BooleanPropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    inner()->setChecked(PresetTemplates::boolFromVariant(readValue()).value_or(false));
}
