// "Show The Way": two colours chasing over a contour in one of four directions, with fade
// fraction (cached, re-derived from the record) and strength.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class ShowTheWayPresetTemplate final
    : public PresetTemplates::PresetTemplate<Chase2DPresetType>,
      public PresetTemplates::BuiltInIdentity<ShowTheWayPresetTemplate>
{
public:
    explicit ShowTheWayPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "ShowTheWayPresetTemplate";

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
