// The preset template of one static scene of the project (element type 100): a timeline element
// or dynamic scene made from it shows the scene's look. The registry makes one factory per
// Static scene; every instance carries the scene's uuid and the id of the `StaticScene` that
// holds its look, which it writes inline into the value. No properties, random choices or icon.
#pragma once

#include "programming/presets/preset_template.h"

#include <QStringList>

class StaticScenePresetTemplate final : public PresetTemplates::PresetTemplate<ScenePresetType>
{
public:
    StaticScenePresetTemplate(const PresetTemplates::Library& library, const QUuid& uuid,
                              unsigned int staticSceneId);

    // No categories.
    static QStringList getTags() { return QStringList(); }

    const QUuid& getId() const override { return m_uuid; }
    // Empty, shared by every instance.
    const PresetTemplates::PropertyDescriptors& getProperties() const override;

    unsigned int staticSceneId() const { return m_staticSceneId; }

protected:
    void doWriteDefaults(std::uint32_t& staticSceneId) override;
    QVariant doGetValue(const std::uint32_t&, PresetTemplates::PropertyKey) const override
    {
        return QVariant();
    }
    void doSetValue(std::uint32_t&, PresetTemplates::PropertyKey, const QVariant&) override {}
    void doRandomise(std::uint32_t&) override {}
    QIcon doGetIcon(const std::uint32_t&, const QSize&) const override { return QIcon(); }

private:
    QUuid m_uuid;
    unsigned int m_staticSceneId;
};
