#include "io_modules/io_m_test_condition_event.h"

IoMTestConditionEvent::IoMTestConditionEvent(const IoMTriggerData& condition,
                                             const TriggerEvent& triggerEvent, bool invert,
                                             std::promise<IoMRequestAnswer> promise)
    : QEvent(type()), condition(condition), triggerEvent(triggerEvent), invert(invert),
      promise(std::move(promise))
{
}

// Never handled: the condition does not hold, and the variables go back as they came.
IoMTestConditionEvent::~IoMTestConditionEvent()
{
    promise.answerUnanswered(IoMRequestAnswer{false, std::move(triggerEvent.variables)});
}

QEvent::Type IoMTestConditionEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
