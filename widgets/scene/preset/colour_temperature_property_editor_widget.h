// A colour temperature preset property as the temperature slider and spin box.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

#include "widgets/temperature_edit_widget.h"

class ColourTemperaturePropertyEditorWidget : public ProxyWidget<TemperatureEditWidget>,
                                              public AbstractPropertyEditor
{
public:
    ColourTemperaturePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                          std::uint16_t kind, QWidget* parent = nullptr);
    ~ColourTemperaturePropertyEditorWidget() override;

    TemperatureEditWidget* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelAbove; }
    void refresh() override;
};
