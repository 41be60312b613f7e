#include "io_modules/io_m_issue_tracker_event.h"

IoMIssueTrackerEvent::IoMIssueTrackerEvent(IoMObjectKey key, std::promise<QStringList> promise)
    : QEvent(type()), key(key), promise(std::move(promise))
{
}

IoMIssueTrackerEvent::~IoMIssueTrackerEvent() = default;

QEvent::Type IoMIssueTrackerEvent::type()
{
    static const QEvent::Type eventId = static_cast<QEvent::Type>(QEvent::registerEventType());
    return eventId;
}
