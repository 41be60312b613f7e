#include "integrations/active_scene_source.h"

#include "integrations/integration_log.h"

#include "model/integrations/tessaro_integration.h"
#include "model/object_display_names.h"

namespace {

constexpr std::uint32_t activeSceneNoScene = 0xFFFFFFFFu;

} // namespace

ActiveSceneSource::ActiveSceneSource(std::uint32_t spaceId)
    : CachedValueIntegrationSource({TessaroIntegration::ActiveScene, 45, spaceId, 0})
{
}

void ActiveSceneSource::describe(std::uint32_t sceneId, QStringList& log)
{
    if (sceneId == activeSceneNoScene)
        return;
    appendIntegrationLogLine(log, sceneDisplayName(sceneId) + QStringLiteral(" activated in ") +
                                      spaceDisplayName(key().objectId));
}

IntegrationValue ActiveSceneSource::makeValue(std::uint32_t sceneId)
{
    return sceneId == activeSceneNoScene ? IntegrationValue() : IntegrationValue::objectId(sceneId);
}
