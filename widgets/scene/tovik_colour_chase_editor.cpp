#include "widgets/scene/tovik_colour_chase_editor.h"

#include "widgets/scene/tovik_colour_picker_widget.h"

TovikColourChaseEditor::TovikColourChaseEditor(QWidget* parent) : ColourChaseEditor(parent) {}

void TovikColourChaseEditor::setColourPicker(TovikColourPickerWidget* picker, bool showTemperature)
{
    m_picker = picker;
    setPickerOption(showTemperature);
}

PopoverWidget::Handle TovikColourChaseEditor::createColourPicker(unsigned step,
                                                                 ColourButton& button)
{
    if (!m_picker)
        return PopoverWidget::Handle();
    return m_picker->show(
        &button, Qt::BottomEdge,
        [this, step](const RGBData& colour) { setStepColour(step, colour); }, {}, pickerOption());
}

void TovikColourChaseEditor::updateColourPicker(PopoverWidget::Handle popover, RGBData colour)
{
    if (auto* picker =
            qobject_cast<TovikColourPickerWidget*>(PopoverWidget::contentWidget(popover)))
        picker->setColour(colour);
}
