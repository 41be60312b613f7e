#include "zelkor_core/date_time.h"

#include <QDate>
#include <QTime>

#include <array>
#include <cstdio>
#include <limits>
#include <tuple>

namespace {

constexpr int lastYearOffset = 253;

auto orderKey(const DateTime& value)
{
    return std::make_tuple(value.year, value.month, value.day, value.hour, value.minute,
                           value.second);
}

bool fitsFields(const std::tm& fields)
{
    const int yearOffset = fields.tm_year - 100;
    return fields.tm_sec >= 0 && fields.tm_sec <= 59 && fields.tm_min >= 0 && fields.tm_min <= 59 &&
           fields.tm_hour >= 0 && fields.tm_hour <= 23 && fields.tm_wday >= 0 &&
           fields.tm_wday <= 6 && fields.tm_mday >= 1 && fields.tm_mday <= 31 &&
           fields.tm_mon >= 0 && fields.tm_mon <= 11 && yearOffset >= 0 &&
           yearOffset <= lastYearOffset;
}

} // namespace

DateTime::DateTime(std::uint8_t second, std::uint8_t minute, std::uint8_t hour,
                   std::uint8_t weekday, std::uint8_t day, std::uint8_t month, std::uint8_t year)
    : second(second), minute(minute), hour(hour), weekday(weekday), day(day), month(month),
      year(year)
{
}

void DateTime::clear()
{
    *this = DateTime();
}

bool DateTime::isValid() const
{
    return hasDate() && hasTime() && weekday != NoWeekday;
}

bool DateTime::hasDate() const
{
    return day != Unset && month != Unset && year != Unset;
}

bool DateTime::hasTime() const
{
    return second != Unset && minute != Unset && hour != Unset;
}

DateTime DateTime::fromTimePoint(std::chrono::system_clock::time_point instant)
{
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(instant.time_since_epoch()).count();
    if (seconds < minTimeT() || seconds > maxTimeT())
        return DateTime();
    return fromTimeT(static_cast<std::time_t>(seconds));
}

DateTime DateTime::fromTimeT(std::time_t seconds)
{
    std::tm fields{};
    if (localtime_r(&seconds, &fields) == nullptr)
        return DateTime();
    return fromTm(fields);
}

DateTime DateTime::fromTm(const std::tm& fields)
{
    if (!fitsFields(fields))
        return DateTime();
    return DateTime(
        static_cast<std::uint8_t>(fields.tm_sec), static_cast<std::uint8_t>(fields.tm_min),
        static_cast<std::uint8_t>(fields.tm_hour), static_cast<std::uint8_t>(fields.tm_wday),
        static_cast<std::uint8_t>(fields.tm_mday - 1), static_cast<std::uint8_t>(fields.tm_mon),
        static_cast<std::uint8_t>(fields.tm_year - 100));
}

DateTime DateTime::fromMilliseconds(std::int64_t milliseconds)
{
    const std::int64_t seconds =
        milliseconds >= 0 ? milliseconds / 1000 : -((999 - milliseconds) / 1000);
    if (seconds < minTimeT() || seconds > maxTimeT())
        return DateTime();
    return fromTimeT(static_cast<std::time_t>(seconds));
}

std::chrono::system_clock::time_point DateTime::minTimePoint()
{
    static const auto point = std::chrono::system_clock::from_time_t(minTimeT());
    return point;
}

std::chrono::system_clock::time_point DateTime::maxTimePoint()
{
    static const auto point = std::chrono::system_clock::from_time_t(maxTimeT());
    return point;
}

std::tm DateTime::toTm() const
{
    std::tm fields{};
    fields.tm_sec = second;
    fields.tm_min = minute;
    fields.tm_hour = hour;
    fields.tm_mday = day + 1;
    fields.tm_mon = month;
    fields.tm_year = year + 100;
    fields.tm_isdst = -1; // the system decides whether daylight saving is in force
    return fields;
}

std::time_t DateTime::toTimeT() const
{
    if (!hasDate() || !hasTime())
        return -1;
    return localFieldsToTimeT(toTm());
}

std::time_t DateTime::localFieldsToTimeT(const std::tm& fields)
{
    // mktime guesses the offset of a wall time that a clock change skips or repeats from the
    // previous call, so such times are resolved here: the offset in force a day before is
    // taken whenever it fits the wall time or the time does not exist at all (a skipped hour
    // keeps the offset from before the change, a repeated hour gives its first pass), the offset
    // of a day after otherwise.
    std::tm utcFields = fields;
    const std::time_t wall = timegm(&utcFields);
    const auto offsetAt = [](std::time_t instant) {
        std::tm local{};
        localtime_r(&instant, &local);
        return static_cast<std::time_t>(local.tm_gmtoff);
    };
    const std::time_t before = offsetAt(wall - 86400);
    const std::time_t after = offsetAt(wall + 86400);
    const std::time_t early = wall - before;
    if (before == after || offsetAt(early) == before)
        return early;
    const std::time_t late = wall - after;
    return offsetAt(late) == after ? late : early;
}

std::int64_t DateTime::toMilliseconds() const
{
    const std::time_t seconds = toTimeT();
    return seconds == -1 ? -1 : static_cast<std::int64_t>(seconds) * 1000;
}

QDateTime DateTime::toQDateTime() const
{
    if (!isValid())
        return QDateTime();
    return QDateTime(QDate(2000 + year, month + 1, day + 1), QTime(hour, minute, second),
                     Qt::LocalTime);
}

std::uint8_t DateTime::addMinutes(int minutes)
{
    const std::time_t start = toTimeT();
    if (start == -1) {
        clear();
        return weekday;
    }
    *this = fromTimeT(start + static_cast<std::time_t>(minutes) * 60);
    return weekday;
}

std::int32_t DateTime::secondsBetween(const DateTime& a, const DateTime& b)
{
    const long long difference =
        static_cast<long long>(b.toTimeT()) - static_cast<long long>(a.toTimeT());
    constexpr long long low = std::numeric_limits<std::int32_t>::min();
    constexpr long long high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(difference < low    ? low
                                     : difference > high ? high
                                                         : difference);
}

bool DateTime::sameDate(const DateTime& other) const
{
    return year == other.year && month == other.month && day == other.day;
}

bool DateTime::operator==(const DateTime& other) const
{
    return orderKey(*this) == orderKey(other);
}

bool DateTime::operator<(const DateTime& other) const
{
    return orderKey(*this) < orderKey(other);
}

std::string DateTime::timeString(bool withSeconds) const
{
    if (!hasTime())
        return std::string();
    std::array<char, 16> text{};
    if (withSeconds)
        std::snprintf(text.data(), text.size(), "%.2d:%.2d:%.2d", hour, minute, second);
    else
        std::snprintf(text.data(), text.size(), "%.2d:%.2d", hour, minute);
    return std::string(text.data());
}

std::string DateTime::dateString() const
{
    if (!hasDate())
        return std::string();
    const std::tm fields = toTm();
    std::array<char, 64> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%d %b %Y", &fields);
    return std::string(text.data(), length);
}
