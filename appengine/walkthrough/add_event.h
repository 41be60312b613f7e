// "Schedule an event": the schedule helper's button for a new event; adding completes it.
#pragma once

#include "appengine/walkthrough/action_button_step.h"

class TovikAppEngine;

class AddEvent : public ActionButtonStep
{
    Q_OBJECT

public:
    explicit AddEvent(TovikAppEngine& engine, QObject* parent = nullptr);
    ~AddEvent() override;

    QString title() const override;
};
