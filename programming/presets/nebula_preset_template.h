// "Nebula": a flickering cloud over one colour, its half-bright copy and black, in three styles.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class NebulaPresetTemplate final : public PresetTemplates::PresetTemplate<FlickerPresetType>,
                                   public PresetTemplates::BuiltInIdentity<NebulaPresetTemplate>
{
public:
    explicit NebulaPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "NebulaPresetTemplate";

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
