// The change signals of the touch schedule page's event form, one per editable property. The
// event edit model owns one; the theme's wrapper forwards them.
#pragma once

#include "scheduling/event/astro_time.h"
#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_pattern.h"

#include <QDate>
#include <QMetaType>
#include <QObject>
#include <QTime>

#include <chrono>
#include <cstdint>

namespace Touch {

class EventPropertyModelSignals : public QObject
{
    Q_OBJECT

public:
    explicit EventPropertyModelSignals(QObject* parent = nullptr);

signals:
    void startDateChanged(QDate date);
    void startTimeTypeChanged(Scheduling::TimeType type);
    void startTimeChanged(QTime time);
    void startAstroTypeChanged(Scheduling::AstroType type);
    void startAstroOffsetChanged(std::chrono::minutes offset);
    void eventEndTypeChanged(Scheduling::EventEndType type);
    void endDateChanged(QDate date);
    void endTimeChanged(QTime time);
    void endAstroTypeChanged(Scheduling::AstroType type);
    void endAstroOffsetChanged(std::chrono::minutes offset);
    void endDurationChanged(std::chrono::minutes duration);
    void recurrenceTypeChanged(Scheduling::RecurrenceType type);
    void recurrenceDailyFrequencyChanged(unsigned frequency);
    void recurrenceDayOfMonthChanged(unsigned day);
    void recurrenceWeeklyDaysChanged(std::uint8_t days);
    void recurrenceMonthlyOnWeekDaysChanged(std::uint8_t days);
    void recurrenceMonthlyOnWeeksChanged(std::uint8_t weeks);
    void recurrenceEndTypeChanged(Scheduling::RecurrenceEndType type);
    void recurrenceEndDateChanged(QDate date);
    void recurrenceEndCountChanged(unsigned count);
};

} // namespace Touch

Q_DECLARE_METATYPE(Scheduling::TimeType)
Q_DECLARE_METATYPE(Scheduling::AstroType)
Q_DECLARE_METATYPE(Scheduling::EventEndType)
Q_DECLARE_METATYPE(Scheduling::RecurrenceType)
Q_DECLARE_METATYPE(Scheduling::RecurrenceEndType)
Q_DECLARE_METATYPE(std::chrono::minutes)
