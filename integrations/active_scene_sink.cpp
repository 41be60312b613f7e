#include "integrations/active_scene_sink.h"

#include "integrations/integration_log.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/space_state.h"

#include "model/integrations/tessaro_integration.h"
#include "model/object_display_names.h"
#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

namespace {

// The largest signed 32-bit fade: the scene's own fade.
constexpr std::int32_t activeSceneOwnFade = 2147483647;

} // namespace

ActiveSceneSink::ActiveSceneSink(std::uint32_t spaceId)
    : IntegrationSink({TessaroIntegration::ActiveScene, 45, spaceId, 0})
{
}

IntegrationValue ActiveSceneSink::currentValue(QStringList& log)
{
    const std::uint32_t spaceId = key().objectId;
    const std::int32_t scene = PlaybackAPI::getSpaceState(std::int32_t(spaceId)).sceneId;
    appendIntegrationLogLine(log, QStringLiteral("Currently active scene in ") +
                                      spaceDisplayName(spaceId) + QStringLiteral(" is ") +
                                      sceneDisplayName(std::uint32_t(scene)));
    return IntegrationValue::objectId(std::uint32_t(scene));
}

void ActiveSceneSink::apply(const IntegrationValue& value, QStringList& log)
{
    if (value.isNone())
        return;
    if (value.kind() != IntegrationValue::Kind::ObjectId) {
        logUnexpectedIntegrationValue(log, QStringLiteral("Active Scene"));
        return;
    }
    const std::uint32_t sceneId = value.toObjectId();
    const std::uint32_t spaceId = key().objectId;
    if (sceneId == 0xFFFFFFFFu)
        return;
    const auto scene = Archive::ConstObjectPtr<Scene>::find(sceneId);
    if (!scene || scene->location().spaceId != spaceId)
        return;
    appendIntegrationLogLine(log, QStringLiteral("Activating ") + sceneDisplayName(sceneId) +
                                      QStringLiteral(" in ") + spaceDisplayName(spaceId));
    flushIntegrationLog(log);
    PlaybackAPI::startScene(std::int32_t(sceneId), activeSceneOwnFade,
                            PlaybackAPI::getCurrentTime());
}
