// "Single Colour": one static colour.
#pragma once

#include "programming/presets/preset_template.h"

#include <QStringList>

class SingleColourPresetTemplate final : public PresetTemplates::PresetTemplate<ColourPresetType>
{
public:
    explicit SingleColourPresetTemplate(const PresetTemplates::Library& library);

    // The display name, translated in the context of the class name.
    static QString getName();
    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();
    static const QUuid& uuid();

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
