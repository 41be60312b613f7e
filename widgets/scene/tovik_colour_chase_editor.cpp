#include "widgets/scene/tovik_colour_chase_editor.h"

#include "widgets/scene/tovik_colour_picker_widget.h"

#include <QPointer>

#include <QPointer>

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
    // The picker outlives the editor when the editor goes while the popover is open.
    const QPointer<TovikColourChaseEditor> editor(this);
    return m_picker->show(
        &button, Qt::BottomEdge,
        [editor, step](const RGBData& colour) {
            if (editor)
                editor->setStepColour(step, colour);
        },
        {}, pickerOption());
}

void TovikColourChaseEditor::updateColourPicker(PopoverWidget::Handle popover, RGBData colour)
{
    if (auto* picker =
            qobject_cast<TovikColourPickerWidget*>(PopoverWidget::contentWidget(popover)))
        picker->setColour(colour);
}
