// "Colour Storm": Perlin noise over a gradient of three to ten evenly spaced colours. The
// instance keeps the colour list, so that a smaller count can be raised again with black.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

#include <cstdint>
#include <vector>

class ColourStormPresetTemplate final
    : public PresetTemplates::PresetTemplate<PerlinNoisePresetType>,
      public PresetTemplates::BuiltInIdentity<ColourStormPresetTemplate>
{
public:
    explicit ColourStormPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ColourStormPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const PerlinNoiseParams& record) override;
    void doWriteDefaults(PerlinNoiseParams& record) override;
    QVariant doGetValue(const PerlinNoiseParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(PerlinNoiseParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(PerlinNoiseParams& record) override;
    QIcon doGetIcon(const PerlinNoiseParams& record, const QSize& size) const override;

private:
    // Clears the gradient and spreads the cached colours evenly over it.
    void rebuildGradient(PerlinNoiseParams& record) const;
    void resizeColours(std::uint32_t count);

    std::vector<RGBData> m_colours;
    std::uint32_t m_colourCount = 0;
};
