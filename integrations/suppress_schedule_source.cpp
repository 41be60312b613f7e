#include "integrations/suppress_schedule_source.h"

#include "integrations/integration_log.h"

#include "model/integrations/tessaro_integration.h"

SuppressScheduleSource::SuppressScheduleSource()
    : CachedValueIntegrationSource({TessaroIntegration::SuppressSchedule, 19, 0, 0})
{
}

void SuppressScheduleSource::describe(bool suppressed, QStringList& log)
{
    appendIntegrationLogLine(log, suppressed ? QStringLiteral("Schedule was turned off")
                                             : QStringLiteral("Schedule was turned on"));
}

IntegrationValue SuppressScheduleSource::makeValue(bool suppressed)
{
    return IntegrationValue::onOff(suppressed);
}
