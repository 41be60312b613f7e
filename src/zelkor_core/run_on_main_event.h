// Posted to the application object by any thread to run a callable on the main thread. An
// optional promise is fulfilled once the callable has run, so the poster can wait for it; when
// the callable throws, the promise carries the exception instead.
#pragma once

#include <QEvent>
#include <functional>
#include <future>

class RunOnMainEvent : public QEvent
{
public:
    explicit RunOnMainEvent(std::function<void()> callable, std::promise<void>* done = nullptr);
    ~RunOnMainEvent() override;

    // Runs the callable and fulfils the promise; an exception never leaves this call.
    void run();
    // Registered with Qt on first use.
    static QEvent::Type eventType();

private:
    std::function<void()> m_callable;
    std::promise<void>* m_done;
};
