// "Raindrops": ripples of a two-point gradient over a blue background; the density is shown
// as the inverse of the period.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class RaindropsPresetTemplate final
    : public PresetTemplates::PresetTemplate<RipplePresetType>,
      public PresetTemplates::BuiltInIdentity<RaindropsPresetTemplate>
{
public:
    explicit RaindropsPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "RaindropsPresetTemplate";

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
