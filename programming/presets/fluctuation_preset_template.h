// "Fluctuation": a gradient mesh over three to ten colours. The instance remembers colours
// that a smaller colour count removed and brings them back when the count grows again.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

#include <vector>

class FluctuationPresetTemplate final
    : public PresetTemplates::PresetTemplate<GradientMeshPresetType>,
      public PresetTemplates::BuiltInIdentity<FluctuationPresetTemplate>
{
public:
    explicit FluctuationPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "FluctuationPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const GradientMeshParams& record) override;
    void doWriteDefaults(GradientMeshParams& record) override;
    QVariant doGetValue(const GradientMeshParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(GradientMeshParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(GradientMeshParams& record) override;
    QIcon doGetIcon(const GradientMeshParams& record, const QSize& size) const override;

private:
    std::vector<RGBData> m_remembered;
};
