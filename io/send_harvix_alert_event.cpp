#include "io/send_harvix_alert_event.h"

SendHarvixAlertEvent::SendHarvixAlertEvent(std::uint8_t severity, std::int64_t timeStamp,
                                           const QString& message)
    : QEvent(eventType()), m_severity(severity), m_timeStamp(timeStamp), m_message(message)
{
}

QEvent::Type SendHarvixAlertEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
