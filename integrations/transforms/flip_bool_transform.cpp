#include "integrations/transforms/flip_bool_transform.h"

#include "integrations/integration_log.h"

FlipBoolTransform::FlipBoolTransform(const Definition& definition,
                                     std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)),
      m_match(definition.storedTrigger() == 0   ? std::optional<bool>(true)
              : definition.storedTrigger() == 1 ? std::optional<bool>(false)
                                                : std::nullopt)
{
}

IntegrationValue FlipBoolTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::OnOff)
        return {};
    if (m_match && *m_match != value.toOnOff())
        return {};
    const IntegrationValue current = nextValue(log);
    if (current.kind() != IntegrationValue::Kind::OnOff)
        return {};
    return IntegrationValue::onOff(!current.toOnOff());
}
