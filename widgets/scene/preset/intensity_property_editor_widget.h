// An intensity preset property as the intensity slider and spin box.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

#include "widgets/scene/intensity_edit_widget.h"

class IntensityPropertyEditorWidget : public ProxyWidget<IntensityEditWidget>,
                                      public AbstractPropertyEditor
{
public:
    IntensityPropertyEditorWidget(PresetTemplates::AbstractEditor* editor, std::uint16_t kind,
                                  QWidget* parent = nullptr);
    ~IntensityPropertyEditorWidget() override;

    IntensityEditWidget* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelAbove; }
    void refresh() override;
};
