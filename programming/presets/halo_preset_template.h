// "Halo": a radial wave of one colour over another with a number of rings.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class HaloPresetTemplate final : public PresetTemplates::PresetTemplate<Wave2DPresetType>,
                                 public PresetTemplates::BuiltInIdentity<HaloPresetTemplate>
{
public:
    explicit HaloPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "HaloPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(Wave2DParams& record) override;
    QVariant doGetValue(const Wave2DParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(Wave2DParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(Wave2DParams& record) override;
    QIcon doGetIcon(const Wave2DParams& record, const QSize& size) const override;
};
