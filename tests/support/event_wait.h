// Turns a test's event loop while it waits for a socket, a timer or a posted event: handles what
// is pending and otherwise sleeps until the next event arrives, at most the given time. Unlike
// processEvents with a time limit, which returns at once when nothing is pending, a loop over it
// does not burn a core while the awaited thing is still far off. Header only.
#pragma once

#include "support/test_time_scale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

inline void processEventsWaiting(int milliseconds)
{
    // The timer's own event ends the wait when nothing else arrives in time.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(milliseconds);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Turns the event loop until the condition holds or the safety-net time-out (scaled by the build's
// time scale) has passed; answers the condition's last value.
template <typename Condition> bool eventsUntil(Condition condition, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < scaledTimeout(milliseconds))
        processEventsWaiting(10);
    return condition();
}
