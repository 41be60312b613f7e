// An on/off preset property as a check box.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

#include <QCheckBox>

class BooleanPropertyEditorWidget : public ProxyWidget<QCheckBox>, public AbstractPropertyEditor
{
public:
    BooleanPropertyEditorWidget(PresetTemplates::AbstractEditor* editor, std::uint16_t kind,
                                QWidget* parent = nullptr);
    ~BooleanPropertyEditorWidget() override;

    QCheckBox* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelBeside; }
    void refresh() override;
};
