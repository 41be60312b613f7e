// The bare cost of what the IO-module facade does per waited request: a high-priority event
// posted to an object on another QThread that answers through a promise, and the std::future
// waited for. Benchmarks of facade requests run it beside themselves.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <future>

namespace BenchRoundTrip {

class Event : public QEvent
{
public:
    explicit Event(std::promise<void> answer) : QEvent(type()), promise(std::move(answer)) {}
    static QEvent::Type type()
    {
        static const QEvent::Type id = static_cast<QEvent::Type>(QEvent::registerEventType());
        return id;
    }
    std::promise<void> promise;
};

class Receiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != Event::type())
            return QObject::event(event);
        static_cast<Event*>(event)->promise.set_value();
        return true;
    }
};

inline void run(benchmark::State& state)
{
    QThread thread;
    auto* receiver = new Receiver;
    receiver->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, receiver, &QObject::deleteLater);
    thread.start();
    for (auto _ : state) {
        std::promise<void> promise;
        std::future<void> answer = promise.get_future();
        QCoreApplication::postEvent(receiver, new Event(std::move(promise)), Qt::HighEventPriority);
        answer.wait();
    }
    thread.quit();
    thread.wait();
}

} // namespace BenchRoundTrip
