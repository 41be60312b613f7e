// When the RDM test of a replication runs: a time of day and the recurrence pattern of the days.
// Stored as the time followed by the tagged pattern (code 652); the holder writes the record's
// own tags (code 653) and keeps it as an optional value.
#pragma once

#include "scheduling/event/recurrence_pattern.h"

#include <QTime>

class InStream;
class OutStream;

class TestSchedule
{
public:
    static constexpr int staticTypeCode() { return 653; }

    TestSchedule() = default;
    TestSchedule(const QTime& time, const Scheduling::RecurrencePattern& pattern);

    const QTime& time() const { return m_time; }
    // An invalid time is kept as midnight.
    void setTime(const QTime& time);
    const Scheduling::RecurrencePattern& pattern() const { return m_pattern; }
    void setPattern(const Scheduling::RecurrencePattern& pattern) { m_pattern = pattern; }

    bool operator==(const TestSchedule& other) const
    {
        return m_time == other.m_time && m_pattern == other.m_pattern;
    }
    bool operator!=(const TestSchedule& other) const { return !(*this == other); }

    // The record without its tags. Archives up to version 684 had no plain Yearly test: their
    // Yearly pattern reads as YearlyOnDateOfMonths.
    void write(OutStream& out) const;
    void read(InStream& in);

private:
    QTime m_time = QTime(0, 0);
    Scheduling::RecurrencePattern m_pattern;
};
