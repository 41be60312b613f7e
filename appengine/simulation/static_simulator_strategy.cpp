#include "appengine/simulation/static_simulator_strategy.h"

#include "appengine/simulation/playback_calls.h"
#include "appengine/simulation/simulation_engine_steps.h"
#include "appengine/simulation/simulation_host.h"

#include "model/programming/look.h"

StaticSimulatorStrategy::StaticSimulatorStrategy(SimulationHost& host) : m_host(host) {}

void StaticSimulatorStrategy::start(bool)
{
    PlaybackCalls& playback = m_host.playback();
    SimulationEngineSteps::runAndResume(playback);
    playback.waitForEngine();
}

void StaticSimulatorStrategy::resume() {}

void StaticSimulatorStrategy::pause() {}

void StaticSimulatorStrategy::stop(bool)
{
    // A halted engine keeps its last frame: it ticks once more first, so that what the editor
    // last asked of it (the look released on leaving, or the next scene's look) is what stays.
    PlaybackCalls& playback = m_host.playback();
    playback.waitForEngine();
    SimulationEngineSteps::halt(playback);
}

void StaticSimulatorStrategy::refresh()
{
    PlaybackCalls& playback = m_host.playback();
    playback.releaseOverrideLook();
    playback.waitForEngine();
    Look look;
    if (m_host.copyEditorLook(look))
        playback.startOverrideLook(look, false);
}

void StaticSimulatorStrategy::jump(std::int64_t) {}

void StaticSimulatorStrategy::setTime(std::int64_t) {}

std::int64_t StaticSimulatorStrategy::time()
{
    return 0;
}
