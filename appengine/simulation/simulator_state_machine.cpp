#include "appengine/simulation/simulator_state_machine.h"

#include "appengine/simulation/forceable_timer.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_controls.h"
#include "appengine/simulation/simulator_strategy.h"
#include "appengine/simulation/time_scrubber.h"

#include "zelkor_core/assertions.h"

namespace {

// The stopped-state checks report fixed source positions, so that their reports stay the same
// from release to release whatever edits move the code.
const char* const checkFile = "appengine/simulation/simulator_state_machine";
constexpr unsigned strategyCheckLine = 41;
constexpr unsigned controlsCheckLine = 49;
constexpr unsigned restoreCheckLine = 286;
constexpr std::int64_t jumpStepMs = 10000;

} // namespace

SimulatorStateMachine::SimulatorStateMachine(SimulatorActions& actions, QObject* parent)
    : QObject(parent), m_actions(&actions)
{
}

void SimulatorStateMachine::requireStopped(unsigned line) const
{
    if (!isStopped())
        reportAssertionFailure("Assert: 'isStopped()' is FALSE", line, checkFile);
}

void SimulatorStateMachine::play()
{
    if (!m_strategy || m_state == Playing)
        return;
    if (m_state == Paused) {
        setState(Playing);
        m_strategy->resume();
        return;
    }
    m_strategy->start(false);
    setState(Playing);
}

void SimulatorStateMachine::start()
{
    if (!m_strategy)
        return;
    m_strategy->start(false);
    setState(Playing);
}

void SimulatorStateMachine::resume()
{
    if (!m_strategy)
        return;
    setState(Playing);
    m_strategy->resume();
}

void SimulatorStateMachine::pause()
{
    if (!m_strategy)
        return;
    m_strategy->pause();
    setState(Paused);
}

void SimulatorStateMachine::jumpAndTick(std::int64_t ms)
{
    if (!m_strategy)
        return;
    m_strategy->jump(ms);
    forceTick();
}

void SimulatorStateMachine::jumpBack()
{
    jumpAndTick(-jumpStepMs);
}

void SimulatorStateMachine::jumpForward()
{
    jumpAndTick(jumpStepMs);
}

void SimulatorStateMachine::jumpSeconds(int seconds)
{
    jumpAndTick(static_cast<std::int64_t>(seconds) * 1000);
}

void SimulatorStateMachine::stop(bool reset)
{
    if (!m_strategy)
        return;
    m_strategy->stop(reset);
    setState(Stopped);
}

void SimulatorStateMachine::stopAndReset()
{
    stop(true);
}

void SimulatorStateMachine::refresh()
{
    if (m_strategy)
        m_strategy->refresh();
}

void SimulatorStateMachine::forceTick()
{
    if (m_timer)
        m_timer->force();
}

void SimulatorStateMachine::setState(std::uint8_t state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (m_controls)
        m_controls->updateActions(*m_actions, m_state);
    if (m_timer) {
        if (m_state == Playing)
            m_timer->start();
        else
            m_timer->stop();
    }
}

void SimulatorStateMachine::setStrategy(SimulatorStrategy* strategy)
{
    requireStopped(strategyCheckLine);
    m_strategy = strategy;
}

void SimulatorStateMachine::setControls(SimulatorControls* controls)
{
    requireStopped(controlsCheckLine);
    m_actions->disconnectAll(this);
    m_controls = controls;
    if (!m_controls)
        return;
    m_controls->connectActions(*m_actions, *this);
    m_controls->showActions(*m_actions);
    m_controls->updateActions(*m_actions, m_state);
}

void SimulatorStateMachine::setTimer(ForceableTimer* timer)
{
    if (m_timer)
        m_timer->stop();
    m_timer = timer;
    if (m_timer && m_state == Playing) {
        m_timer->force();
        m_timer->start();
    }
}

void SimulatorStateMachine::setScrubber(TimeScrubber* scrubber)
{
    if (m_scrubber)
        disconnect(m_scrubber, nullptr, this, nullptr);
    m_scrubber = scrubber;
    if (!m_scrubber)
        return;
    connect(m_scrubber, &TimeScrubber::started, this, &SimulatorStateMachine::onScrubStarted);
    connect(m_scrubber, &TimeScrubber::finished, this, &SimulatorStateMachine::onScrubFinished);
    connect(m_scrubber, &TimeScrubber::timeChanged, this,
            &SimulatorStateMachine::onScrubTimeChanged);
}

void SimulatorStateMachine::detach()
{
    if (!isStopped())
        stop(false);
    requireStopped(strategyCheckLine);
    m_strategy = nullptr;
    setControls(nullptr);
    if (m_timer)
        m_timer->stop();
    m_timer = nullptr;
    setScrubber(nullptr);
    m_actions->disableAll();
}

SimulatorStateMachine::Snapshot SimulatorStateMachine::snapshot() const
{
    return Snapshot{m_state, m_strategy ? m_strategy->time() : 0};
}

void SimulatorStateMachine::restore(const Snapshot& snapshot)
{
    requireStopped(restoreCheckLine);
    if (!m_strategy)
        return;
    if (snapshot.state != Stopped) {
        m_strategy->start(true);
        if (snapshot.state == Paused)
            m_strategy->pause();
    }
    m_strategy->setTime(snapshot.time);
    setState(snapshot.state);
}

void SimulatorStateMachine::onScrubStarted()
{
    if (m_state != Playing || !m_strategy)
        return;
    m_strategy->pause();
    setState(Paused);
}

void SimulatorStateMachine::onScrubTimeChanged(qint64 ms)
{
    if (m_strategy)
        m_strategy->setTime(ms);
}

void SimulatorStateMachine::onScrubFinished()
{
    if (m_state != Paused || !m_strategy)
        return;
    setState(Playing);
    m_strategy->resume();
}
