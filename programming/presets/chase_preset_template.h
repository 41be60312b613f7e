// "Chase": two colours chasing, with loop time, density (the pulse width) and direction.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ChasePresetTemplate final : public PresetTemplates::PresetTemplate<WavePresetType>,
                                  public PresetTemplates::BuiltInIdentity<ChasePresetTemplate>
{
public:
    explicit ChasePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ChasePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(WaveParams& record) override;
    QVariant doGetValue(const WaveParams& record, PresetTemplates::PropertyKey key) const override;
    void doSetValue(WaveParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(WaveParams& record) override;
    QIcon doGetIcon(const WaveParams& record, const QSize& size) const override;
};
