// "Gradient": a static linear 2D gradient between two colours at an angle.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class GradientPresetTemplate final : public PresetTemplates::PresetTemplate<Gradient2DPresetType>,
                                     public PresetTemplates::BuiltInIdentity<GradientPresetTemplate>
{
public:
    explicit GradientPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "GradientPresetTemplate";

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
};
