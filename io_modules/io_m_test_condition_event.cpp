#include "io_modules/io_m_test_condition_event.h"

IoMTestConditionEvent::IoMTestConditionEvent(const IoMTriggerData& condition,
                                             const TriggerEvent& triggerEvent, bool invert,
                                             std::promise<IoMRequestAnswer> promise)
    : QEvent(type()), condition(condition), triggerEvent(triggerEvent), invert(invert),
      promise(std::move(promise))
{
}

IoMTestConditionEvent::~IoMTestConditionEvent() = default;

QEvent::Type IoMTestConditionEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
