// "Colour Sequence Halo": three to ten colours moving in or out over a radial contour.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/colour_loop_sequence.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ColourSequenceHaloPresetTemplate final
    : public PresetTemplates::PresetTemplate<Chase2DPresetType>,
      public PresetTemplates::BuiltInIdentity<ColourSequenceHaloPresetTemplate>
{
public:
    explicit ColourSequenceHaloPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ColourSequenceHaloPresetTemplate";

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
