// A round trip through the runtime thread: answered as soon as it is handled.
#pragma once

#include "io_modules/io_m_request_promise.h"

#include <QEvent>

#include <future>

class IoMHeartbeatEvent : public QEvent
{
public:
    explicit IoMHeartbeatEvent(std::promise<void> promise);
    ~IoMHeartbeatEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    IoMRequestPromise<void> promise;
};
