// "Colour Sequence Wipe": three to ten colours wiping across a linear contour at a chosen angle.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_loop_sequence.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ColourSequenceWipePresetTemplate final
    : public PresetTemplates::PresetTemplate<Chase2DPresetType>,
      public PresetTemplates::BuiltInIdentity<ColourSequenceWipePresetTemplate>
{
public:
    explicit ColourSequenceWipePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ColourSequenceWipePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const Chase2DParams& record) override;
    void doWriteDefaults(Chase2DParams& record) override;
    QVariant doGetValue(const Chase2DParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(Chase2DParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(Chase2DParams& record) override;
    QIcon doGetIcon(const Chase2DParams& record, const QSize& size) const override;

private:
    PresetTemplates::ColourLoopSequence m_sequence;
};
