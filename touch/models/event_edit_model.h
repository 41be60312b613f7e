// The event that the touch schedule page adds or edits: working copies of the extent and the
// recurrence, changed at once by each property of the form, the values of the choices not
// active (so that switching back restores what the user had), and the mask of changed fields.
// The schedule view coordinator starts and clears it and takes the record it sends.
#pragma once

#include "touch/models/event_property_model_interface.h"
#include "touch/models/event_property_model_signals.h"

#include "touch/base/schedule_records.h"

#include "scheduling/event/event_series.h"
#include "scheduling/event/extent.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_pattern.h"

#include <QObject>

#include <functional>
#include <memory>

namespace Touch {

class EventDetails;

class EventEditModel : public QObject, public EventPropertyModelInterface
{
    Q_OBJECT

public:
    // Bits of the change mask.
    enum ChangeBit : std::uint32_t {
        StartDateBit = 0x4,
        StartTimeBit = 0x8,
        StartAstroBit = 0x10,
        EndTypeBit = 0x20,
        EndDateBit = 0x40,
        EndTimeBit = 0x80,
        EndAstroBit = 0x100,
        DurationBit = 0x200,
        RecurrenceTypeBit = 0x400,
        DailyFrequencyBit = 0x800,
        WeeklyDaysBit = 0x1000,
        MonthlyWeekDaysBit = 0x2000,
        DayOfMonthBit = 0x4000,
        RecurrenceEndTypeBit = 0x8000,
        RecurrenceEndDateBit = 0x10000,
        RecurrenceCountBit = 0x20000,
    };

    // today gives the start date of a new event; QDate::currentDate when empty.
    explicit EventEditModel(QObject* parent = nullptr, std::function<QDate()> today = {});
    ~EventEditModel() override;

    EventPropertyModelSignals* propertySignals() override { return &m_signals; }

    void startNew();
    void startEdit(std::shared_ptr<EventDetails> details);
    void clear();
    bool isNew() const { return m_state == New; }
    bool isEditingSeries() const;
    bool isEditingInstance() const;
    std::uint32_t changeMask() const { return m_changeMask; }

    // Each filled only in its own state (new, series edit, occurrence edit); else defaults.
    NewEventRecord newEventRecord() const;
    SeriesChangeRecord seriesChangeRecord() const;
    InstanceChangeRecord instanceChangeRecord() const;

    QDate startDate() const override;
    void setStartDate(const QDate& date) override;
    QTime startTime() const override;
    void setStartTime(const QTime& time) override;
    Scheduling::TimeType startTimeType() const override;
    void setStartTimeType(Scheduling::TimeType type) override;
    QString startTimeTypeString() const override;
    Scheduling::AstroType startAstroType() const override;
    void setStartAstroType(Scheduling::AstroType type) override;
    QString startAstroString() const override;
    std::chrono::minutes startAstroOffset() const override;
    void setStartAstroOffset(std::chrono::minutes offset) override;

    Scheduling::EventEndType eventEndType() const override;
    void setEventEndType(Scheduling::EventEndType type) override;
    QString eventEndTypeString() const override;
    QDate endDate() const override;
    void setEndDate(const QDate& date) override;
    QTime endTime() const override;
    void setEndTime(const QTime& time) override;
    Scheduling::AstroType endAstroType() const override;
    void setEndAstroType(Scheduling::AstroType type) override;
    QString endAstroString() const override;
    std::chrono::minutes endAstroOffset() const override;
    void setEndAstroOffset(std::chrono::minutes offset) override;
    std::chrono::minutes endDuration() const override;
    void setEndDuration(std::chrono::minutes duration) override;

    Scheduling::RecurrenceType recurrenceType() const override;
    void setRecurrenceType(Scheduling::RecurrenceType type) override;
    QString recurrenceTypeString() const override;
    unsigned recurrenceDailyFrequency() const override;
    void setRecurrenceDailyFrequency(unsigned frequency) override;
    unsigned recurrenceDayOfMonth() const override;
    void setRecurrenceDayOfMonth(unsigned day) override;
    std::uint8_t weeklyDays() const override;
    void setWeeklyDays(std::uint8_t days) override;
    QString weeklyDaysString() const override;
    std::uint8_t monthlyWeeklyDays() const override;
    void setMonthlyWeeklyDays(std::uint8_t days) override;
    QString monthlyWeeklyDaysString() const override;
    std::uint8_t monthlyWeeks() const override;
    void setMonthlyWeeks(std::uint8_t weeks) override;
    QString monthlyWeeksString() const override;

    Scheduling::RecurrenceEndType recurrenceEndType() const override;
    void setRecurrenceEndType(Scheduling::RecurrenceEndType type) override;
    QString recurrenceEndTypeString() const override;
    QDate recurrenceEndDate() const override;
    void setRecurrenceEndDate(const QDate& date) override;
    unsigned recurrenceEndCount() const override;
    void setRecurrenceEndCount(unsigned count) override;

private:
    enum State { Idle = 0, New = 1, Editing = 2 };

    bool isActive() const { return m_state != Idle; }
    // Sets the bit and clears the bits of the choices it replaces.
    void markChanged(std::uint32_t bit);
    void setMonthlyFromRemembered();
    void emitStartAstro();
    void emitEndAstro();
    Scheduling::EventSeries editedSeries() const;

    EventPropertyModelSignals m_signals;
    int m_state = Idle;
    Scheduling::Extent m_extent;
    Scheduling::RecurrencePattern m_pattern;
    Scheduling::RecurrenceEnd m_end;
    Scheduling::EventSeries::ExceptionSet m_exceptions;
    std::shared_ptr<EventDetails> m_details;
    std::uint32_t m_changeMask = 0;

    QTime m_startTime;
    Scheduling::AstroTime m_startAstro{Scheduling::AstroType::NoEvent, 0};
    QDate m_endDate;
    QTime m_endTime;
    Scheduling::AstroTime m_endAstro{Scheduling::AstroType::NoEvent, 0};
    unsigned m_durationMinutes = 0;
    unsigned m_dailyFrequency = 0;
    std::uint8_t m_weeklyDays = 0;
    unsigned m_recurrenceCount = 0;
    QDate m_recurrenceEndDate;
    std::uint8_t m_monthlyDays = 0;
    std::uint8_t m_monthlyWeeks = 0;

    std::function<QDate()> m_today;
};

} // namespace Touch
