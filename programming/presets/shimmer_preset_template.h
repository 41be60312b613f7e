// "Shimmer": warm white sparkles over black, with speed and density (the speed cached, re-derived
// from the sparkle period).
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ShimmerPresetTemplate final : public PresetTemplates::PresetTemplate<SparklePresetType>,
                                    public PresetTemplates::BuiltInIdentity<ShimmerPresetTemplate>
{
public:
    explicit ShimmerPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ShimmerPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const SparkleParams& record) override;
    void doWriteDefaults(SparkleParams& record) override;
    QVariant doGetValue(const SparkleParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(SparkleParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(SparkleParams& record) override;
    QIcon doGetIcon(const SparkleParams& record, const QSize& size) const override;

private:
    double m_speed = 0;
};
