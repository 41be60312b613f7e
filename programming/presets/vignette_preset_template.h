// "Vignette": a 2D gradient of two points over the vignette contour, with its strength.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

#include <cstdint>

class VignettePresetTemplate final : public PresetTemplates::PresetTemplate<Gradient2DPresetType>,
                                     public PresetTemplates::BuiltInIdentity<VignettePresetTemplate>
{
public:
    explicit VignettePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "VignettePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(Gradient2DParams& record) override;
    QVariant doGetValue(const Gradient2DParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(Gradient2DParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(Gradient2DParams& record) override;
    QIcon doGetIcon(const Gradient2DParams& record, const QSize& size) const override;

private:
    // The positions of the two gradient points.
    const std::uint16_t m_innerPosition = 0;
    const std::uint16_t m_outerPosition = 65535;
};
