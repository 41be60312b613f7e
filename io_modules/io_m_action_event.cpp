#include "io_modules/io_m_action_event.h"

IoMActionEvent::IoMActionEvent(std::shared_ptr<IoMTriggerData> action, TriggerEvent triggerEvent)
    : QEvent(type()), action(std::move(action)), triggerEvent(std::move(triggerEvent))
{
}

IoMActionEvent::~IoMActionEvent() = default;

QEvent::Type IoMActionEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
