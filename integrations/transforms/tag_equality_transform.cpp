#include "integrations/transforms/tag_equality_transform.h"

#include "integrations/integration_log.h"

TagEqualityTransform::TagEqualityTransform(const Definition& definition,
                                           std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_tag(definition.tag())
{
}

IntegrationValue TagEqualityTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::ObjectId)
        return {};
    const bool matches = value.toObjectId() == m_tag;
    appendIntegrationLogLine(log, matches ? QStringLiteral("The tag matches.")
                                          : QStringLiteral("The tag doesn't match."));
    return IntegrationValue::onOff(matches);
}
