// Posted to the application object by code that changes project files outside the database;
// the application then marks the open project modified.
#pragma once

#include <QEvent>

class SetProjectModifiedEvent : public QEvent
{
public:
    SetProjectModifiedEvent();
    // Registered on first use.
    static QEvent::Type type();
};

// Posts a new SetProjectModifiedEvent to the application object with normal priority.
void postSetProjectModified();
