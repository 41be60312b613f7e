// The times of one weekly open period: from a start day and time of day to an end day and time
// of day (week days 0 Sunday to 6 Saturday). Editors hold the period being edited in this form;
// `OpenPeriod` adds the id of its scheduled event.
//
// A period whose end lies at or before its start on the same week day runs for a whole week
// round: Monday 09:00 to Monday 09:00 lasts seven days, Monday 17:00 to Monday 09:00 six days
// and sixteen hours.
#pragma once

#include <QTime>

#include <cstdint>
#include <utility>

class OpenPeriodTimes
{
public:
    OpenPeriodTimes() = default;
    OpenPeriodTimes(std::uint8_t startDay, const QTime& startTime, std::uint8_t endDay,
                    const QTime& endTime)
        : startDay(startDay), startTime(startTime), endDay(endDay), endTime(endTime)
    {
    }

    // The whole days (0 to 7) and the signed seconds from the start time to the end time of
    // day (negative when the end time of day is earlier) that make up the period.
    std::pair<std::uint8_t, int> span() const;
    // The length in seconds, at most one week.
    std::int64_t duration() const;
    // Moves the period to start on the day at the time, keeping its length; an invalid time
    // changes nothing.
    void moveTo(std::uint8_t day, const QTime& time);

    bool operator==(const OpenPeriodTimes& other) const
    {
        return startDay == other.startDay && startTime == other.startTime &&
               endDay == other.endDay && endTime == other.endTime;
    }
    bool operator!=(const OpenPeriodTimes& other) const { return !(*this == other); }

    std::uint8_t startDay = 0;
    QTime startTime;
    std::uint8_t endDay = 0;
    QTime endTime;
};
