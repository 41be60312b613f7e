// "Single Halo": a burst of a top colour over a background colour on a radial contour, with loop
// time.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class SingleHaloPresetTemplate final
    : public PresetTemplates::PresetTemplate<Burst2DPresetType>,
      public PresetTemplates::BuiltInIdentity<SingleHaloPresetTemplate>
{
public:
    explicit SingleHaloPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "SingleHaloPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(Burst2DParams& record) override;
    QVariant doGetValue(const Burst2DParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(Burst2DParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(Burst2DParams& record) override;
    QIcon doGetIcon(const Burst2DParams& record, const QSize& size) const override;
};
