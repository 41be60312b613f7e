// "Strobe": one colour flashing with a loop time and a density, the on time being the loop
// time times the density (the density cached, re-derived from the record).
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class StrobePresetTemplate final : public PresetTemplates::PresetTemplate<StrobePresetType>,
                                   public PresetTemplates::BuiltInIdentity<StrobePresetTemplate>
{
public:
    explicit StrobePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "StrobePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const StrobeParams& record) override;
    void doWriteDefaults(StrobeParams& record) override;
    QVariant doGetValue(const StrobeParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(StrobeParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(StrobeParams& record) override;
    QIcon doGetIcon(const StrobeParams& record, const QSize& size) const override;

private:
    double m_density = 0.1;
};
