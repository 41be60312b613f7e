// "Outbreak": particles in three colours spreading like an outbreak, with a density and a loop
// time.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class OutbreakPresetTemplate final : public PresetTemplates::PresetTemplate<FirefliesPresetType>,
                                     public PresetTemplates::BuiltInIdentity<OutbreakPresetTemplate>
{
public:
    explicit OutbreakPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "OutbreakPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(FirefliesParams& record) override;
    QVariant doGetValue(const FirefliesParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(FirefliesParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(FirefliesParams& record) override;
    QIcon doGetIcon(const FirefliesParams& record, const QSize& size) const override;
};
