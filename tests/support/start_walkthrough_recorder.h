// Records the walkthrough start events that reach the object it filters (the engine), in order,
// and lets them pass.
#pragma once

#include "appengine/start_walkthrough_event.h"

#include <QObject>
#include <QUuid>

#include <vector>

class StartWalkthroughRecorder : public QObject
{
public:
    std::vector<QUuid> started;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == StartWalkthroughEvent::eventType())
            started.push_back(static_cast<StartWalkthroughEvent*>(event)->walkthroughId());
        return false;
    }
};
