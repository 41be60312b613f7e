// "Lumidot": tiles coloured from a gradient of three hard colour bands; the fade is shown as a
// fraction of one step and cached in the instance.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class LumidotPresetTemplate final : public PresetTemplates::PresetTemplate<TilesPresetType>,
                                    public PresetTemplates::BuiltInIdentity<LumidotPresetTemplate>
{
public:
    explicit LumidotPresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "LumidotPresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doSyncState(const TilesParams& record) override;
    void doWriteDefaults(TilesParams& record) override;
    QVariant doGetValue(const TilesParams& record, PresetTemplates::PropertyKey key) const override;
    void doSetValue(TilesParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(TilesParams& record) override;
    QIcon doGetIcon(const TilesParams& record, const QSize& size) const override;

private:
    double m_fadeFraction = 0;
};
