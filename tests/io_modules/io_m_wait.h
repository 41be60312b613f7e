// Runs the event loop until `done` holds or `milliseconds` (scaled for slow builds) pass; whether
// it holds.
#pragma once

#include "support/test_time_scale.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

template <class Done> bool ioMWaitUntil(Done done, int milliseconds = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < scaledTimeout(milliseconds)) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}
