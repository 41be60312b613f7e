// "Colour Sequence": three to ten colours in turn with a step time and a fade (the registry's
// default template).
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_step_sequence.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ColourSequencePresetTemplate final
    : public PresetTemplates::PresetTemplate<ChasePresetType>,
      public PresetTemplates::BuiltInIdentity<ColourSequencePresetTemplate>
{
public:
    explicit ColourSequencePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ColourSequencePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const ChaseParams& record) override;
    void doWriteDefaults(ChaseParams& record) override;
    QVariant doGetValue(const ChaseParams& record, PresetTemplates::PropertyKey key) const override;
    void doSetValue(ChaseParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(ChaseParams& record) override;
    QIcon doGetIcon(const ChaseParams& record, const QSize& size) const override;

private:
    PresetTemplates::ColourStepSequence m_sequence;
};
