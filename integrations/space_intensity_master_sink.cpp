#include "integrations/space_intensity_master_sink.h"

#include "integrations/integration_log.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_api.h"

#include "model/integrations/tessaro_integration.h"
#include "model/object_display_names.h"

#include <algorithm>
#include <cmath>

SpaceIntensityMasterSink::SpaceIntensityMasterSink(std::uint32_t spaceId)
    : IntegrationSink({TessaroIntegration::IntensityMaster, 45, spaceId, 0}),
      m_faderKey(GroupFaderKeys::forSpace(std::uint8_t(spaceId)))
{
}

IntegrationValue SpaceIntensityMasterSink::currentValue(QStringList& log)
{
    const int percent = std::min(PlaybackAPI::getIntensityMasterLevel(m_faderKey), 100);
    appendIntegrationLogLine(log, QStringLiteral("%1 intensity master is %2%")
                                      .arg(spaceDisplayName(key().objectId))
                                      .arg(percent));
    return IntegrationValue::level(percent / 100.0);
}

void SpaceIntensityMasterSink::apply(const IntegrationValue& value, QStringList& log)
{
    if (value.isNone())
        return;
    // NaN and infinities would reach the fixed-point conversion undefined.
    if (value.kind() != IntegrationValue::Kind::Level || !std::isfinite(value.toLevel())) {
        logUnexpectedIntegrationValue(log, QStringLiteral("Intensity Master"));
        return;
    }
    const double level = std::clamp(value.toLevel(), 0.0, 1.0);
    appendIntegrationLogLine(log, QStringLiteral("Setting ") + spaceDisplayName(key().objectId) +
                                      QStringLiteral(" intensity master to ") +
                                      QString::number(level * 100.0, 'f', 2) + QStringLiteral("%"));
    flushIntegrationLog(log);
    const auto fixed = std::int32_t(std::floor(0.5 + 65536.0 * level));
    PlaybackAPI::setIntensityMaster(m_faderKey, PlaybackAPI::getCurrentTime(), fixed, 0, 0);
}
