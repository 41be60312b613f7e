// "Dreaming City": a 2D chase through three pastel colours over a square contour, fading
// between steps; the fade is shown as a fraction of one step and cached in the instance.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class DreamingCityPresetTemplate final
    : public PresetTemplates::PresetTemplate<Chase2DPresetType>,
      public PresetTemplates::BuiltInIdentity<DreamingCityPresetTemplate>
{
public:
    explicit DreamingCityPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "DreamingCityPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const Chase2DParams& record) override;
    void doWriteDefaults(Chase2DParams& record) override;
    QVariant doGetValue(const Chase2DParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(Chase2DParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(Chase2DParams& record) override;
    QIcon doGetIcon(const Chase2DParams& record, const QSize& size) const override;

private:
    double m_fadeFraction = 0;
};
