// "Schedule an event": open the schedule helper from the control page; its showing completes the
// step.
#pragma once

#include "appengine/walkthrough/open_helper_step.h"

class OpenScheduleHelper : public OpenHelperStep
{
    Q_OBJECT

public:
    explicit OpenScheduleHelper(TovikAppEngine& engine, QObject* parent = nullptr);
    ~OpenScheduleHelper() override;

    QString title() const override;
};
