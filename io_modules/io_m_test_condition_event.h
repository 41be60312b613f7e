// Whether an IO-module condition holds. The event holds its own copies of the condition's data
// and of the trigger event, so a caller that stops waiting leaves nothing borrowed behind; the
// answer carries back the event's captured variables, which the conditions that hold extend.
#pragma once

#include "io_modules/io_m_request_answer.h"
#include "io_modules/io_m_request_promise.h"
#include "model/io_m_trigger_data.h"

#include "io/trigger_event.h"

#include <QEvent>

#include <future>

class IoMTestConditionEvent : public QEvent
{
public:
    IoMTestConditionEvent(const IoMTriggerData& condition, const TriggerEvent& triggerEvent,
                          bool invert, std::promise<IoMRequestAnswer> promise);
    ~IoMTestConditionEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    IoMTriggerData condition;
    TriggerEvent triggerEvent;
    bool invert;
    IoMRequestPromise<IoMRequestAnswer> promise;
};
