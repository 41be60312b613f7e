#include "scheduling/daylight_saving_rule.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    daylightSavingRuleRegistrar(DaylightSavingRule::staticTypeCode(),
                                &Archive::newInstance<DaylightSavingRule>);

} // namespace

QDate DaylightSavingRule::dateInYear(int year) const
{
    const int wanted = weekday == 0 ? 7 : weekday;
    if (wanted > 7)
        return QDate();
    QDate date = day != 0 ? QDate(year, month, day) : QDate(year, month, 1);
    if (!date.isValid())
        return QDate();
    if (day != 0) {
        while (date.dayOfWeek() != wanted)
            date = date.addDays(1);
        return date;
    }
    date = QDate(year, month, date.daysInMonth());
    while (date.dayOfWeek() != wanted)
        date = date.addDays(-1);
    return date;
}

void DaylightSavingRule::write(OutStream& out) const
{
    out << static_cast<quint8>(month) << static_cast<quint8>(weekday) << static_cast<quint8>(day)
        << static_cast<quint8>(timeBasis) << static_cast<quint16>(minutes);
}

void DaylightSavingRule::read(InStream& in)
{
    quint8 readMonth = 0, readWeekday = 0, readDay = 0, readBasis = 0;
    quint16 readMinutes = 0;
    in >> readMonth >> readWeekday >> readDay >> readBasis >> readMinutes;
    Archive::StreamDetail::checkElement(in);
    *this = DaylightSavingRule(readMonth, readWeekday, readDay, readBasis, readMinutes);
}
