#include "integrations/transforms/fraction_pair_transform.h"

#include "integrations/integration_log.h"

#include <limits>

FractionPairTransform::FractionPairTransform(const Definition& definition,
                                             std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_offLevel(definition.offLevel()),
      m_onLevel(definition.onLevel())
{
}

IntegrationValue FractionPairTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::OnOff)
        return {};
    const double level = value.toOnOff() ? m_onLevel : m_offLevel;
    if (level == std::numeric_limits<double>::lowest())
        return {};
    return IntegrationValue::level(level);
}
