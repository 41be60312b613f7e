// TovikColourChaseEditor: the application's colour chase editor. A click on a step's colour
// button opens the shared colour picker under the button, and every colour picked goes straight
// into the step.
#pragma once

#include "widgets/colour_chase_editor.h"

class TovikColourPickerWidget;

class TovikColourChaseEditor : public ColourChaseEditor
{
    Q_OBJECT
public:
    explicit TovikColourChaseEditor(QWidget* parent = nullptr);

    TovikColourPickerWidget* colourPicker() const { return m_picker; }
    // The shared picker (not owned; null opens none) and whether it shows colour temperature.
    void setColourPicker(TovikColourPickerWidget* picker, bool showTemperature);

protected:
    PopoverWidget::Handle createColourPicker(unsigned step, ColourButton& button) override;
    void updateColourPicker(PopoverWidget::Handle popover, RGBData colour) override;

private:
    TovikColourPickerWidget* m_picker = nullptr;
};
