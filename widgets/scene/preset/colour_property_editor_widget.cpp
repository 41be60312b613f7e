#include "widgets/scene/preset/colour_property_editor_widget.h"

#include "widgets/scene/preset/abstract_editor.h"

#include "programming/presets/property_values.h"

#include <QSignalBlocker>

namespace {

// The preset's "Colour count" property.
constexpr std::uint16_t colourCountKind = 2;

} // namespace

ColourPropertyEditorWidget::ColourPropertyEditorWidget(
    PresetTemplates::AbstractEditor* editor, const PresetTemplates::ColourProperty& description,
    TovikColourPickerWidget* picker, QWidget* parent)
    : ProxyWidget(parent), AbstractPropertyEditor(editor, description.key.kind)
{
    inner()->setColourPicker(picker, description.flags &
                                         PresetTemplates::ColourProperty::AllowsTemperature);
    QObject::connect(inner(), &ColourChaseEditor::colourChanged,
                     [this](unsigned step, RGBData colour) {
                         writeValue(PresetTemplates::colourVariant(colour), std::uint16_t(step));
                     });
    refresh();
}

ColourPropertyEditorWidget::~ColourPropertyEditorWidget() = default;

void ColourPropertyEditorWidget::refresh()
{
    const QSignalBlocker blocker(inner());
    const QVariant count =
        editor() ? editor()->value(PresetTemplates::PropertyKey{colourCountKind, 0}) : QVariant();
    const unsigned steps =
        count.isValid() ? PresetTemplates::unsignedFromVariant(count).value_or(0) : 1;
    // The editor holds at most its maximum number of steps.
    inner()->setStepCount(steps);
    const unsigned shown = std::min(steps, ColourChaseEditor::maximumStepCount);
    for (unsigned step = 0; step < shown; ++step)
        inner()->setStepColour(
            step,
            PresetTemplates::colourFromVariant(readValue(std::uint16_t(step))).value_or(RGBData()));
}
