// The instance status values that changed since the last refresh of the IO-module runtime, by
// instance number and key; posted to the application object, which hands it to the views.
#pragma once

#include <QEvent>
#include <QString>

#include <cstdint>
#include <map>

class IoMStatusChangedEvent : public QEvent
{
public:
    using StatusMap = std::map<std::uint32_t, std::map<QString, QString>>;

    explicit IoMStatusChangedEvent(const StatusMap& changes);
    ~IoMStatusChangedEvent() override;

    // Registered on first use.
    static QEvent::Type type();

    StatusMap changes;
};
