#include "touch/qml_dates.h"

namespace Touch {
namespace V1 {

QDateTime dateToQml(const QDate& date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime();
}

QDate dateFromQml(const QDateTime& dateTime)
{
    return dateTime.toUTC().date();
}

QVariant dateValueToQml(const QVariant& value)
{
    return value.isValid() ? QVariant(dateToQml(value.toDate())) : value;
}

} // namespace V1
} // namespace Touch
