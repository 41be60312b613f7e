// The preset that the timeline element painter gives new elements: the chosen template (kept by
// uuid, so the choice survives a change of the registry's ids) and its parameter values. The
// painter's side panel edits it like a selection's preset, but every change stays here; no undo
// step is made. Values of templates left are remembered until the painter is left.
#pragma once

#include "widgets/scene/preset/abstract_editor.h"

#include "model/programming/preset_parameter_value.h"

#include <QUuid>

#include <memory>

namespace PresetTemplates {
class AbstractPresetTemplate;
class Library;
} // namespace PresetTemplates

class TimelineElementPainterParameters : public PresetTemplates::AbstractEditor
{
    Q_OBJECT
public:
    explicit TimelineElementPainterParameters(const PresetTemplates::Library& library,
                                              QObject* parent = nullptr);
    ~TimelineElementPainterParameters() override;

    const PresetParameterValue& presetValue() const { return m_value; }
    // The template the choice names, also while the registry has no id for it.
    const QUuid& templateUuid() const { return m_templateUuid; }
    void setTemplateUuid(const QUuid& uuid) { m_templateUuid = uuid; }

    // An index that names no template is ignored: the current template stays.
    void setPresetTemplateId(PresetTemplates::PresetTemplateId id) override;
    QVariant value(const PresetTemplates::PropertyKey& key) const override;
    void setValue(const PresetTemplates::PropertyKey& key, const QVariant& value) override;
    PresetTemplates::PropertyDescriptors properties() const override;
    void randomise() override;
    void resetToDefaults() override;

private:
    const PresetTemplates::Library& m_library;
    PresetParameterValue m_value;
    std::unique_ptr<PresetTemplates::AbstractPresetTemplate> m_template;
    QUuid m_templateUuid;
};
