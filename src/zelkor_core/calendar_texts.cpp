#include "zelkor_core/calendar_texts.h"

#include <QLocale>
#include <QObject>
#include <QStringList>

namespace {

QString entry(const QStringList& table, int index)
{
    return index >= 0 && index < table.size() ? table.at(index) : QString();
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString dayName(int index)
{
    static const QStringList names{QObject::tr("Sunday"),   QObject::tr("Monday"),
                                   QObject::tr("Tuesday"),  QObject::tr("Wednesday"),
                                   QObject::tr("Thursday"), QObject::tr("Friday"),
                                   QObject::tr("Saturday")};
    return entry(names, index);
}

QString shortDayName(int index)
{
    static const QStringList names{QObject::tr("Sun"), QObject::tr("Mon"), QObject::tr("Tue"),
                                   QObject::tr("Wed"), QObject::tr("Thu"), QObject::tr("Fri"),
                                   QObject::tr("Sat")};
    return entry(names, index);
}

QString ordinalName(int index)
{
    static const QStringList names{
        QObject::tr("First"), QObject::tr("Second"), QObject::tr("Third"), QObject::tr("Fourth"),
        QObject::tr("Fifth"), QObject::tr("Last"),   QObject::tr("Every")};
    return entry(names, index);
}

QString monthName(int index)
{
    static const QStringList names{
        QObject::tr("January"), QObject::tr("February"), QObject::tr("March"),
        QObject::tr("April"),   QObject::tr("May"),      QObject::tr("June"),
        QObject::tr("July"),    QObject::tr("August"),   QObject::tr("September"),
        QObject::tr("October"), QObject::tr("November"), QObject::tr("December")};
    return entry(names, index);
}

QString recurrenceKindName(int index)
{
    static const QStringList names{QObject::tr("None"),
                                   QObject::tr("Daily"),
                                   QObject::tr("Weekly"),
                                   QObject::tr("Monthly on date"),
                                   QObject::tr("Monthly on day of week"),
                                   QObject::tr("Yearly"),
                                   QObject::tr("Custom"),
                                   QObject::tr("Hourly")};
    return entry(names, index);
}

QString daylightSavingRuleText(std::uint8_t month, std::uint8_t weekday, std::uint8_t dayOfMonth,
                               std::uint8_t timeReference, std::uint16_t minutes)
{
    if (month == 0)
        return QString();
    const QLocale locale;
    const QString day = locale.dayName(weekday == 0 ? 7 : weekday, QLocale::LongFormat);
    const QString monthText = locale.monthName(month, QLocale::LongFormat);
    const QString time =
        QStringLiteral("%1:%2").arg(twoDigits(minutes / 60), twoDigits(minutes % 60));
    QString text = dayOfMonth != 0 ? QObject::tr("First %1 on or after %2 %3 at %4")
                                         .arg(day, monthText, QString::number(dayOfMonth), time)
                                   : QObject::tr("Last %1 of %2 at %3").arg(day, monthText, time);
    if (timeReference == 1)
        text += QObject::tr(" Local Standard Time");
    else if (timeReference == 2)
        text += QStringLiteral(" UTC");
    return text;
}
