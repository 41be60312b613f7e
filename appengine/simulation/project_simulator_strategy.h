// Runs the whole project against the simulated calendar clock: the engine's schedule follows
// the clock (set again when the clock goes back or passes the next full minute) and the engine
// clock runs at the simulated rate.
#pragma once

#include "appengine/simulation/simulator_strategy.h"

#include <QDateTime>
#include <QObject>

class SimulatedAbsoluteTime;
class SimulationHost;

class ProjectSimulatorStrategy : public SimulatorStrategy, public QObject
{
public:
    // 16.16 fixed point: real time.
    static constexpr std::int32_t unitRate = 65536;

    ProjectSimulatorStrategy(SimulationHost& host, SimulatedAbsoluteTime& clock);
    ~ProjectSimulatorStrategy() override;

    void start(bool restoring) override;
    // Everything played was released while the simulation was away (a timeline simulation): the
    // next restoring start resets the playback as a first start does, so that the tags and the
    // schedule choose the spaces' scenes again, but without the start-up triggers.
    void resetOnNextRestore() { m_resetOnRestore = true; }
    void resume() override;
    void pause() override;
    void stop(bool reset) override;
    void refresh() override;
    // By ms times the clock's rate, on the engine clock and on the simulated clock.
    void jump(std::int64_t ms) override;
    void setTime(std::int64_t ms) override;
    std::int64_t time() override;

    // Hands the schedule the time when it went back or reached the next resynchronisation
    // point (the start of the following minute).
    void synchronise(const QDateTime& dateTime);
    const QDateTime& lastTimeSeen() const { return m_lastSeen; }
    const QDateTime& nextResync() const { return m_nextResync; }

private:
    void followClock();
    void unfollowClock();
    void applyClockRate();

    SimulationHost& m_host;
    SimulatedAbsoluteTime* m_clock;
    QDateTime m_lastSeen;
    QDateTime m_nextResync;
    QMetaObject::Connection m_timeConnection;
    QMetaObject::Connection m_rateConnection;
    bool m_resetOnRestore = false;
};
