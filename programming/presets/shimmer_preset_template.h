// "Shimmer": warm white sparkles over black, with speed and density (the speed cached, re-derived
// from the sparkle period).
#pragma once

#include "programming/presets/preset_template.h"

#include <QStringList>

class ShimmerPresetTemplate final : public PresetTemplates::PresetTemplate<SparklePresetType>
{
public:
    explicit ShimmerPresetTemplate(const PresetTemplates::Library& library);

    // The display name, translated in the context of the class name.
    static QString getName();
    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();
    static const QUuid& uuid();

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
