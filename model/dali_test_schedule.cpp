#include "model/dali_test_schedule.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    daliTestScheduleRegistrar(DaliTestSchedule::staticTypeCode(),
                              &Archive::newInstance<DaliTestSchedule>);

} // namespace

void DaliTestSchedule::setEveryNDays(std::uint16_t n)
{
    kind = EveryNDays;
    days = n;
}

void DaliTestSchedule::setWeekly(std::uint8_t weeks, std::uint8_t mask)
{
    kind = Weekly;
    interval = weeks;
    weekdayMask = mask & 0x7F;
}

void DaliTestSchedule::setMonthlyOnWeekday(std::uint8_t which, std::uint8_t day)
{
    kind = Monthly;
    interval = 1;
    mode = 0;
    ordinal = which;
    weekday = day;
}

void DaliTestSchedule::setMonthlyOnDays(std::uint32_t mask)
{
    kind = Monthly;
    interval = 1;
    mode = 1;
    dayMask = mask & 0x7FFFFFFFu;
}

void DaliTestSchedule::setYearlyOnDay(std::uint16_t months, std::uint8_t day)
{
    kind = Yearly;
    interval = 1;
    monthMask = months & 0x0FFF;
    mode = 0;
    dayOfMonth = day;
}

void DaliTestSchedule::setYearlyOnWeekday(std::uint16_t months, std::uint8_t which,
                                          std::uint8_t day)
{
    kind = Yearly;
    interval = 1;
    monthMask = months & 0x0FFF;
    mode = 1;
    ordinal = which;
    weekday = day;
}

void DaliTestSchedule::write(OutStream& out) const
{
    out << quint8(hour) << quint8(minute) << quint8(kind);
    switch (kind) {
    case EveryNDays:
        out << quint16(days);
        break;
    case Weekly:
        out << quint8(interval) << quint8(weekdayMask);
        break;
    case Monthly:
        out << quint8(interval) << quint8(mode);
        if (mode == 1)
            out << quint32(dayMask);
        else if (mode == 0)
            out << quint8(ordinal) << quint8(weekday);
        break;
    case Yearly:
        out << quint8(interval) << quint16(monthMask) << quint8(mode);
        if (mode == 1)
            out << quint8(ordinal) << quint8(weekday);
        else if (mode == 0)
            out << quint8(dayOfMonth);
        break;
    default:
        break;
    }
}

void DaliTestSchedule::read(InStream& in)
{
    in >> hour >> minute >> kind;
    switch (kind) {
    case EveryNDays:
        in >> days;
        break;
    case Weekly:
        in >> interval >> weekdayMask;
        break;
    case Monthly:
        in >> interval >> mode;
        if (mode == 1)
            in >> dayMask;
        else if (mode == 0)
            in >> ordinal >> weekday;
        break;
    case Yearly:
        in >> interval >> monthMask >> mode;
        if (mode == 1)
            in >> ordinal >> weekday;
        else if (mode == 0)
            in >> dayOfMonth;
        break;
    default:
        break;
    }
}

bool DaliTestSchedule::operator==(const DaliTestSchedule& other) const
{
    if (hour != other.hour || minute != other.minute || kind != other.kind)
        return false;
    switch (kind) {
    case EveryNDays:
        return days == other.days;
    case Weekly:
        return interval == other.interval && weekdayMask == other.weekdayMask;
    case Monthly:
        if (interval != other.interval || mode != other.mode)
            return false;
        if (mode == 1)
            return dayMask == other.dayMask;
        return mode == 0 && ordinal == other.ordinal && weekday == other.weekday;
    case Yearly:
        if (interval != other.interval || monthMask != other.monthMask || mode != other.mode)
            return false;
        if (mode == 1)
            return ordinal == other.ordinal && weekday == other.weekday;
        return mode == 0 && dayOfMonth == other.dayOfMonth;
    default:
        return false;
    }
}
