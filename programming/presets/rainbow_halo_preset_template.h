// "Rainbow Halo": the hue circle over a radial contour, with loop time and direction.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class RainbowHaloPresetTemplate final
    : public PresetTemplates::PresetTemplate<Rainbow2DPresetType>,
      public PresetTemplates::BuiltInIdentity<RainbowHaloPresetTemplate>
{
public:
    explicit RainbowHaloPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "RainbowHaloPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(Rainbow2DParams& record) override;
    QVariant doGetValue(const Rainbow2DParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(Rainbow2DParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(Rainbow2DParams& record) override;
    QIcon doGetIcon(const Rainbow2DParams& record, const QSize& size) const override;
};
