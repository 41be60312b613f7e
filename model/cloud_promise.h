// The asynchronous result of one remote-site request: it hands one (value, message) pair to its
// callback when the reply has finished; an empty message means success. A promise nobody holds
// any more aborts its unfinished reply, so no result reaches an object that has gone. Made only
// by `CloudConnection` through std::make_shared.
#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace Cloud {

template <typename T> class Promise : public std::enable_shared_from_this<Promise<T>>
{
public:
    using Callback = std::function<void(const T&, const QString&)>;

    explicit Promise(QNetworkReply* pending = nullptr) : reply(pending) {}
    ~Promise()
    {
        if (QNetworkReply* pendingReply = reply.data())
            pendingReply->abort();
    }
    Promise(const Promise&) = delete;
    Promise& operator=(const Promise&) = delete;

    // Keeps the promise alive while both the context and the reply exist; a later call
    // replaces the callback. Nothing is delivered once the context has gone.
    void setCallback(const QObject* context, const Callback& receiver)
    {
        std::shared_ptr<Promise> self = this->shared_from_this();
        if (QNetworkReply* pendingReply = reply.data()) {
            QObject::connect(context, &QObject::destroyed, pendingReply,
                             [self]() mutable { self.reset(); });
        }
        callback = [guard = QPointer<const QObject>(context), receiver](const T& value,
                                                                        const QString& message) {
            if (guard)
                receiver(value, message);
        };
    }

    // Calls the callback when one is set. The callback may release the promise.
    void complete(const T& value, const QString& message)
    {
        if (!callback)
            return;
        const Callback receiver = callback;
        receiver(value, message);
    }

    Callback callback;
    QPointer<QNetworkReply> reply;
};

} // namespace Cloud
