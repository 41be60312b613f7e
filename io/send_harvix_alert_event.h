// The notification that a trigger action sends to the remote site: its severity (0 error,
// 1 warning), when it was posted (system clock, ms since the epoch) and its message. Posted to
// the application object; a remote-site client may receive it there.
#pragma once

#include <QEvent>
#include <QString>

#include <cstdint>

class SendHarvixAlertEvent : public QEvent
{
public:
    SendHarvixAlertEvent(std::uint8_t severity, std::int64_t timeStamp, const QString& message);

    // Registered on first use.
    static QEvent::Type eventType();

    std::uint8_t severity() const { return m_severity; }
    std::int64_t timeStamp() const { return m_timeStamp; }
    const QString& message() const { return m_message; }

private:
    std::uint8_t m_severity;
    std::int64_t m_timeStamp;
    QString m_message;
};
