#include "integrations/transforms/fraction_raise_lower_transform.h"

#include "integrations/integration_log.h"

#include <algorithm>

FractionRaiseLowerTransform::FractionRaiseLowerTransform(const Definition& definition,
                                                         std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_step(definition.step())
{
}

IntegrationValue FractionRaiseLowerTransform::transform(const IntegrationValue& value,
                                                        QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::OnOff || !value.toOnOff())
        return {};
    const IntegrationValue current = nextValue(log);
    if (current.kind() != IntegrationValue::Kind::Level)
        return {};
    const double level = current.toLevel();
    if (m_step > 0)
        appendIntegrationLogLine(
            log, QStringLiteral("Raise %1% by %2%.").arg(level * 100).arg(m_step * 100));
    else if (m_step < 0)
        appendIntegrationLogLine(
            log, QStringLiteral("Lower %1% by %2%.").arg(level * 100).arg(-m_step * 100));
    // A non-finite result stays so: the level sink refuses it.
    return IntegrationValue::level(std::clamp(level + m_step, 0.0, 1.0));
}
