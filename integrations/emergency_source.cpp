#include "integrations/emergency_source.h"

#include "integrations/emergency_sink.h"
#include "integrations/integration_log.h"

#include "model/integrations/tessaro_integration.h"

EmergencySource::EmergencySource(std::uint32_t tagSetId)
    : CachedValueIntegrationSource({TessaroIntegration::Emergency, 19, 0, 0}),
      m_emergencyTag(EmergencySink::tagsOf(tagSetId).emergency)
{
}

void EmergencySource::describe(std::uint32_t tagId, QStringList& log)
{
    if (m_emergencyTag == 0xFFFFFFFFu)
        return;
    appendIntegrationLogLine(log, tagId == m_emergencyTag
                                      ? QStringLiteral("Entered emergency state")
                                      : QStringLiteral("Exited emergency state"));
}

IntegrationValue EmergencySource::makeValue(std::uint32_t tagId)
{
    if (m_emergencyTag == 0xFFFFFFFFu)
        return {};
    return IntegrationValue::onOff(tagId == m_emergencyTag);
}
