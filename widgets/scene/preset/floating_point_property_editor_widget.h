// A real-valued preset property as a spin box with the description's range, step and decimals.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

#include <QDoubleSpinBox>

class FloatingPointPropertyEditorWidget : public ProxyWidget<QDoubleSpinBox>,
                                          public AbstractPropertyEditor
{
public:
    FloatingPointPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                      const PresetTemplates::FloatingPointProperty& description,
                                      std::uint16_t kind, QWidget* parent = nullptr);
    ~FloatingPointPropertyEditorWidget() override;

    QDoubleSpinBox* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelBeside; }
    void refresh() override;
};
