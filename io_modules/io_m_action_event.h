// Runs an IO-module action; the caller does not wait, so the event holds its own copies.
#pragma once

#include "io/trigger_event.h"

#include <QEvent>

#include <memory>

class IoMTriggerData;

class IoMActionEvent : public QEvent
{
public:
    IoMActionEvent(std::shared_ptr<IoMTriggerData> action, TriggerEvent triggerEvent);
    ~IoMActionEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::shared_ptr<IoMTriggerData> action;
    TriggerEvent triggerEvent;
};
