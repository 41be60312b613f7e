// A colour preset property as a row of colour steps, one per colour of the preset's "Colour
// count" (one without that property); each step opens the shared colour picker.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "widgets/scene/tovik_colour_chase_editor.h"

#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

class TovikColourPickerWidget;

class ColourPropertyEditorWidget : public ProxyWidget<TovikColourChaseEditor>,
                                   public AbstractPropertyEditor
{
public:
    ColourPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                               const PresetTemplates::ColourProperty& description,
                               TovikColourPickerWidget* picker, QWidget* parent = nullptr);
    ~ColourPropertyEditorWidget() override;

    TovikColourChaseEditor* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelAbove; }
    void refresh() override;
};
