// The simulation's host inside the application engine: the engine's mode machine, the time
// cursor of the timeline views (member 75, which must exist before the host is made), the
// playback engine's calls, the programming editor's look (member 74; none while it is
// missing), the scene editor (member 77) and the helper launch actions (member 73).
#pragma once

#include "appengine/simulation/engine_playback_calls.h"
#include "appengine/simulation/simulation_host.h"

class TovikAppEngine;

class EngineSimulationHost : public SimulationHost
{
public:
    EngineSimulationHost(TovikAppEngine& engine, TimeCursorAccess& timeCursor)
        : m_engine(engine), m_timeCursor(timeCursor)
    {
    }

    TovikStateMachine& stateMachine() override;
    TimeCursorAccess& timeCursor() override { return m_timeCursor; }
    PlaybackCalls& playback() override { return m_playback; }
    bool copyEditorLook(Look& look) override;
    void followCurrentScene(QObject* context, std::function<void(int)> receiver) override;
    QAction* helperAction(int index) override;

private:
    TovikAppEngine& m_engine;
    TimeCursorAccess& m_timeCursor;
    EnginePlaybackCalls m_playback;
};
