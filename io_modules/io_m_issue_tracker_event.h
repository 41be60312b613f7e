// The issue texts of an IO-module trigger, condition or action named by its key.
#pragma once

#include "io_modules/io_m_object_key.h"
#include "io_modules/io_m_request_promise.h"

#include <QEvent>
#include <QStringList>

#include <future>

class IoMIssueTrackerEvent : public QEvent
{
public:
    IoMIssueTrackerEvent(IoMObjectKey key, std::promise<QStringList> promise);
    ~IoMIssueTrackerEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    IoMObjectKey key;
    IoMRequestPromise<QStringList> promise;
};
