// "Sunshot": ripples with a yellow-to-red gradient over a yellow background, with loop time
// and ripple count.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class SunshotPresetTemplate final : public PresetTemplates::PresetTemplate<RipplePresetType>,
                                    public PresetTemplates::BuiltInIdentity<SunshotPresetTemplate>
{
public:
    explicit SunshotPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "SunshotPresetTemplate";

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
