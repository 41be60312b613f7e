#include "touch/models/date_time_format.h"

#include "touch/base/project_data.h"

namespace Touch {

const QString DateTimeFormat::defaultDateFormat = QStringLiteral("dd/MM/yyyy");
const QString DateTimeFormat::twelveHourTimeFormat = QStringLiteral("h:mm ap");
const QString DateTimeFormat::twentyFourHourTimeFormat = QStringLiteral("hh:mm");

DateTimeFormat::DateTimeFormat(QObject* parent) : QObject(parent) {}

void DateTimeFormat::load(const ProjectData& data)
{
    m_use12HourClock = data.use12HourClock;
    m_dateFormat = data.dateFormat;
}

QString DateTimeFormat::dateFormat() const
{
    return m_dateFormat.isEmpty() ? defaultDateFormat : m_dateFormat;
}

QString DateTimeFormat::timeFormat() const
{
    return m_use12HourClock ? twelveHourTimeFormat : twentyFourHourTimeFormat;
}

QString DateTimeFormat::dateTimeFormat() const
{
    return timeFormat() + QLatin1Char(' ') + dateFormat();
}

void DateTimeFormat::setSystemClockVisible(bool visible)
{
    if (visible == m_systemClockVisible)
        return;
    m_systemClockVisible = visible;
    emit systemClockVisibilityChanged(visible);
}

} // namespace Touch
