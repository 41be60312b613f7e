// Waiting for the results of remote-site requests in a test: a promise's (value, message) pairs
// collected with the number of calls, and a wait for the first of them; and one-time passwords
// made by Debian's oathtool for the loopback portal's two-factor accounts. Header only.
#pragma once

#include "model/cloud_connection.h"
#include "support/event_wait.h"
#include "support/test_time_scale.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

template <typename T> struct CloudResult
{
    std::optional<T> value;
    QString message;
    int calls = 0;
};

template <typename T>
void collect(const CloudConnection::PromisePtr<T>& promise, const QObject* context,
             CloudResult<T>& result)
{
    promise->setCallback(context, [&result](const T& value, const QString& message) {
        result.value = value;
        result.message = message;
        ++result.calls;
    });
}

// The first result, or none after a generous time-out.
template <typename T>
CloudResult<T> await(const CloudConnection::PromisePtr<T>& promise, const QObject* context)
{
    CloudResult<T> result;
    collect(promise, context, result);
    eventsUntil([&] { return result.calls > 0; }, 20000);
    return result;
}

// The RFC 6238 code of a base32 secret now, or at a time oathtool understands ("1 hour ago").
inline QString oathtoolCode(const QString& secret, const QString& when = QString())
{
    QProcess process;
    QStringList arguments{QStringLiteral("--totp"), QStringLiteral("-b")};
    if (!when.isEmpty())
        arguments << QStringLiteral("-N") << when;
    arguments << secret;
    process.start(QStringLiteral("oathtool"), arguments);
    process.waitForFinished(scaledTimeout(10000));
    return QString::fromLatin1(process.readAllStandardOutput().trimmed());
}
