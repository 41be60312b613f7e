// A preset property with a list of named choices as a combo box; a value that names no choice
// leaves the box without a current item.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

#include <QComboBox>

class DiscretePropertyEditorWidget : public ProxyWidget<QComboBox>, public AbstractPropertyEditor
{
public:
    DiscretePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                 const PresetTemplates::DiscreteProperty& description,
                                 std::uint16_t kind, QWidget* parent = nullptr);
    ~DiscretePropertyEditorWidget() override;

    QComboBox* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelBeside; }
    void refresh() override;
};
