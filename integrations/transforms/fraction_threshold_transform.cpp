#include "integrations/transforms/fraction_threshold_transform.h"

#include "integrations/integration_log.h"

FractionThresholdTransform::FractionThresholdTransform(const Definition& definition,
                                                       std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_threshold(definition.threshold()),
      m_above(definition.above())
{
}

IntegrationValue FractionThresholdTransform::transform(const IntegrationValue& value,
                                                       QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::Level)
        return {};
    const bool reached = value.toLevel() >= m_threshold;
    appendIntegrationLogLine(log, (reached ? QStringLiteral("The level is above %1%.")
                                           : QStringLiteral("The level is below %1%."))
                                      .arg(m_threshold * 100));
    return IntegrationValue::onOff(m_above ? reached : !reached);
}
