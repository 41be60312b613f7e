#include "integrations/transforms/scene_pair_transform.h"

#include "integrations/integration_log.h"

ScenePairTransform::ScenePairTransform(const Definition& definition,
                                       std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_offScene(definition.offScene()),
      m_onScene(definition.onScene())
{
}

IntegrationValue ScenePairTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::OnOff)
        return {};
    const std::uint32_t id = value.toOnOff() ? m_onScene : m_offScene;
    if (id == 0xFFFFFFFFu)
        return {};
    return IntegrationValue::objectId(id);
}
