#include "touch/qml_date_time_format.h"

#include "touch/models/date_time_format.h"

namespace Touch {
namespace V1 {

QmlDateTimeFormat::QmlDateTimeFormat(DateTimeFormat* format, QObject* parent)
    : QObject(parent), m_format(format)
{
    connect(m_format, &DateTimeFormat::systemClockVisibilityChanged, this,
            [this] { emit systemClockVisibilityChanged(); });
}

QString QmlDateTimeFormat::dateFormat() const
{
    return m_format->dateFormat();
}
QString QmlDateTimeFormat::dateTimeFormat() const
{
    return m_format->dateTimeFormat();
}
QString QmlDateTimeFormat::timeFormat() const
{
    return m_format->timeFormat();
}
bool QmlDateTimeFormat::isTwelveHourClock() const
{
    return m_format->isTwelveHourClock();
}
bool QmlDateTimeFormat::systemClockVisible() const
{
    return m_format->systemClockVisible();
}

} // namespace V1
} // namespace Touch
