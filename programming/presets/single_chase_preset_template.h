// "Single Chase": a burst of a top colour over a base colour, with loop time, density (the pulse
// width) and direction.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class SingleChasePresetTemplate final
    : public PresetTemplates::PresetTemplate<BurstPresetType>,
      public PresetTemplates::BuiltInIdentity<SingleChasePresetTemplate>
{
public:
    explicit SingleChasePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "SingleChasePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(BurstParams& record) override;
    QVariant doGetValue(const BurstParams& record, PresetTemplates::PropertyKey key) const override;
    void doSetValue(BurstParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(BurstParams& record) override;
    QIcon doGetIcon(const BurstParams& record, const QSize& size) const override;
};
