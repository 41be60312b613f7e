#include "integrations/transforms/scene_number_transform.h"

#include "integrations/integration_log.h"

#include "model/object_display_names.h"

SceneNumberTransform::SceneNumberTransform(const Definition& definition,
                                           std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_numbers(definition.numbers())
{
}

IntegrationValue SceneNumberTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (m_numbers.empty()) {
        appendIntegrationLogLine(log, QStringLiteral("The number lookup is empty."));
        return {};
    }
    if (value.kind() != IntegrationValue::Kind::ObjectId)
        return {};
    const std::uint32_t id = value.toObjectId();
    const auto found = m_numbers.find(id);
    if (found != m_numbers.end())
        return IntegrationValue::number(found->second);
    if (id != 0xFFFFFFFFu)
        appendIntegrationLogLine(
            log,
            QStringLiteral("Scene %1 has not been assigned a number.").arg(sceneDisplayName(id)));
    return {};
}
