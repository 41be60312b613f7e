// A whole-number preset property as a spin box with the description's range and wrapping.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

#include <QSpinBox>

class UnsignedIntegerPropertyEditorWidget : public ProxyWidget<QSpinBox>,
                                            public AbstractPropertyEditor
{
public:
    UnsignedIntegerPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                        const PresetTemplates::UnsignedIntegerProperty& description,
                                        std::uint16_t kind, QWidget* parent = nullptr);
    ~UnsignedIntegerPropertyEditorWidget() override;

    QSpinBox* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelBeside; }
    void refresh() override;
};
