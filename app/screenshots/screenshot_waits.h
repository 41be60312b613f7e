// What the screenshot writers that talk to an in-process simulated controller share: turning the
// event loop until a condition holds, and random bytes for the controller's salt and passwords.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

// Turns the event loop (with short sleeps, so a peer in another thread gets the processor) until
// the condition holds or the time is up; answers the condition.
template <typename Condition> bool screenshotTurnUntil(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

// Random bytes: the screenshots' controllers have no fixed salt or password.
inline QByteArray screenshotRandomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}
