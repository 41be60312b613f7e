#include "appengine/simulation/project_simulator_strategy.h"

#include "appengine/simulation/playback_calls.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_engine_steps.h"
#include "appengine/simulation/simulation_host.h"

#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include <utility>

namespace {

// A machine that is not running takes no events (and would not delete them).
void postToMachine(TovikStateMachine& machine, QEvent* event)
{
    if (machine.isRunning())
        machine.postEvent(event);
    else
        delete event;
}

} // namespace

ProjectSimulatorStrategy::ProjectSimulatorStrategy(SimulationHost& host,
                                                   SimulatedAbsoluteTime& clock)
    : m_host(host), m_clock(&clock)
{
}

ProjectSimulatorStrategy::~ProjectSimulatorStrategy()
{
    unfollowClock();
}

void ProjectSimulatorStrategy::synchronise(const QDateTime& dateTime)
{
    const bool resync = !m_nextResync.isValid() || !m_lastSeen.isValid() || dateTime < m_lastSeen ||
                        dateTime >= m_nextResync;
    if (resync) {
        m_host.playback().setScheduleDateTime(dateTime);
        const QTime time = dateTime.time();
        m_nextResync = dateTime.addMSecs(60000 - time.second() * 1000 - time.msec());
    }
    m_lastSeen = dateTime;
}

void ProjectSimulatorStrategy::followClock()
{
    if (!m_timeConnection)
        m_timeConnection = connect(m_clock, &SimulatedAbsoluteTime::timeChanged, this,
                                   &ProjectSimulatorStrategy::synchronise);
    if (!m_rateConnection)
        m_rateConnection =
            connect(m_clock, &SimulatedAbsoluteTime::rateChanged, this, [this](uint rate) {
                m_host.playback().setClockRate(static_cast<std::int32_t>(rate) * unitRate);
            });
}

void ProjectSimulatorStrategy::unfollowClock()
{
    disconnect(m_timeConnection);
    disconnect(m_rateConnection);
    m_timeConnection = {};
    m_rateConnection = {};
}

void ProjectSimulatorStrategy::applyClockRate()
{
    m_host.playback().setClockRate(static_cast<std::int32_t>(m_clock->rate()) * unitRate);
}

void ProjectSimulatorStrategy::start(bool restoring)
{
    postToMachine(m_host.stateMachine(), new ActivateProjectSimulationEvent);
    PlaybackCalls& playback = m_host.playback();
    playback.runEngine();
    playback.waitForEngine();
    const bool resetPending = std::exchange(m_resetOnRestore, false);
    if (!restoring)
        playback.resetPlayback();
    else if (resetPending)
        playback.restorePlayback();
    synchronise(m_clock->dateTime());
    followClock();
    applyClockRate();
    m_clock->start();
}

void ProjectSimulatorStrategy::resume()
{
    synchronise(m_clock->dateTime());
    followClock();
    applyClockRate();
    m_clock->start();
    SimulationEngineSteps::resumeClock(m_host.playback());
}

void ProjectSimulatorStrategy::pause()
{
    unfollowClock();
    PlaybackCalls& playback = m_host.playback();
    playback.setClockRate(unitRate);
    SimulationEngineSteps::pauseClock(playback);
    m_clock->stop();
}

void ProjectSimulatorStrategy::stop(bool reset)
{
    unfollowClock();
    PlaybackCalls& playback = m_host.playback();
    playback.setClockRate(unitRate);
    SimulationEngineSteps::halt(playback);
    if (reset)
        playback.releaseAllPlaybacks(true);
    m_clock->stop();
    m_lastSeen = QDateTime();
    m_nextResync = QDateTime();
    postToMachine(m_host.stateMachine(), new DeactivateProjectSimulationEvent);
}

void ProjectSimulatorStrategy::refresh() {}

void ProjectSimulatorStrategy::jump(std::int64_t ms)
{
    const std::int64_t simulated = ms * static_cast<std::int64_t>(m_clock->rate());
    SimulationEngineSteps::jumpTimeline(m_host.playback(), -1, simulated);
    m_clock->setDateTime(m_clock->dateTime().addMSecs(simulated));
}

void ProjectSimulatorStrategy::setTime(std::int64_t ms)
{
    SimulationEngineSteps::jumpTimeline(m_host.playback(), -1, ms - time());
}

std::int64_t ProjectSimulatorStrategy::time()
{
    return static_cast<std::int64_t>(m_host.playback().currentTime()) * 10;
}
