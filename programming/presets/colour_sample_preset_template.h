// "Colour Sample": a base colour from which a count of related colours is derived, shown one at
// a time with a step time and a fade; both are cached (the record stores the whole cycle and the
// fade in milliseconds).
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ColourSamplePresetTemplate final
    : public PresetTemplates::PresetTemplate<RandomPresetType>,
      public PresetTemplates::BuiltInIdentity<ColourSamplePresetTemplate>
{
public:
    explicit ColourSamplePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ColourSamplePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const RandomParams& record) override;
    void doWriteDefaults(RandomParams& record) override;
    QVariant doGetValue(const RandomParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(RandomParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(RandomParams& record) override;
    QIcon doGetIcon(const RandomParams& record, const QSize& size) const override;

private:
    // The count (already limited), the colours derived again and the cycle of that many steps.
    void setCount(RandomParams& record, std::uint32_t count);
    // The step time, the cycle over the list and the fade of one step.
    void setStepTime(RandomParams& record, double stepTime);

    double m_stepTime = 0;
    double m_fadeFraction = 0;
};
