// "Flicker": a flickering fire over red, orange and yellow; the style picks one of three
// flicker settings.
#pragma once

#include "programming/presets/preset_template.h"

#include <QStringList>

class FlickerPresetTemplate final : public PresetTemplates::PresetTemplate<FlickerPresetType>
{
public:
    explicit FlickerPresetTemplate(const PresetTemplates::Library& library);

    // The display name, translated in the context of the class name.
    static QString getName();
    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();
    static const QUuid& uuid();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(FlickerParams& record) override;
    QVariant doGetValue(const FlickerParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(FlickerParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(FlickerParams& record) override;
    QIcon doGetIcon(const FlickerParams& record, const QSize& size) const override;
};
