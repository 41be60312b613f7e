// "Escape Velocity": stars fly out from the centre and turn from black into the star colour;
// the user edits that colour, the speed (stored as the period) and the number of stars. The icon
// is painted by the particle simulation installed through `PresetTemplates::ParticleIcons`.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class EscapeVelocityPresetTemplate final
    : public PresetTemplates::PresetTemplate<StarfieldPresetType>,
      public PresetTemplates::BuiltInIdentity<EscapeVelocityPresetTemplate>
{
public:
    explicit EscapeVelocityPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "EscapeVelocityPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(StarfieldParams& record) override;
    QVariant doGetValue(const StarfieldParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(StarfieldParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(StarfieldParams& record) override;
    QIcon doGetIcon(const StarfieldParams& record, const QSize& size) const override;
};
