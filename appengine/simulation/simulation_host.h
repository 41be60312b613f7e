// What the simulation needs of the application engine: the mode machine it posts to and
// follows, the timeline views' time cursor, the playback engine's calls and a copy of the look
// editor's current look. The engine implements it; tests hand in recorders.
#pragma once

class Look;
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
};
