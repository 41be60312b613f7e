#include "touch/models/system_time_monitor.h"

namespace Touch {

SystemTimeMonitor::SystemTimeMonitor(QObject* parent, Clock clock)
    : QObject(parent), m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
{
    connect(&m_timer, &QTimer::timeout, this, &SystemTimeMonitor::tick);
    m_timer.start(1000);
}

void SystemTimeMonitor::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&QDateTime::currentDateTime);
    m_lastTime = QDateTime();
    tick();
}

void SystemTimeMonitor::announce()
{
    if (m_lastTime.isNull()) {
        tick();
        return;
    }
    emit systemTimeChanged(m_lastTime);
}

void SystemTimeMonitor::tick()
{
    const QDateTime now = m_clock();
    // Only the minute field counts (a clock set back an hour stays quiet); a null last time has
    // no minute, so the first tick always announces.
    if (!m_lastTime.isNull() && now.time().minute() == m_lastTime.time().minute())
        return;
    m_lastTime = now;
    emit systemTimeChanged(m_lastTime);
}

} // namespace Touch
