// "Flicker": a flickering fire over red, orange and yellow; the style picks one of three
// flicker settings.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class FlickerPresetTemplate final : public PresetTemplates::PresetTemplate<FlickerPresetType>,
                                    public PresetTemplates::BuiltInIdentity<FlickerPresetTemplate>
{
public:
    explicit FlickerPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "FlickerPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(FlickerParams& record) override;
    QVariant doGetValue(const FlickerParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(FlickerParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(FlickerParams& record) override;
    QIcon doGetIcon(const FlickerParams& record, const QSize& size) const override;
};
