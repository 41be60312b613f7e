// "Magma Flow": noise over a fixed fire gradient whose points spread with one strength value.
#pragma once

#include "programming/presets/preset_template.h"

#include <QStringList>

class MagmaFlowPresetTemplate final : public PresetTemplates::PresetTemplate<PerlinNoisePresetType>
{
public:
    explicit MagmaFlowPresetTemplate(const PresetTemplates::Library& library);

    // The display name, translated in the context of the class name.
    static QString getName();
    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();
    static const QUuid& uuid();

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
};
