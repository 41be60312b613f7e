// Which properties of a scheduled event an editor has changed (the touch event editor keeps one
// per edited event). Properties that exclude each other clear each other's flags: a start is a
// time or an astronomical event, an end a date and time, an astronomical event or a duration,
// a recurrence one pattern kind, a recurrence end a date or a count.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace Scheduling {

enum EventChange : std::uint32_t {
    StartDate = 0x4,
    StartTime = 0x8,
    StartAstro = 0x10,
    EndType = 0x20,
    EndDate = 0x40,
    EndTime = 0x80,
    EndAstro = 0x100,
    EndDuration = 0x200,
    RecurrenceType = 0x400,
    RecurrenceDailyFrequency = 0x800,
    RecurrenceWeeklyDays = 0x1000,
    RecurrenceMonthlyOnWeekDays = 0x2000,
    RecurrenceDayOfMonth = 0x4000,
    RecurrenceEndType = 0x8000,
    RecurrenceEndDate = 0x10000,
    RecurrenceEndCount = 0x20000,
};

class EventChanges
{
public:
    // Clears the flags that flag excludes, then sets it.
    void markChanged(std::uint32_t flag);
    void markAllChanged(std::initializer_list<std::uint32_t> flags);
    void clearExcluded(std::uint32_t flag);
    void clearFlag(std::uint32_t flag) { m_bits &= ~flag; }
    void clearEndTime() { clearFlag(EndTime | EndAstro | EndDuration); }
    void clearRecurrencePattern();
    void reset() { m_bits = 0; }
    // Every bit of flag set; a flag of 0 only for an empty set.
    bool testFlag(std::uint32_t flag) const;
    std::uint32_t value() const { return m_bits; }

    // The flags that marking flag clears first.
    static std::uint32_t excludedBy(std::uint32_t flag);

private:
    std::uint32_t m_bits = 0;
};

} // namespace Scheduling
