#include "integrations/transforms/tag_lookup_transform.h"

#include "integrations/integration_log.h"

TagLookupTransform::TagLookupTransform(const Definition& definition,
                                       std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_tags(definition.tags())
{
}

IntegrationValue TagLookupTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (m_tags.empty()) {
        appendIntegrationLogLine(log, QStringLiteral("The tag lookup is empty"));
        return {};
    }
    if (value.kind() != IntegrationValue::Kind::Number)
        return {};
    const std::int64_t number = value.toNumber();
    const std::int64_t last = std::int64_t(m_tags.size()) - 1;
    if (number < 0 || number > last) {
        appendIntegrationLogLine(
            log, QStringLiteral("The number %1 is out of bounds of the tag lookup [0, %2].")
                     .arg(number)
                     .arg(last));
        return {};
    }
    const std::uint32_t id = m_tags[std::size_t(number)];
    if (id == 0xFFFFFFFFu) {
        appendIntegrationLogLine(
            log, QStringLiteral("No tag has been assigned to number %1.").arg(number));
        return {};
    }
    return IntegrationValue::objectId(id);
}
