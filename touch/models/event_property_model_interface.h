// The properties of the touch schedule page's event form as the theme edits them: the start
// (date, clock or sun time), the end (duration, date and time, sun time or automatic), the
// recurrence and its end, each with a text form where the form shows one. Setters change
// nothing while no event is being added or edited.
#pragma once

#include "scheduling/event/astro_time.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_pattern.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <chrono>
#include <cstdint>

namespace Touch {

class EventPropertyModelSignals;

class EventPropertyModelInterface
{
public:
    virtual ~EventPropertyModelInterface() = default;

    // Never null; lives as long as the model.
    virtual EventPropertyModelSignals* propertySignals() = 0;

    virtual QDate startDate() const = 0;
    virtual void setStartDate(const QDate& date) = 0;
    virtual QTime startTime() const = 0;
    virtual void setStartTime(const QTime& time) = 0;
    virtual Scheduling::TimeType startTimeType() const = 0;
    virtual void setStartTimeType(Scheduling::TimeType type) = 0;
    virtual QString startTimeTypeString() const = 0;
    virtual Scheduling::AstroType startAstroType() const = 0;
    virtual void setStartAstroType(Scheduling::AstroType type) = 0;
    virtual QString startAstroString() const = 0;
    virtual std::chrono::minutes startAstroOffset() const = 0;
    virtual void setStartAstroOffset(std::chrono::minutes offset) = 0;

    virtual Scheduling::EventEndType eventEndType() const = 0;
    virtual void setEventEndType(Scheduling::EventEndType type) = 0;
    virtual QString eventEndTypeString() const = 0;
    virtual QDate endDate() const = 0;
    virtual void setEndDate(const QDate& date) = 0;
    virtual QTime endTime() const = 0;
    virtual void setEndTime(const QTime& time) = 0;
    virtual Scheduling::AstroType endAstroType() const = 0;
    virtual void setEndAstroType(Scheduling::AstroType type) = 0;
    virtual QString endAstroString() const = 0;
    virtual std::chrono::minutes endAstroOffset() const = 0;
    virtual void setEndAstroOffset(std::chrono::minutes offset) = 0;
    virtual std::chrono::minutes endDuration() const = 0;
    virtual void setEndDuration(std::chrono::minutes duration) = 0;

    virtual Scheduling::RecurrenceType recurrenceType() const = 0;
    virtual void setRecurrenceType(Scheduling::RecurrenceType type) = 0;
    virtual QString recurrenceTypeString() const = 0;
    virtual unsigned recurrenceDailyFrequency() const = 0;
    virtual void setRecurrenceDailyFrequency(unsigned frequency) = 0;
    virtual unsigned recurrenceDayOfMonth() const = 0;
    virtual void setRecurrenceDayOfMonth(unsigned day) = 0;
    virtual std::uint8_t weeklyDays() const = 0;
    virtual void setWeeklyDays(std::uint8_t days) = 0;
    virtual QString weeklyDaysString() const = 0;
    virtual std::uint8_t monthlyWeeklyDays() const = 0;
    virtual void setMonthlyWeeklyDays(std::uint8_t days) = 0;
    virtual QString monthlyWeeklyDaysString() const = 0;
    virtual std::uint8_t monthlyWeeks() const = 0;
    virtual void setMonthlyWeeks(std::uint8_t weeks) = 0;
    virtual QString monthlyWeeksString() const = 0;

    virtual Scheduling::RecurrenceEndType recurrenceEndType() const = 0;
    virtual void setRecurrenceEndType(Scheduling::RecurrenceEndType type) = 0;
    virtual QString recurrenceEndTypeString() const = 0;
    virtual QDate recurrenceEndDate() const = 0;
    virtual void setRecurrenceEndDate(const QDate& date) = 0;
    virtual unsigned recurrenceEndCount() const = 0;
    virtual void setRecurrenceEndCount(unsigned count) = 0;
};

} // namespace Touch
