// "Strobe": one colour flashing with a loop time and a density, the on time being the loop
// time times the density (the density cached, re-derived from the record).
#pragma once

#include "programming/presets/preset_template.h"

#include <QStringList>

class StrobePresetTemplate final : public PresetTemplates::PresetTemplate<StrobePresetType>
{
public:
    explicit StrobePresetTemplate(const PresetTemplates::Library& library);

    // The display name, translated in the context of the class name.
    static QString getName();
    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();
    static const QUuid& uuid();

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
