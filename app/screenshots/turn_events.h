// Turning the screenshot program's event loop while it waits for what the application does next
// (a controller found, a page reached). Header only.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

// Turns the event loop for the time given, or until the condition holds; its last value.
template <typename Condition> bool turnUntil(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}
