#include "integrations/space_intensity_master_source.h"

#include "integrations/integration_log.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_api.h"

#include "model/integrations/tessaro_integration.h"
#include "model/object_display_names.h"

#include <algorithm>

SpaceIntensityMasterSource::SpaceIntensityMasterSource(std::uint32_t spaceId)
    : IntegrationSource({TessaroIntegration::IntensityMaster, 45, spaceId, 0}),
      m_faderKey(GroupFaderKeys::forSpace(std::uint8_t(spaceId)))
{
}

IntegrationValue SpaceIntensityMasterSource::takeValue(QStringList& log)
{
    m_changed = false;
    const int percent = std::min(PlaybackAPI::getIntensityMasterLevel(m_faderKey), 100);
    appendIntegrationLogLine(log, QStringLiteral("%1 intensity master changed to %2%")
                                      .arg(spaceDisplayName(key().objectId))
                                      .arg(double(percent), 0, 'f', 2));
    return IntegrationValue::level(percent / 100.0);
}
