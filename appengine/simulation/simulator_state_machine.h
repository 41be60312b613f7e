// SimulatorStateMachine: Stopped, Paused or Playing, driving whichever strategy is attached
// through play, pause, jump and stop, keeping the attached controls' actions and the tick
// timer in step, and pausing while the user drags the time cursor. Every operation does
// nothing without a strategy. Main thread only.
#pragma once

#include <QObject>

#include <cstdint>

class ForceableTimer;
class SimulatorActions;
class SimulatorControls;
class SimulatorStrategy;
class TimeScrubber;

class SimulatorStateMachine : public QObject
{
    Q_OBJECT
public:
    enum State : std::uint8_t { Stopped = 0, Paused = 1, Playing = 2 };

    struct Snapshot
    {
        std::uint8_t state = Stopped;
        // Engine milliseconds.
        std::int64_t time = 0;
    };

    explicit SimulatorStateMachine(SimulatorActions& actions, QObject* parent = nullptr);

    std::uint8_t state() const { return m_state; }
    bool isStopped() const { return m_state == Stopped; }
    SimulatorStrategy* strategy() const { return m_strategy; }
    SimulatorControls* controls() const { return m_controls; }

    void play();
    void start();
    void resume();
    void pause();
    void jumpBack();
    void jumpForward();
    void jumpSeconds(int seconds);
    void stop(bool reset);
    void stopAndReset();
    void refresh();
    void forceTick();
    void setState(std::uint8_t state);

    // The next four require Stopped (checked; a violation ends the program).
    void setStrategy(SimulatorStrategy* strategy);
    void setControls(SimulatorControls* controls);
    void setTimer(ForceableTimer* timer);
    void setScrubber(TimeScrubber* scrubber);
    // Stops without reset, then clears strategy, controls, timer and scrubber and disables
    // every action.
    void detach();
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);

private:
    void requireStopped(unsigned line) const;
    void jumpAndTick(std::int64_t ms);
    void onScrubStarted();
    void onScrubTimeChanged(qint64 ms);
    void onScrubFinished();

    SimulatorActions* m_actions;
    std::uint8_t m_state = Stopped;
    SimulatorStrategy* m_strategy = nullptr;
    SimulatorControls* m_controls = nullptr;
    ForceableTimer* m_timer = nullptr;
    TimeScrubber* m_scrubber = nullptr;
};
