#include "integrations/transforms/scene_lookup_transform.h"

#include "integrations/integration_log.h"

SceneLookupTransform::SceneLookupTransform(const Definition& definition,
                                           std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_scenes(definition.scenes())
{
}

IntegrationValue SceneLookupTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (m_scenes.empty()) {
        appendIntegrationLogLine(log, QStringLiteral("The scene lookup is empty"));
        return {};
    }
    if (value.kind() != IntegrationValue::Kind::Number)
        return {};
    const std::int64_t number = value.toNumber();
    const std::int64_t last = std::int64_t(m_scenes.size()) - 1;
    if (number < 0 || number > last) {
        appendIntegrationLogLine(
            log, QStringLiteral("The number %1 is out of bounds of the scene lookup [0, %2].")
                     .arg(number)
                     .arg(last));
        return {};
    }
    const std::uint32_t id = m_scenes[std::size_t(number)];
    if (id == 0xFFFFFFFFu) {
        appendIntegrationLogLine(
            log, QStringLiteral("No scene has been assigned to number %1.").arg(number));
        return {};
    }
    return IntegrationValue::objectId(id);
}
