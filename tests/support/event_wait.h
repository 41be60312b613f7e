// Turns a test's event loop while it waits for a socket, a timer or a posted event: handles what
// is pending and otherwise sleeps until the next event arrives, at most the given time. Unlike
// processEvents with a time limit, which returns at once when nothing is pending, a loop over it
// does not burn a core while the awaited thing is still far off. Header only.
#pragma once

#include <QCoreApplication>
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
