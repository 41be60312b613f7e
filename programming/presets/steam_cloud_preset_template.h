// "Steam Cloud": ripples of a two-point gradient over black; the density is the number of
// ripples.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class SteamCloudPresetTemplate final
    : public PresetTemplates::PresetTemplate<RipplePresetType>,
      public PresetTemplates::BuiltInIdentity<SteamCloudPresetTemplate>
{
public:
    explicit SteamCloudPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "SteamCloudPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(RippleParams& record) override;
    QVariant doGetValue(const RippleParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(RippleParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(RippleParams& record) override;
    QIcon doGetIcon(const RippleParams& record, const QSize& size) const override;
};
