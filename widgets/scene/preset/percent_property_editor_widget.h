// A fraction preset property shown in percent: the description's range and step times 100,
// with "%"; the preset keeps the fraction.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

#include <QDoubleSpinBox>

class PercentPropertyEditorWidget : public ProxyWidget<QDoubleSpinBox>,
                                    public AbstractPropertyEditor
{
public:
    PercentPropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                                const PresetTemplates::PercentProperty& description,
                                std::uint16_t kind, QWidget* parent = nullptr);
    ~PercentPropertyEditorWidget() override;

    QDoubleSpinBox* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelBeside; }
    void refresh() override;
};
