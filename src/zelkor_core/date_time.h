// A compact local calendar time in seven bytes, used wherever a date and time must stay small:
// controller data, scheduling, scripting, the sun calculator and the object streams.
//
// Day and month count from zero (1 March 2021 is day 0, month 2, year 21). Unset fields hold 255,
// an unset weekday 7. Conversions go through the process's local time zone; the value holds none.
#pragma once

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

class DateTime
{
public:
    static constexpr std::uint8_t Unset = 255;
    static constexpr std::uint8_t NoWeekday = 7;

    // A cleared value.
    DateTime() = default;
    DateTime(std::uint8_t second, std::uint8_t minute, std::uint8_t hour, std::uint8_t weekday,
             std::uint8_t day, std::uint8_t month, std::uint8_t year);

    void clear();
    bool isValid() const;
    bool hasDate() const;
    bool hasTime() const;

    // The local time of an instant; a cleared value for an instant outside
    // [minTimeT, maxTimeT], or whose local year falls outside 2000-2253.
    static DateTime fromTimePoint(std::chrono::system_clock::time_point instant);
    // As fromTimePoint; values whose local fields do not fit are cleared, never wrapped.
    static DateTime fromTimeT(std::time_t seconds);
    // The fields of a broken-down time; a cleared value when any of them is out of range.
    static DateTime fromTm(const std::tm& fields);
    // As fromTimeT of the whole seconds (rounded down) of a count of milliseconds since 1970.
    static DateTime fromMilliseconds(std::int64_t milliseconds);

    static std::chrono::system_clock::time_point minTimePoint();
    static std::chrono::system_clock::time_point maxTimePoint();
    // 2000-01-01 00:00:00 UTC and 2253-12-31 23:59:59 UTC.
    static constexpr std::time_t minTimeT() { return 946684800; }
    static constexpr std::time_t maxTimeT() { return 8962185599; }

    // mktime of the local fields (the weekday is ignored); -1 when date or time is unset.
    std::time_t toTimeT() const;
    // The instant of local calendar fields (seconds to year; weekday, day of year and the
    // daylight saving flag are ignored), the same whatever was converted before: a wall time
    // that a clock change skips takes the offset from before the change, a repeated one its
    // first pass.
    static std::time_t localFieldsToTimeT(const std::tm& fields);
    // toTimeT in milliseconds (whole seconds); -1 when date or time is unset.
    std::int64_t toMilliseconds() const;
    QDateTime toQDateTime() const;

    // Moves the value by the given minutes through local time; answers the new weekday. A result
    // that cannot be represented clears the value (and answers 7).
    std::uint8_t addMinutes(int minutes);
    // toTimeT(b) - toTimeT(a), limited to the signed 32-bit range.
    static std::int32_t secondsBetween(const DateTime& a, const DateTime& b);

    bool sameDate(const DateTime& other) const;
    bool operator==(const DateTime& other) const;
    bool operator!=(const DateTime& other) const { return !(*this == other); }
    bool operator<(const DateTime& other) const;
    bool operator<=(const DateTime& other) const { return !(other < *this); }
    bool operator>(const DateTime& other) const { return other < *this; }
    bool operator>=(const DateTime& other) const { return !(*this < other); }

    // "hh:mm:ss" or "hh:mm"; empty when any of second, minute or hour is unset.
    std::string timeString(bool withSeconds) const;
    // strftime "%d %b %Y"; empty when day, month or year is unset.
    std::string dateString() const;

    std::uint8_t second = Unset;
    std::uint8_t minute = Unset;
    std::uint8_t hour = Unset;
    std::uint8_t weekday = NoWeekday;
    std::uint8_t day = Unset;   // day of the month minus one
    std::uint8_t month = Unset; // month minus one
    std::uint8_t year = Unset;  // year minus 2000

private:
    std::tm toTm() const;
};

static_assert(sizeof(DateTime) == 7, "DateTime is stored as seven bytes");
