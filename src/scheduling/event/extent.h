// One occurrence of a scheduled event: the day it starts, a clock time or a sun event to start
// at, and how it ends (a duration, a fixed date and time, a sun event, or automatically after
// half an hour). A plain value; series, events, views and the schedule builder all use it.
//
// Date-times resolved with a calculator are site wall-clock values with the UTC time spec. The
// duration helpers (getDurationEndDateTime and the getters on it) and getFixedEndDateTime build
// their values in local time.
#pragma once

#include "scheduling/event/astro_time.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

class InStream;
class OutStream;

namespace Scheduling {

class AstronomicalTimeSource;

class Extent
{
public:
    static constexpr int staticTypeCode() { return 516; }
    // Seconds an Auto end lasts after its start.
    static constexpr std::int64_t autoDurationSeconds = 1800;

    // A null extent: no start date, an invalid start time, an Auto end.
    Extent() = default;
    bool isNull() const;

    QDate getStartDate() const { return m_startDate; }
    void setStartDate(const QDate& date) { m_startDate = date; }
    TimeType getStartTimeType() const { return m_startTimeType; }
    // Invalid unless the start is a clock time.
    QTime getStartTime() const;
    void setStartTime(const QTime& time);
    // {NoEvent, 0} unless the start is astronomical.
    AstroTime getStartAstroTime() const;
    void setStartAstroTime(const AstroTime& time);

    EventEndType getEndType() const { return m_endType; }
    // Seconds of a Duration end, else 0.
    std::int64_t getDuration() const;
    void setDuration(std::int64_t seconds);
    // The end date of DateTime and astronomical ends, the date of getDurationEndDateTime for a
    // Duration end, null for Auto.
    QDate getEndDate() const;
    // A Duration or Auto end first becomes DateTime at 00:00; an astronomical end keeps its type.
    void setEndDate(const QDate& date);
    // The time of a DateTime end, the time of getDurationEndDateTime for a Duration end.
    QTime getEndTime() const;
    // A DateTime end at this time; the end date is left as it is.
    void setEndTime(const QTime& time);
    // DateTime ends only, in local time; else null.
    QDateTime getFixedEndDateTime() const;
    void setEndDateTime(const QDateTime& end);
    AstroTime getEndAstroTime() const;
    // An astronomical end; the end date stays.
    void setEndAstroTime(const AstroTime& time);
    // An Auto end; the stored end values stay for a later end type.
    void setAutoEnd() { m_endType = EventEndType::Auto; }
    // The end type alone; the stored end values stay.
    void setEndType(EventEndType type) { m_endType = type; }
    bool hasEndDate() const;

    // The start in local time plus the duration, for Duration ends (an astronomical start counts
    // from 12:00 of its start date). Any other end is reported as an error and gives null.
    QDateTime getDurationEndDateTime() const;
    // Auto: only the start date. Otherwise from the start date up to the end date.
    bool coversDate(const QDate& date) const;
    // Moves the start to the date; a DateTime or astronomical end date moves by the same days.
    void moveToDate(const QDate& date);

    bool operator==(const Extent& other) const;
    bool operator!=(const Extent& other) const { return !(*this == other); }

    // Resolution with the site's sun times; null when a sun event does not occur.
    QDateTime getStartDateTime(AstronomicalTimeSource& calculator) const;
    QDateTime getEndDateTimeFrom(const QDateTime& start, AstronomicalTimeSource& calculator) const;
    QDateTime getEndDateTime(AstronomicalTimeSource& calculator) const;
    // Seconds from the resolved start to the resolved end; 0 when either is null.
    std::int64_t getDurationSeconds(AstronomicalTimeSource& calculator) const;
    // A resolved start, and an Auto end or a resolved end strictly after it.
    bool isValid(AstronomicalTimeSource& calculator) const;

    // The stored record without its tags (code 516). Archives up to version 299 keep sun-event
    // offsets as 32-bit minutes.
    void write(OutStream& out) const;
    void read(InStream& in);
    // The untagged record of archives up to version 385.
    void readLegacy(InStream& in);

private:
    // The start and the end type, alike in both records.
    void readStart(InStream& in);

    QDate m_startDate;
    TimeType m_startTimeType = TimeType::Time;
    QTime m_startTime;
    AstroTime m_startAstroTime;
    EventEndType m_endType = EventEndType::Auto;
    std::int64_t m_duration = 0;
    QDate m_endDate;
    QTime m_endTime;
    AstroTime m_endAstroTime;
};

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::Extent)
