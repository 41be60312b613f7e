// An event filter for the application object that records the array of every object-created
// event posted to it, for the tests of commands that announce what they created.
#pragma once

#include "commands/object_created_event.h"

#include <QEvent>
#include <QObject>

#include <vector>

namespace CommandsTest {

class CreationEventArrays : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ObjectCreatedEvent::eventType())
            arrays.push_back(static_cast<ObjectCreatedEvent*>(event)->arrayId());
        return false;
    }
    std::vector<int> arrays;
};

} // namespace CommandsTest
