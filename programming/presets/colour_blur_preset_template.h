// "Colour Blur": two to ten evenly spaced colours blurred over a halo, box, vignette or ray
// contour. The instance keeps the colour list and its count; every edit rebuilds the gradient
// from them.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>
#include <vector>

class ColourBlurPresetTemplate final
    : public PresetTemplates::PresetTemplate<Gradient2DPresetType>,
      public PresetTemplates::BuiltInIdentity<ColourBlurPresetTemplate>
{
public:
    explicit ColourBlurPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ColourBlurPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const Gradient2DParams& record) override;
    void doWriteDefaults(Gradient2DParams& record) override;
    QVariant doGetValue(const Gradient2DParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(Gradient2DParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(Gradient2DParams& record) override;
    QIcon doGetIcon(const Gradient2DParams& record, const QSize& size) const override;

private:
    std::vector<RGBData> m_colours;
    std::uint32_t m_count = 0;
};
