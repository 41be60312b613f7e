// "Plasma Web": noise over a gradient mirrored about its middle (centre, inner and outer colours).
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class PlasmaWebPresetTemplate final
    : public PresetTemplates::PresetTemplate<PerlinNoisePresetType>,
      public PresetTemplates::BuiltInIdentity<PlasmaWebPresetTemplate>
{
public:
    explicit PlasmaWebPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "PlasmaWebPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(PerlinNoiseParams& record) override;
    QVariant doGetValue(const PerlinNoiseParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(PerlinNoiseParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(PerlinNoiseParams& record) override;
    QIcon doGetIcon(const PerlinNoiseParams& record, const QSize& size) const override;

private:
    // Fixed positions of the lower half; each has its mirror 65535 - p.
    const std::uint16_t m_outer = 12341;
    const std::uint16_t m_dark = 24681;
    const std::uint16_t m_inner = 28937;
    const std::uint16_t m_centre = 32768;
};
