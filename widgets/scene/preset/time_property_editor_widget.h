// A duration preset property as a natural-text time edit; the typed time is limited to the
// description's range before it is written, and the edit then shows what the preset holds.
#pragma once

#include "widgets/scene/preset/abstract_property_editor.h"

#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/proxy_widget.h"

#include "programming/presets/property_descriptor.h"

class TimePropertyEditorWidget : public ProxyWidget<NaturalTimeEditWidget>,
                                 public AbstractPropertyEditor
{
public:
    TimePropertyEditorWidget(PresetTemplates::AbstractEditor* editor,
                             const PresetTemplates::TimeProperty& description,
                             QWidget* parent = nullptr);
    ~TimePropertyEditorWidget() override;

    NaturalTimeEditWidget* inner() const { return ProxyWidget::widget(); }
    QWidget* widget() override { return this; }
    int layoutMode() const override { return LabelBeside; }
    void refresh() override;

private:
    void write();

    std::int64_t m_minimum;
    std::int64_t m_maximum;
};
