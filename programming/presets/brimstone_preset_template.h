// "Brimstone": a flicker over a four-point fire gradient in one of three styles, recognised by
// the record's flicker time.
#pragma once

#include "programming/presets/built_in_templates.h"
#include "programming/presets/preset_template.h"

#include <QStringList>

class BrimstonePresetTemplate final
    : public PresetTemplates::PresetTemplate<FlickerPresetType>,
      public PresetTemplates::BuiltInIdentity<BrimstonePresetTemplate>
{
public:
    explicit BrimstonePresetTemplate(const PresetTemplates::Library& library);

    static constexpr const char* className = "BrimstonePresetTemplate";

    // The categories, translated in the context "PresetTemplates".
    static QStringList getTags();

    const QUuid& getId() const override { return uuid(); }
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

protected:
    void doWriteDefaults(FlickerParams& record) override;
    QVariant doGetValue(const FlickerParams& record,
                        PresetTemplates::PropertyKey key) const override;
    void doSetValue(FlickerParams& record, PresetTemplates::PropertyKey key,
                    const QVariant& value) override;
    void doRandomise(FlickerParams& record) override;
    QIcon doGetIcon(const FlickerParams& record, const QSize& size) const override;
};
