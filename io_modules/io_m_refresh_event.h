// The engine time of a playback tick; answered once the runtime has refreshed.
#pragma once

#include "io_modules/io_m_request_promise.h"

#include <QEvent>

#include <cstdint>
#include <future>

class IoMRefreshEvent : public QEvent
{
public:
    IoMRefreshEvent(std::int64_t engineTime, std::promise<void> promise);
    ~IoMRefreshEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    std::int64_t engineTime;
    IoMRequestPromise<void> promise;
};
