// Whether an IO-module condition holds; the caller waits, so the data and the trigger event
// are borrowed.
#pragma once

#include <QEvent>

#include <future>

class IoMTriggerData;
class TriggerEvent;

class IoMTestConditionEvent : public QEvent
{
public:
    IoMTestConditionEvent(const IoMTriggerData* condition, const TriggerEvent* triggerEvent,
                          bool invert, std::promise<bool> promise);
    ~IoMTestConditionEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    const IoMTriggerData* condition;
    const TriggerEvent* triggerEvent;
    bool invert;
    std::promise<bool> promise;
};
