#include "integrations/transforms/tag_fraction_transform.h"

#include "integrations/integration_log.h"

#include "model/object_display_names.h"

TagFractionTransform::TagFractionTransform(const Definition& definition,
                                           std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_levels(definition.levels())
{
}

IntegrationValue TagFractionTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (m_levels.empty()) {
        appendIntegrationLogLine(log, QStringLiteral("The level lookup is empty."));
        return {};
    }
    if (value.kind() != IntegrationValue::Kind::ObjectId)
        return {};
    const std::uint32_t id = value.toObjectId();
    const auto found = m_levels.find(id);
    if (found != m_levels.end())
        return IntegrationValue::level(found->second);
    if (id != 0xFFFFFFFFu)
        appendIntegrationLogLine(
            log, QStringLiteral("Tag %1 has not been assigned a level.").arg(tagDisplayName(id)));
    return {};
}
