// The station's date and time formats for the theme's QML ("dateTime").
#pragma once

#include <QObject>

namespace Touch {

class DateTimeFormat;

namespace V1 {

class QmlDateTimeFormat : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool systemClockVisible READ systemClockVisible NOTIFY systemClockVisibilityChanged)

public:
    explicit QmlDateTimeFormat(DateTimeFormat* format, QObject* parent = nullptr);

    Q_INVOKABLE QString dateFormat() const;
    Q_INVOKABLE QString dateTimeFormat() const;
    Q_INVOKABLE QString timeFormat() const;
    Q_INVOKABLE bool isTwelveHourClock() const;
    bool systemClockVisible() const;

signals:
    // QML reads systemClockVisible for the value.
    void systemClockVisibilityChanged();

private:
    DateTimeFormat* m_format = nullptr;
};

} // namespace V1
} // namespace Touch
