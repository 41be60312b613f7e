// A touch station's date and time formats: 12- or 24-hour clock, the date format of the project
// data, and whether the theme shows the system clock.
#pragma once

#include <QObject>
#include <QString>

namespace Touch {

struct ProjectData;

class DateTimeFormat : public QObject
{
    Q_OBJECT

public:
    static const QString defaultDateFormat;
    static const QString twelveHourTimeFormat;
    static const QString twentyFourHourTimeFormat;

    explicit DateTimeFormat(QObject* parent = nullptr);

    void load(const ProjectData& data);

    // The stored date format, or "dd/MM/yyyy" when it is empty.
    QString dateFormat() const;
    bool isTwelveHourClock() const { return m_use12HourClock; }
    QString timeFormat() const;
    // Time first, one space, then the date.
    QString dateTimeFormat() const;

    void setSystemClockVisible(bool visible);
    bool systemClockVisible() const { return m_systemClockVisible; }

signals:
    void systemClockVisibilityChanged(bool visible);

private:
    bool m_use12HourClock = false;
    QString m_dateFormat;
    bool m_systemClockVisible = true;
};

} // namespace Touch
