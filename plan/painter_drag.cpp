#include "plan/painter_drag.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

bool execPainterDrag(TovikAppEngine& engine, QMimeData* data, Qt::DropActions actions,
                     QObject* source, const TimedDragHooks& hooks, Qt::DropAction* dropAction)
{
    flushQueuedCalls(&engine.stateMachine());
    return execTimedDrag(data, actions, source, hooks, dropAction);
}
