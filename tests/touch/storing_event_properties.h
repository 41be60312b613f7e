// An event property interface that stores what it is given, for the QML event property tests.
#pragma once

#include "touch/models/event_property_model_interface.h"
#include "touch/models/event_property_model_signals.h"

struct StoringEventProperties : Touch::EventPropertyModelInterface
{
    Touch::EventPropertyModelSignals* propertySignals() override { return &signalsObject; }
    QDate startDate() const override { return m_startDate; }
    void setStartDate(const QDate& date) override { m_startDate = date; }
    QTime startTime() const override { return m_startTime; }
    void setStartTime(const QTime& time) override { m_startTime = time; }
    Scheduling::TimeType startTimeType() const override { return m_startTimeType; }
    void setStartTimeType(Scheduling::TimeType type) override { m_startTimeType = type; }
    QString startTimeTypeString() const override { return QStringLiteral("startTimeTypeString"); }
    Scheduling::AstroType startAstroType() const override { return m_startAstroType; }
    void setStartAstroType(Scheduling::AstroType type) override { m_startAstroType = type; }
    QString startAstroString() const override { return QStringLiteral("startAstroString"); }
    std::chrono::minutes startAstroOffset() const override { return m_startAstroOffset; }
    void setStartAstroOffset(std::chrono::minutes offset) override { m_startAstroOffset = offset; }
    Scheduling::EventEndType eventEndType() const override { return m_eventEndType; }
    void setEventEndType(Scheduling::EventEndType type) override { m_eventEndType = type; }
    QString eventEndTypeString() const override { return QStringLiteral("eventEndTypeString"); }
    QDate endDate() const override { return m_endDate; }
    void setEndDate(const QDate& date) override { m_endDate = date; }
    QTime endTime() const override { return m_endTime; }
    void setEndTime(const QTime& time) override { m_endTime = time; }
    Scheduling::AstroType endAstroType() const override { return m_endAstroType; }
    void setEndAstroType(Scheduling::AstroType type) override { m_endAstroType = type; }
    QString endAstroString() const override { return QStringLiteral("endAstroString"); }
    std::chrono::minutes endAstroOffset() const override { return m_endAstroOffset; }
    void setEndAstroOffset(std::chrono::minutes offset) override { m_endAstroOffset = offset; }
    std::chrono::minutes endDuration() const override { return m_endDuration; }
    void setEndDuration(std::chrono::minutes duration) override { m_endDuration = duration; }
    Scheduling::RecurrenceType recurrenceType() const override { return m_recurrenceType; }
    void setRecurrenceType(Scheduling::RecurrenceType type) override { m_recurrenceType = type; }
    QString recurrenceTypeString() const override { return QStringLiteral("recurrenceTypeString"); }
    unsigned recurrenceDailyFrequency() const override { return m_recurrenceDailyFrequency; }
    void setRecurrenceDailyFrequency(unsigned frequency) override
    {
        m_recurrenceDailyFrequency = frequency;
    }
    unsigned recurrenceDayOfMonth() const override { return m_recurrenceDayOfMonth; }
    void setRecurrenceDayOfMonth(unsigned day) override { m_recurrenceDayOfMonth = day; }
    std::uint8_t weeklyDays() const override { return m_weeklyDays; }
    void setWeeklyDays(std::uint8_t days) override { m_weeklyDays = days; }
    QString weeklyDaysString() const override { return QStringLiteral("weeklyDaysString"); }
    std::uint8_t monthlyWeeklyDays() const override { return m_monthlyWeeklyDays; }
    void setMonthlyWeeklyDays(std::uint8_t days) override { m_monthlyWeeklyDays = days; }
    QString monthlyWeeklyDaysString() const override
    {
        return QStringLiteral("monthlyWeeklyDaysString");
    }
    std::uint8_t monthlyWeeks() const override { return m_monthlyWeeks; }
    void setMonthlyWeeks(std::uint8_t weeks) override { m_monthlyWeeks = weeks; }
    QString monthlyWeeksString() const override { return QStringLiteral("monthlyWeeksString"); }
    Scheduling::RecurrenceEndType recurrenceEndType() const override { return m_recurrenceEndType; }
    void setRecurrenceEndType(Scheduling::RecurrenceEndType type) override
    {
        m_recurrenceEndType = type;
    }
    QString recurrenceEndTypeString() const override
    {
        return QStringLiteral("recurrenceEndTypeString");
    }
    QDate recurrenceEndDate() const override { return m_recurrenceEndDate; }
    void setRecurrenceEndDate(const QDate& date) override { m_recurrenceEndDate = date; }
    unsigned recurrenceEndCount() const override { return m_recurrenceEndCount; }
    void setRecurrenceEndCount(unsigned count) override { m_recurrenceEndCount = count; }

    Touch::EventPropertyModelSignals signalsObject;
    QDate m_startDate{};
    QTime m_startTime{};
    Scheduling::TimeType m_startTimeType{};
    Scheduling::AstroType m_startAstroType{};
    std::chrono::minutes m_startAstroOffset{};
    Scheduling::EventEndType m_eventEndType{};
    QDate m_endDate{};
    QTime m_endTime{};
    Scheduling::AstroType m_endAstroType{};
    std::chrono::minutes m_endAstroOffset{};
    std::chrono::minutes m_endDuration{};
    Scheduling::RecurrenceType m_recurrenceType{};
    unsigned m_recurrenceDailyFrequency{};
    unsigned m_recurrenceDayOfMonth{};
    std::uint8_t m_weeklyDays{};
    std::uint8_t m_monthlyWeeklyDays{};
    std::uint8_t m_monthlyWeeks{};
    Scheduling::RecurrenceEndType m_recurrenceEndType{};
    QDate m_recurrenceEndDate{};
    unsigned m_recurrenceEndCount{};
};
