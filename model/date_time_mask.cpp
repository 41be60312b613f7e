#include "model/date_time_mask.h"

#include "zelkor_core/date_time.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QStringList>

#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar dateTimeMaskRegistrar(DateTimeMask::staticTypeCode(),
                                                           &Archive::newInstance<DateTimeMask>);

[[noreturn]] void throwMaskRange(bool on)
{
    throw std::out_of_range(on ? "bitset set argument out of range"
                               : "bitset reset argument out of range");
}

template <std::size_t N>
void setMaskBits(std::bitset<N>& bits, bool all, int bit, bool on, bool exclusive)
{
    if (all) {
        if (on)
            bits.set();
        else
            bits.reset();
        return;
    }
    if (exclusive)
        bits.reset();
    if (bit < 0 || std::size_t(bit) >= N)
        throwMaskRange(on);
    bits.set(std::size_t(bit), on);
}

template <std::size_t N> bool testMaskBit(const std::bitset<N>& bits, int bit)
{
    if (bit < 0 || std::size_t(bit) >= N)
        throw std::out_of_range("bitset test argument out of range");
    return bits.test(std::size_t(bit));
}

// The lowest allowed value, or N (beyond the end) when none is.
template <std::size_t N> std::size_t lowestMaskBit(const std::bitset<N>& bits)
{
    for (std::size_t i = 0; i < N; ++i)
        if (bits.test(i))
            return i;
    return N;
}

// Whether the field allows the value; a value out of the field's range is never allowed.
template <std::size_t N> bool maskAllows(const std::bitset<N>& bits, int value)
{
    return value >= 0 && std::size_t(value) < N && bits.test(std::size_t(value));
}

template <std::size_t N> QString maskFieldText(const std::bitset<N>& bits, int offset)
{
    if (bits.none())
        return QStringLiteral("?");
    if (bits.all())
        return QStringLiteral("*");
    QStringList runs;
    for (std::size_t i = 0; i < N; ++i) {
        if (!bits.test(i))
            continue;
        std::size_t last = i;
        while (last + 1 < N && bits.test(last + 1))
            ++last;
        QString run = QString::number(int(i) + offset);
        if (last > i)
            run += QStringLiteral("-%1").arg(int(last) + offset);
        runs.append(run);
        i = last;
    }
    return runs.join(QLatin1Char(','));
}

template <std::size_t N> void writeMaskBytes(OutStream& out, const std::bitset<N>& bits)
{
    for (std::size_t byte = 0; byte < (N + 7) / 8; ++byte) {
        quint8 value = 0;
        for (std::size_t bit = 0; bit < 8 && byte * 8 + bit < N; ++bit)
            if (bits.test(byte * 8 + bit))
                value |= quint8(1u << bit);
        out << value;
    }
}

template <std::size_t N> void readMaskBytes(InStream& in, std::bitset<N>& bits)
{
    bits.reset();
    for (std::size_t byte = 0; byte < (N + 7) / 8; ++byte) {
        quint8 value = 0;
        in >> value;
        for (std::size_t bit = 0; bit < 8 && byte * 8 + bit < N; ++bit)
            bits.set(byte * 8 + bit, ((value >> bit) & 1u) != 0);
    }
}

constexpr int maskFirstYear = 2000;
constexpr int maskAllYears = 1999;
constexpr int maskAllWeekdays = 7;

} // namespace

void DateTimeMask::setSecond(int value, bool on, bool exclusive)
{
    setMaskBits(seconds, value == -1, value, on, exclusive);
}

void DateTimeMask::setMinute(int value, bool on, bool exclusive)
{
    setMaskBits(minutes, value == -1, value, on, exclusive);
}

void DateTimeMask::setHour(int value, bool on, bool exclusive)
{
    setMaskBits(hours, value == -1, value, on, exclusive);
}

void DateTimeMask::setWeekday(int value, bool on, bool exclusive)
{
    setMaskBits(weekdays, value == maskAllWeekdays, value, on, exclusive);
}

void DateTimeMask::setDay(int value, bool on, bool exclusive)
{
    setMaskBits(days, value == 0 || value == -1, value - 1, on, exclusive);
}

void DateTimeMask::setMonth(int value, bool on, bool exclusive)
{
    setMaskBits(months, value == 0 || value == -1, value - 1, on, exclusive);
}

void DateTimeMask::setYear(int value, bool on, bool exclusive)
{
    setMaskBits(years, value == -1 || value == maskAllYears, value - maskFirstYear, on, exclusive);
}

