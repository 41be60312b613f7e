#include "integrations/suppress_schedule_sink.h"

#include "integrations/integration_log.h"

#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/playback_api.h"

#include "model/integrations/tessaro_integration.h"

SuppressScheduleSink::SuppressScheduleSink(AbstractScheduleEngine& schedule)
    : IntegrationSink({TessaroIntegration::SuppressSchedule, 19, 0, 0}), m_schedule(schedule)
{
}

IntegrationValue SuppressScheduleSink::currentValue(QStringList& log)
{
    const bool suppressed = m_schedule.isSuppressed();
    appendIntegrationLogLine(log, suppressed ? QStringLiteral("Schedule is off")
                                             : QStringLiteral("Schedule is on"));
    return IntegrationValue::onOff(suppressed);
}

void SuppressScheduleSink::apply(const IntegrationValue& value, QStringList& log)
{
    if (value.isNone())
        return;
    if (value.kind() != IntegrationValue::Kind::OnOff) {
        logUnexpectedIntegrationValue(log, QStringLiteral("Suppress Schedule"));
        return;
    }
    const bool suppress = value.toOnOff();
    appendIntegrationLogLine(log, suppress ? QStringLiteral("Turning schedule off")
                                           : QStringLiteral("Turning schedule on"));
    flushIntegrationLog(log);
    m_schedule.setSuppressed(suppress, std::int64_t(PlaybackAPI::getCurrentTime()));
}
