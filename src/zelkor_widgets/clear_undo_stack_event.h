// Posted to the undo controller to empty the undo history once the current event has been
// handled (for example after a project was closed from inside a command).
#pragma once

#include <QEvent>

class ClearUndoStackEvent : public QEvent
{
public:
    ClearUndoStackEvent();

    // Registered on the first call.
    static QEvent::Type type();
};
