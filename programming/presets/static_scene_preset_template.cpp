#include "programming/presets/static_scene_preset_template.h"

StaticScenePresetTemplate::StaticScenePresetTemplate(const PresetTemplates::Library& library,
                                                     const QUuid& uuid, unsigned int staticSceneId)
    : PresetTemplate(library), m_uuid(uuid), m_staticSceneId(staticSceneId)
{
}

const PresetTemplates::PropertyDescriptors& StaticScenePresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors none;
    return none;
}

void StaticScenePresetTemplate::doWriteDefaults(std::uint32_t& staticSceneId)
{
    staticSceneId = m_staticSceneId;
}
