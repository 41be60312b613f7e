// The walkthrough overlay's share of every application event: handleApplicationEvent over a
// stream of 10^6 mixed events (paint, timer, mouse move, key press) against a bare switch on the
// event type. Goal: at most 1.5 times the bare switch.
#include "widgets/walkthrough_overlay.h"

#include "appengine/walkthrough/walkthrough_executor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int streamLength = 1000000;

struct EventStream
{
    EventStream()
        : paint(QRect(0, 0, 10, 10)), timer(1),
          move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier),
          key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier)
    {
        QEvent* kinds[] = {&paint, &timer, &move, &key};
        events.reserve(streamLength);
        for (int i = 0; i < streamLength; ++i)
            events.push_back(kinds[(i * 7 + i / 3) % 4]);
    }

    QPaintEvent paint;
    QTimerEvent timer;
    QMouseEvent move;
    QKeyEvent key;
    std::vector<QEvent*> events;
};

// What an event hook costs at the least: one decision on the type.
bool bareSwitch(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        return receiver == nullptr;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void BM_WalkthroughBareSwitchMillionEvents(benchmark::State& state)
{
    EventStream stream;
    QObject receiver;
    for (auto _ : state) {
        int consumed = 0;
        for (QEvent* event : stream.events)
            consumed += bareSwitch(&receiver, event);
        benchmark::DoNotOptimize(consumed);
    }
}
BENCHMARK(BM_WalkthroughBareSwitchMillionEvents)->Unit(benchmark::kMillisecond);

void BM_WalkthroughOverlayMillionEvents(benchmark::State& state)
{
    EventStream stream;
    QWidget window;
    window.resize(800, 600);
    WalkthroughExecutor executor;
    WalkthroughOverlay overlay(executor, &window);
    QObject receiver;
    for (auto _ : state) {
        int consumed = 0;
        for (QEvent* event : stream.events)
            consumed += overlay.handleApplicationEvent(&receiver, event);
        benchmark::DoNotOptimize(consumed);
    }
}
BENCHMARK(BM_WalkthroughOverlayMillionEvents)->Unit(benchmark::kMillisecond);

} // namespace
