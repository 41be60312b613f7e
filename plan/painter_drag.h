// The timed drag a painter runs for a library card once it has posted its mode's start. The
// platform hands the drag's first position to the widget under the pointer before the drag's
// event loop runs, and a widget that refuses that entry sees no more of the drag until the
// pointer leaves it. The canvas takes a painter's drag only in that painter's mode, and the card
// often lies over the canvas (the painter panel closes as the drag starts), so the state
// machine's queued events are delivered before the drag begins.
#pragma once

#include "widgets/util/timed_drag.h"

class TovikAppEngine;

// As execTimedDrag, after the engine's state machine has taken its posted events.
bool execPainterDrag(TovikAppEngine& engine, QMimeData* data, Qt::DropActions actions,
                     QObject* source, const TimedDragHooks& hooks,
                     Qt::DropAction* dropAction = nullptr);
