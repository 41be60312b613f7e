#include "integrations/transforms/scene_equality_transform.h"

#include "integrations/integration_log.h"

SceneEqualityTransform::SceneEqualityTransform(const Definition& definition,
                                               std::shared_ptr<IntegrationSink> next)
    : IntegrationTransform(std::move(next)), m_scene(definition.scene())
{
}

IntegrationValue SceneEqualityTransform::transform(const IntegrationValue& value, QStringList& log)
{
    if (value.kind() != IntegrationValue::Kind::ObjectId)
        return {};
    const bool matches = value.toObjectId() == m_scene;
    appendIntegrationLogLine(log, matches ? QStringLiteral("The scene matches.")
                                          : QStringLiteral("The scene doesn't match."));
    return IntegrationValue::onOff(matches);
}
