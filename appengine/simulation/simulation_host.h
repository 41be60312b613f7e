// What the simulation needs of the application engine: the mode machine it posts to and
// follows, the timeline views' time cursor, the playback engine's calls, a copy of the look
// editor's current look, the scene editor's changes of its current scene and the helper
// launcher's actions. The engine implements it; tests hand in recorders.
#pragma once

#include <functional>

class Look;
class QAction;
class QObject;
class PlaybackCalls;
class TimeCursorAccess;
class TovikStateMachine;

class SimulationHost
{
public:
    virtual ~SimulationHost();

    virtual TovikStateMachine& stateMachine() = 0;
    virtual TimeCursorAccess& timeCursor() = 0;
    virtual PlaybackCalls& playback() = 0;
    // False when there is no look editor or no current look.
    virtual bool copyEditorLook(Look& look) = 0;
    // Calls the receiver (in the context's thread, while the context lives) with the scene
    // editor's new current scene, −1 for none, whenever it changes. Nothing without an editor.
    virtual void followCurrentScene(QObject* context, std::function<void(int)> receiver);
    // The helper launcher's action of that index; null without one.
    virtual QAction* helperAction(int index);
};
