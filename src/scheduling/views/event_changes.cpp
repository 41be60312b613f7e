#include "scheduling/views/event_changes.h"

namespace Scheduling {

namespace {

constexpr std::uint32_t recurrencePattern = RecurrenceDailyFrequency | RecurrenceWeeklyDays |
                                            RecurrenceMonthlyOnWeekDays | RecurrenceDayOfMonth;

} // namespace

std::uint32_t EventChanges::excludedBy(std::uint32_t flag)
{
    switch (flag) {
    case StartTime:
        return StartAstro;
    case StartAstro:
        return StartTime;
    case EndDate:
        return EndDuration;
    case EndTime:
    case EndAstro:
        return EndTime | EndAstro | EndDuration;
    case EndDuration:
        return EndDate | EndTime | EndAstro | EndDuration;
    case RecurrenceDailyFrequency:
    case RecurrenceWeeklyDays:
    case RecurrenceMonthlyOnWeekDays:
    case RecurrenceDayOfMonth:
        return recurrencePattern;
    case RecurrenceEndDate:
        return RecurrenceEndCount;
    case RecurrenceEndCount:
        return RecurrenceEndDate;
    default:
        return 0;
    }
}

void EventChanges::markChanged(std::uint32_t flag)
{
    clearExcluded(flag);
    m_bits |= flag;
}

void EventChanges::markAllChanged(std::initializer_list<std::uint32_t> flags)
{
    for (std::uint32_t flag : flags)
        markChanged(flag);
}

void EventChanges::clearExcluded(std::uint32_t flag)
{
    clearFlag(excludedBy(flag));
}

void EventChanges::clearRecurrencePattern()
{
    clearFlag(recurrencePattern);
}

bool EventChanges::testFlag(std::uint32_t flag) const
{
    if (flag == 0)
        return m_bits == 0;
    return (m_bits & flag) == flag;
}

} // namespace Scheduling
