// "Single Chase": a burst of a top colour over a base colour, with loop time, density (the pulse
// width) and direction.
#pragma once

#include "programming/presets/preset_template.h"

#include <QStringList>

class SingleChasePresetTemplate final : public PresetTemplates::PresetTemplate<BurstPresetType>
{
public:
    explicit SingleChasePresetTemplate(const PresetTemplates::Library& library);

    // The display name, translated in the context of the class name.
    static QString getName();
    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();
    static const QUuid& uuid();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(BurstParams& record) override;
    QVariant doGetValue(const BurstParams& record, PresetTemplates::PropertyKey key) const override;
    void doSetValue(BurstParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(BurstParams& record) override;
    QIcon doGetIcon(const BurstParams& record, const QSize& size) const override;
};
