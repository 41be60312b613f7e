#include "appengine/start_walkthrough_event.h"

StartWalkthroughEvent::StartWalkthroughEvent(const QUuid& walkthroughId)
    : QEvent(eventType()), m_walkthroughId(walkthroughId)
{
}

StartWalkthroughEvent::~StartWalkthroughEvent() = default;

QEvent::Type StartWalkthroughEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}
