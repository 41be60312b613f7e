#include "network/kinet_discovery_event.h"

KinetDiscoveryEvent::KinetDiscoveryEvent(const KiNETAPI::DiscoveryReport& record, std::uint32_t run)
    : QEvent(eventType()), m_record(record), m_run(run)
{
}

KinetDiscoveryEvent::~KinetDiscoveryEvent() = default;

QEvent::Type KinetDiscoveryEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

KinetDiscoveryStepComplete::KinetDiscoveryStepComplete(std::uint32_t run)
    : QEvent(eventType()), m_run(run)
{
}

KinetDiscoveryStepComplete::~KinetDiscoveryStepComplete() = default;

QEvent::Type KinetDiscoveryStepComplete::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}
