// When one kind of DALI emergency test runs: a time of day and a recurrence (every N days,
// weekly, monthly or yearly). The default is monthly, every month, on the first day, at 00:00.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class DaliTestSchedule
{
public:
    static constexpr int staticTypeCode() { return 188; }

    enum Kind : std::uint8_t { EveryNDays = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

    // The recurrences; each keeps hour and minute. Masks keep their used bits only.
    void setEveryNDays(std::uint16_t days);
    void setWeekly(std::uint8_t weeks, std::uint8_t weekdayMask);
    void setMonthlyOnWeekday(std::uint8_t ordinal, std::uint8_t weekday);
    void setMonthlyOnDays(std::uint32_t dayMask);
    void setYearlyOnDay(std::uint16_t monthMask, std::uint8_t day);
    void setYearlyOnWeekday(std::uint16_t monthMask, std::uint8_t ordinal, std::uint8_t weekday);

    // Hour, minute, kind, then the fields of the kind (and mode); nothing more for other kinds
    // and modes.
    void write(OutStream& out) const;
    void read(InStream& in);

    // Hour, minute, kind and the fields the kind and mode use; a kind above 3 or a monthly or
    // yearly mode other than 0 or 1 never equals another schedule.
    bool operator==(const DaliTestSchedule& other) const;
    bool operator!=(const DaliTestSchedule& other) const { return !(*this == other); }

    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t kind = Monthly;
    // Every N days.
    std::uint16_t days = 1;
    // Weeks, months or years between tests.
    std::uint8_t interval = 1;
    // Bit 0 Monday to bit 6 Sunday.
    std::uint8_t weekdayMask = 0;
    std::uint8_t mode = 0;
    // Bit d-1 for day d.
    std::uint32_t dayMask = 0;
    std::uint8_t ordinal = 1;
    std::uint8_t weekday = 0;
    // Bit m-1 for month m.
    std::uint16_t monthMask = 0;
    std::uint8_t dayOfMonth = 1;
};
