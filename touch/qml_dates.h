// Dates as a theme's QML sees them: a date crosses as 00:00:00 UTC of that day, and a date-time
// from QML is taken as the date of its UTC form.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace Touch {
namespace V1 {

QDateTime dateToQml(const QDate& date);
QDate dateFromQml(const QDateTime& dateTime);
// A model's date value in the QML form; an invalid value stays invalid.
QVariant dateValueToQml(const QVariant& value);

} // namespace V1
} // namespace Touch
