// One transition of daylight saving: the month (0 for no daylight saving), the weekday (1 Monday
// to 7 Sunday; 0 reads as Sunday) on or after a day of the month (0: the last such weekday of the
// month), the basis of its time (0 local wall-clock, 1 local standard, 2 universal) and the time
// in minutes after midnight. Stored as four u8 and a u16.
#pragma once

#include <QDate>
#include <QMetaType>

#include <cstdint>

class InStream;
class OutStream;

class DaylightSavingRule
{
public:
    enum TimeBasis : std::uint8_t { WallClock = 0, Standard = 1, Universal = 2 };

    static constexpr int staticTypeCode() { return 119; }

    DaylightSavingRule() = default;
    DaylightSavingRule(std::uint8_t month, std::uint8_t weekday, std::uint8_t day,
                       std::uint8_t timeBasis, std::uint16_t minutes)
        : month(month), weekday(weekday), day(day), timeBasis(timeBasis), minutes(minutes)
    {
    }

    // The date of the transition in a year; invalid when the rule names no real date.
    QDate dateInYear(int year) const;

    // The fields without block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DaylightSavingRule& other) const
    {
        return month == other.month && weekday == other.weekday && day == other.day &&
               timeBasis == other.timeBasis && minutes == other.minutes;
    }
    bool operator!=(const DaylightSavingRule& other) const { return !(*this == other); }

    std::uint8_t month = 0;
    std::uint8_t weekday = 0;
    std::uint8_t day = 0;
    std::uint8_t timeBasis = WallClock;
    std::uint16_t minutes = 0;
};

Q_DECLARE_METATYPE(DaylightSavingRule)
