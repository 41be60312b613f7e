// A stand-in for the site's sun-event calculator in scheduling tests: one fixed site whose six
// events fall at the same wall-clock times every day, unless a test moves or removes an event on
// a given date. Answers site wall-clock values with the UTC time spec, as a calculator with a
// time-zone rule does, and records the date-times it was asked with.
#pragma once

#include "scheduling/astronomical_time_source.h"
#include "scheduling/event/astro_time.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class FixedSunTimes : public Scheduling::AstronomicalTimeSource
{
public:
    using AstroType = Scheduling::AstroType;

    // The times of every day unless overridden: nautical dawn 04:30, civil dawn 05:20,
    // sunrise 06:00, sunset 18:30, civil dusk 19:10, nautical dusk 20:00.
    FixedSunTimes()
        : m_daily{QTime(4, 30),  QTime(5, 20),  QTime(6, 0),
                  QTime(18, 30), QTime(19, 10), QTime(20, 0)}
    {
    }

    void setDailyTime(AstroType type, const QTime& time) { m_daily[index(type)] = time; }
    // The event on that date at that time; an invalid time means the event does not occur.
    void setTime(const QDate& date, AstroType type, const QTime& time)
    {
        m_overrides[{date, index(type)}] = time;
    }
    void removeEvent(const QDate& date, AstroType type) { setTime(date, type, QTime()); }

    // Qt::LocalTime answers as a calculator without a zone rule does (same wall-clock fields).
    void setAnswerSpec(Qt::TimeSpec spec) { m_spec = spec; }

    const std::vector<QDateTime>& queries() const { return m_queries; }

    QDateTime nauticalDawn(const QDateTime& day) override
    {
        return answer(day, AstroType::NauticalDawn);
    }
    QDateTime civilDawn(const QDateTime& day) override { return answer(day, AstroType::CivilDawn); }
    QDateTime sunrise(const QDateTime& day) override { return answer(day, AstroType::Sunrise); }
    QDateTime sunset(const QDateTime& day) override { return answer(day, AstroType::Sunset); }
    QDateTime civilDusk(const QDateTime& day) override { return answer(day, AstroType::CivilDusk); }
    QDateTime nauticalDusk(const QDateTime& day) override
    {
        return answer(day, AstroType::NauticalDusk);
    }

private:
    static int index(AstroType type) { return static_cast<int>(type); }

    QDateTime answer(const QDateTime& day, AstroType type)
    {
        m_queries.push_back(day);
        const QDate date = day.date();
        if (!date.isValid())
            return {};
        QTime time = m_daily[index(type)];
        const auto found = m_overrides.find({date, index(type)});
        if (found != m_overrides.end())
            time = found->second;
        return time.isValid() ? QDateTime(date, time, m_spec) : QDateTime();
    }

    std::array<QTime, 6> m_daily;
    std::map<std::pair<QDate, int>, QTime> m_overrides;
    std::vector<QDateTime> m_queries;
    Qt::TimeSpec m_spec = Qt::UTC;
};
