// "Rainbow Chase": the hue circle spread over the targets, with loop time and direction.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class RainbowChasePresetTemplate final
    : public PresetTemplates::PresetTemplate<RainbowPresetType>,
      public PresetTemplates::BuiltInIdentity<RainbowChasePresetTemplate>
{
public:
    explicit RainbowChasePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "RainbowChasePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(RainbowParams& record) override;
    QVariant doGetValue(const RainbowParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(RainbowParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(RainbowParams& record) override;
    QIcon doGetIcon(const RainbowParams& record, const QSize& size) const override;
};