void DateTimeMask::setDate(int year, int month, int day)
{
    setYear(year, true, true);
    setMonth(month, true, true);
    setDay(day, true, true);
}

void DateTimeMask::setTime(int hour, int minute, int second)
{
    setHour(hour, true, true);
    setMinute(minute, true, true);
    setSecond(second, true, true);
}

void DateTimeMask::setDate(const DateTime& date)
{
    years.reset();
    setMaskBits(years, false, date.year, true, true);
    // The record counts day and month from 0, as `contains` tests them; an unset field allows
    // every value.
    setMaskBits(months, date.month == DateTime::Unset, date.month, true, true);
    setMaskBits(days, date.day == DateTime::Unset, date.day, true, true);
}

void DateTimeMask::setTime(const DateTime& time)
{
    setMaskBits(hours, false, time.hour, true, true);
    setMaskBits(minutes, false, time.minute, true, true);
    setMaskBits(seconds, false, time.second, true, true);
}

void DateTimeMask::setWeekdays1To5()
{
    weekdays.reset();
    for (std::size_t day = 1; day <= 5; ++day)
        weekdays.set(day);
}

bool DateTimeMask::isWeekdays1To5() const
{
    return weekdays == std::bitset<7>(0x3E);
}

void DateTimeMask::clear()
{
    *this = DateTimeMask();
}

bool DateTimeMask::isValid() const
{
    return seconds.any() && minutes.any() && hours.any() && weekdays.any() && days.any() &&
           months.any() && years.any();
}

bool DateTimeMask::contains(const DateTime& moment) const
{
    return testMaskBit(seconds, moment.second) && testMaskBit(minutes, moment.minute) &&
           testMaskBit(hours, moment.hour) && testMaskBit(weekdays, moment.weekday) &&
           testMaskBit(days, moment.day) && testMaskBit(months, moment.month) &&
           testMaskBit(years, moment.year);
}

bool DateTimeMask::isBeforeFirstMatch(const DateTime& moment) const
{
    if (!years.all() && !maskAllows(years, moment.year))
        return moment.year < lowestMaskBit(years);
    if (!months.all() && !maskAllows(months, moment.month))
        return moment.month < lowestMaskBit(months);
    if (days.all()) {
        if (!weekdays.all() && !maskAllows(weekdays, moment.weekday))
            return moment.weekday < lowestMaskBit(weekdays);
    } else if (!maskAllows(days, moment.day)) {
        return moment.day < lowestMaskBit(days);
    }
    if (!hours.all() && !maskAllows(hours, moment.hour))
        return moment.hour < lowestMaskBit(hours);
    if (!minutes.all() && !maskAllows(minutes, moment.minute))
        return moment.minute < lowestMaskBit(minutes);
    if (seconds.all())
        return true;
    return moment.second < lowestMaskBit(seconds);
}

QString DateTimeMask::toText() const
{
    const QStringList fields = {maskFieldText(years, maskFirstYear),
                                maskFieldText(months, 1),
                                maskFieldText(days, 1),
                                maskFieldText(weekdays, 0),
                                maskFieldText(hours, 0),
                                maskFieldText(minutes, 0),
                                maskFieldText(seconds, 0)};
    return QLatin1Char('(') + fields.join(QStringLiteral(" - ")) + QLatin1Char(')');
}

void DateTimeMask::write(OutStream& out) const
{
    writeMaskBytes(out, seconds);
    writeMaskBytes(out, minutes);
    writeMaskBytes(out, hours);
    writeMaskBytes(out, weekdays);
    writeMaskBytes(out, days);
    writeMaskBytes(out, months);
    writeMaskBytes(out, years);
}

void DateTimeMask::read(InStream& in)
{
    DateTimeMask mask;
    readMaskBytes(in, mask.seconds);
    readMaskBytes(in, mask.minutes);
    readMaskBytes(in, mask.hours);
    readMaskBytes(in, mask.weekdays);
    readMaskBytes(in, mask.days);
    readMaskBytes(in, mask.months);
    readMaskBytes(in, mask.years);
    Archive::StreamDetail::checkElement(in);
    *this = mask;
}

bool DateTimeMask::operator==(const DateTimeMask& other) const
{
    return seconds == other.seconds && minutes == other.minutes && hours == other.hours &&
           weekdays == other.weekdays && days == other.days && months == other.months &&
           years == other.years;
}
