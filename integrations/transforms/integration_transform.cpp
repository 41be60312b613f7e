#include "integrations/transforms/integration_transform.h"

IntegrationTransform::IntegrationTransform(std::shared_ptr<IntegrationSink> next)
    : m_next(std::move(next))
{
}

IntegrationValue IntegrationTransform::currentValue(QStringList&)
{
    return {};
}

void IntegrationTransform::apply(const IntegrationValue& value, QStringList& log)
{
    if (!m_next)
        return;
    const IntegrationValue result = transform(value, log);
    m_next->apply(result, log);
}

IntegrationValue IntegrationTransform::nextValue(QStringList& log) const
{
    return m_next ? m_next->currentValue(log) : IntegrationValue();
}
