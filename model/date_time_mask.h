// A set of moments given field by field: for each calendar field (second, minute, hour, weekday,
// day of month, month, year) the values that are allowed; a moment belongs to the mask when
// every field of it is allowed. Realtime triggers and conditions name their moments with one,
// and the trigger manager builds them for astronomical and lunar times. Stored inside block 161
// as seven fixed-length byte arrays (39 bytes), bit i of a set being bit i % 8 of byte i / 8.
//
// The setters throw std::out_of_range ("bitset set argument out of range", or "bitset reset
// argument out of range" when clearing) for a value outside the field, after any clearing they
// were asked to do.
#pragma once

#include <QString>

#include <bitset>

class DateTime;
class InStream;
class OutStream;

class DateTimeMask
{
public:
    static constexpr int staticTypeCode() { return 161; }

    // Value -1 sets or clears the whole field; otherwise exclusive clears the field first.
    void setSecond(int value, bool on, bool exclusive);
    void setMinute(int value, bool on, bool exclusive);
    void setHour(int value, bool on, bool exclusive);
    // Weekdays numbered as in `DateTime`; 7 stands for all.
    void setWeekday(int value, bool on, bool exclusive);
    // Calendar values (1-31, 1-12); 0 or -1 stands for all.
    void setDay(int value, bool on, bool exclusive);
    void setMonth(int value, bool on, bool exclusive);
    // 2000-2099; -1 or 1999 stands for all.
    void setYear(int value, bool on, bool exclusive);
    // Each part on its own: the value for all sets the whole field, any other value is the only
    // one allowed.
    void setDate(int year, int month, int day);
    void setTime(int hour, int minute, int second);
    // The record's year (below 100) is the only year; its month and day bytes are taken as
    // calendar values (0 for all).
    void setDate(const DateTime& date);
    // The record's hour, minute and second are the only ones allowed.
    void setTime(const DateTime& time);
    void setWeekdays1To5();
    bool isWeekdays1To5() const;
    void clear();

    // Every field allows at least one value.
    bool isValid() const;
    // Every field of the moment is allowed (day and month as the record counts them, from 0);
    // a value out of range throws "bitset test argument out of range".
    bool contains(const DateTime& moment) const;
    // Whether the moment lies before the first allowed value of the largest field that does not
    // allow it.
    bool isBeforeFirstMatch(const DateTime& moment) const;
    // "(years - months - days - weekdays - hours - minutes - seconds)", each as "?" (none), "*"
    // (all) or its values with runs as "first-last".
    QString toText() const;

    // The seven byte arrays without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DateTimeMask& other) const;
    bool operator!=(const DateTimeMask& other) const { return !(*this == other); }

    std::bitset<60> seconds;
    std::bitset<60> minutes;
    std::bitset<24> hours;
    std::bitset<7> weekdays;
    std::bitset<31> days;
    std::bitset<12> months;
    std::bitset<100> years;
};
