#include "zelkor_core/month.h"

#include "zelkor_core/calendar.h"

#include <QCoreApplication>

namespace Zelkor {

QString monthName(Month month)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("QObject", "January"),   QT_TRANSLATE_NOOP("QObject", "February"),
        QT_TRANSLATE_NOOP("QObject", "March"),     QT_TRANSLATE_NOOP("QObject", "April"),
        QT_TRANSLATE_NOOP("QObject", "May"),       QT_TRANSLATE_NOOP("QObject", "June"),
        QT_TRANSLATE_NOOP("QObject", "July"),      QT_TRANSLATE_NOOP("QObject", "August"),
        QT_TRANSLATE_NOOP("QObject", "September"), QT_TRANSLATE_NOOP("QObject", "October"),
        QT_TRANSLATE_NOOP("QObject", "November"),  QT_TRANSLATE_NOOP("QObject", "December")};
    if (month >= NoMonth)
        return QString();
    return QCoreApplication::translate("QObject", names[month]);
}

int daysInMonth(Month month, bool leapYear)
{
    return ::daysInMonth(static_cast<int>(month), leapYear);
}

void registerMonthMetaType()
{
    static const int id = qRegisterMetaType<Month>("Zelkor::Month");
    (void)id;
}

} // namespace Zelkor
