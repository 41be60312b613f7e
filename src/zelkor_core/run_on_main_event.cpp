#include "zelkor_core/run_on_main_event.h"

#include <QtGlobal>
#include <exception>

RunOnMainEvent::RunOnMainEvent(std::function<void()> callable, std::promise<void>* done)
    : QEvent(eventType()), m_callable(std::move(callable)), m_done(done)
{
}

RunOnMainEvent::~RunOnMainEvent() = default;

QEvent::Type RunOnMainEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void RunOnMainEvent::run()
{
    // Exceptions must not cross the event loop; a waiting poster gets it through its promise.
    try {
        if (m_callable)
            m_callable();
    } catch (...) {
        if (m_done)
            m_done->set_exception(std::current_exception());
        else
            qWarning("RunOnMainEvent: the callable threw an exception");
        return;
    }
    if (m_done)
        m_done->set_value();
}
