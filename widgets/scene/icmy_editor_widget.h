// IcmyEditorWidget: the static scene editor's colour-mix card, a colour picker that shows the
// distinct colours of the selection and sets a picked colour on all of it through IcmyEditor.
#pragma once

#include "widgets/scene/editor_card_widget.h"

class ColourPicker;
class IcmyEditor;

class IcmyEditorWidget : public EditorCardWidget
{
public:
    IcmyEditorWidget(IcmyEditor* adapter, QWidget* parent = nullptr);

    void clear() override;
    void refreshValues();

    ColourPicker* picker() const { return m_picker; }

private:
    IcmyEditor* m_adapter;
    ColourPicker* m_picker;
    // Set while the card itself sends a colour, so that the answer is not pushed back.
    bool m_updating = false;
};
