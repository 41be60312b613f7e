// "Curtains In The Breeze": a gradient mesh over two colours, of which the first is editable.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class CurtainsInTheBreezePresetTemplate final
    : public PresetTemplates::PresetTemplate<GradientMeshPresetType>,
      public PresetTemplates::BuiltInIdentity<CurtainsInTheBreezePresetTemplate>
{
public:
    explicit CurtainsInTheBreezePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "CurtainsInTheBreezePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(GradientMeshParams& record) override;
    QVariant doGetValue(const GradientMeshParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(GradientMeshParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(GradientMeshParams& record) override;
    QIcon doGetIcon(const GradientMeshParams& record, const QSize& size) const override;
};
