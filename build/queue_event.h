// TimelineBuilder::QueueEvent: posted by the build queue to the application object when the
// queue becomes busy (busy true) and when it drains or is suspended with entries left (false);
// the application shows or hides its "Rebuilding programming..." indicator on it.
#pragma once

#include <QEvent>

namespace TimelineBuilder {

class QueueEvent : public QEvent
{
public:
    explicit QueueEvent(bool busy);

    // The event type, registered on first use.
    static QEvent::Type type();
    // Posts one to the application object; nothing without an application.
    static void post(bool busy);

    bool busy() const { return m_busy; }

private:
    bool m_busy;
};

} // namespace TimelineBuilder
