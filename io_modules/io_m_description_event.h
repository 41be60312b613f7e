// The display text of an IO-module trigger, condition or action named by its key.
#pragma once

#include "io_modules/io_m_object_key.h"
#include "io_modules/io_m_request_promise.h"

#include <QEvent>
#include <QString>

#include <future>

class IoMDescriptionEvent : public QEvent
{
public:
    IoMDescriptionEvent(IoMObjectKey key, std::promise<QString> promise);
    ~IoMDescriptionEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    IoMObjectKey key;
    IoMRequestPromise<QString> promise;
};
