#include "integrations/transforms/tag_pair_transform.h"

#include "integrations/integration_log.h"

TagPairTransform::TagPairTransform(const Definition& definition,
                                   std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_offTag(definition.offTag()),
      m_onTag(definition.onTag())
{
}

IntegrationValue TagPairTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::OnOff)
        return {};
    const std::uint32_t id = value.toOnOff() ? m_onTag : m_offTag;
    if (id == 0xFFFFFFFFu)
        return {};
    return IntegrationValue::objectId(id);
}
