// "Yin Yang": a 2D wave of two colours over a conical contour, with loop time and rotation
// direction.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class YinYangPresetTemplate final : public PresetTemplates::PresetTemplate<Wave2DPresetType>,
                                    public PresetTemplates::BuiltInIdentity<YinYangPresetTemplate>
{
public:
    explicit YinYangPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "YinYangPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(Wave2DParams& record) override;
    QVariant doGetValue(const Wave2DParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(Wave2DParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(Wave2DParams& record) override;
    QIcon doGetIcon(const Wave2DParams& record, const QSize& size) const override;
};
