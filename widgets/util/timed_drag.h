// A drag that reports whether it lasted at least half a second: the painters treat such a drag
// of a library item as a placement to commit. The drop result is handed back only on request.
#pragma once

#include <QtGlobal>

#include <functional>

class QDrag;
class QMimeData;
class QObject;

struct TimedDragHooks
{
    // Runs the drag; the default is QDrag::exec with the actions.
    std::function<Qt::DropAction(QDrag& drag, Qt::DropActions actions)> exec;
    // A monotonic clock in microseconds; the default counts from a process-wide QElapsedTimer.
    std::function<qint64()> microseconds;
};

// The data passes to the drag, which is made on the source.
bool execTimedDrag(QMimeData* data, Qt::DropActions actions, QObject* source);
// With dropAction, also the action the drop target took (Qt::IgnoreAction when none took it).
bool execTimedDrag(QMimeData* data, Qt::DropActions actions, QObject* source,
                   const TimedDragHooks& hooks, Qt::DropAction* dropAction = nullptr);
