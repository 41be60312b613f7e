// "Single Colour": one static colour.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class SingleColourPresetTemplate final
    : public PresetTemplates::PresetTemplate<ColourPresetType>,
      public PresetTemplates::BuiltInIdentity<SingleColourPresetTemplate>
{
public:
    explicit SingleColourPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "SingleColourPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(ColourParams& record) override;
    QVariant doGetValue(const ColourParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(ColourParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(ColourParams& record) override;
    QIcon doGetIcon(const ColourParams& record, const QSize& size) const override;
};
