// LocalTime: the small time services of the protocol library: the current local and UTC calendar
// time as a DateTime, the daylight-saving decision of the system's time-zone data, the text with
// which a controller's clock would be set, the POSIX time-zone string for a UTC offset and two
// daylight-saving rules, and the remembered UTC offset. Triggers, the playback engine, the script
// API and the controller connection call them.
#pragma once

#include "zelkor_core/date_time.h"

#include <QString>

#include <cstdint>
#include <ctime>

// The current local time; a cleared value when the system cannot convert it.
void localDateNow(DateTime& now);

class LocalTime
{
public:
    // One change of daylight saving as a controller's time-zone settings give it.
    struct DaylightRule
    {
        std::uint8_t month = 0;    // 1 to 12; 0: no daylight saving
        std::uint8_t weekday = 0;  // 0 Sunday to 6
        std::uint8_t day = 0;      // 0: the last such weekday; else the first on or after it
        std::uint8_t timeType = 0; // 1 and 2 shift the time of the change (see posixTimeZone)
        std::uint16_t minutes = 0; // the time of the change after midnight
    };

    // The current UTC time; a cleared value when the system cannot convert it.
    static void nowUtc(DateTime& now);
    static bool isDst(std::time_t time);
    static bool isDstNow();
    // False for the same date and hour; otherwise whether daylight saving is in force at one
    // of the two local times and not at the other.
    static bool dstDiffers(const DateTime& a, const DateTime& b);
    // Prints "setLocal date MMDDhhmmYYYY.ss" and answers true; no clock is changed.
    static bool setLocalDate(const DateTime& date);
    // Prints the string and remembers the offset (minutes east of UTC).
    static void configureTimeZone(std::int32_t offsetMinutes, const QString& posixString);
    // The remembered offset, plus 60 while daylight saving is in force.
    static std::int32_t currentUtcOffset();

    // "UTC-1:00" for offset 60, followed by "DST" and the two rules as ",Mm.w.d/hh:mm:00" when
    // both rules have a month; the week of a rule with a day of month is that of the current
    // UTC year. Rules that name no real month (above 12), weekday (above 6) or day (above 31)
    // give no daylight part.
    static QString posixTimeZone(std::int32_t offsetMinutes, const DaylightRule& startRule,
                                 const DaylightRule& endRule);
    // The weekday (0 Sunday) of a Gregorian date by the calendar formula.
    static int gregorianWeekday(int year, int month, int day);
};
