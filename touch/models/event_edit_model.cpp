#include "touch/models/event_edit_model.h"

#include "touch/models/event_details.h"

#include "scheduling/event/recurrence_flags.h"

#include <utility>

namespace Touch {

namespace {

using std::chrono::minutes;

// The first selected day's name, with " + more" when a further day is selected.
QString editDayListText(std::uint8_t days)
{
    for (int bit = 0; bit < 7; ++bit) {
        const std::uint8_t flag = std::uint8_t(1u << bit);
        if (!(days & flag))
            continue;
        QString text = Scheduling::dayFlagName(flag);
        if (days & ~((flag << 1) - 1) & 0x7F)
            text += QObject::tr(" + more");
        return text;
    }
    return QString();
}

minutes offsetMinutes(const Scheduling::AstroTime& time)
{
    return minutes(time.offset / 60);
}

} // namespace

EventEditModel::EventEditModel(QObject* parent, std::function<QDate()> today)
    : QObject(parent),
      m_today(today ? std::move(today) : std::function<QDate()>(&QDate::currentDate))
{
}

EventEditModel::~EventEditModel() = default;

void EventEditModel::markChanged(std::uint32_t bit)
{
    std::uint32_t clears = 0;
    switch (bit) {
    case StartTimeBit:
        clears = StartAstroBit;
        break;
    case StartAstroBit:
        clears = StartTimeBit;
        break;
    case EndDateBit:
        clears = DurationBit;
        break;
    case EndTimeBit:
        clears = EndAstroBit | DurationBit;
        break;
    case EndAstroBit:
        clears = EndTimeBit | DurationBit;
        break;
    case DurationBit:
        clears = EndDateBit | EndTimeBit | EndAstroBit;
        break;
    case DailyFrequencyBit:
    case WeeklyDaysBit:
    case MonthlyWeekDaysBit:
    case DayOfMonthBit:
        clears = (DailyFrequencyBit | WeeklyDaysBit | MonthlyWeekDaysBit | DayOfMonthBit) & ~bit;
        break;
    case RecurrenceEndDateBit:
        clears = RecurrenceCountBit;
        break;
    case RecurrenceCountBit:
        clears = RecurrenceEndDateBit;
        break;
    default:
        break;
    }
    m_changeMask = (m_changeMask & ~clears) | bit;
}

// --- control -------------------------------------------------------------------------------

void EventEditModel::startNew()
{
    if (m_state != Idle)
        clear();
    m_state = New;
    m_extent.setStartDate(m_today());
}

void EventEditModel::startEdit(std::shared_ptr<EventDetails> details)
{
    using namespace Scheduling;
    m_state = Editing;
    m_details = std::move(details);
    m_extent = m_details && m_details->extent() ? *m_details->extent() : Extent();
    const EventSeriesDetails* series = m_details ? m_details->seriesDetails() : nullptr;
    if (series) {
        m_pattern = series->series.recurrencePattern();
        m_end = series->series.recurrenceEnd();
        m_exceptions = series->series.exceptions();
    } else {
        m_pattern = RecurrencePattern();
        m_end = RecurrenceEnd();
        m_exceptions.clear();
    }
    m_changeMask = 0;

    if (m_extent.getStartTimeType() == TimeType::Astronomical) {
        m_startAstro = m_extent.getStartAstroTime();
        m_startTime = QTime(12, 0);
    } else {
        m_startTime = m_extent.getStartTime();
        m_startAstro = AstroTime(AstroType::Sunrise, 0);
    }
    m_endDate = m_extent.getStartDate();
    m_endTime = QTime(13, 0);
    m_endAstro = AstroTime(AstroType::Sunset, 0);
    m_durationMinutes = 60;
    switch (m_extent.getEndType()) {
    case EventEndType::AstronomicalEvent:
        m_endDate = m_extent.getEndDate();
        m_endAstro = m_extent.getEndAstroTime();
        break;
    case EventEndType::DateTime:
        m_endDate = m_extent.getEndDate();
        m_endTime = m_extent.getEndTime();
        break;
    case EventEndType::Duration:
        m_durationMinutes = unsigned(m_extent.getDuration() / 60);
        break;
    default:
        break;
    }
    m_dailyFrequency = 1;
    m_weeklyDays = DayFlags::Monday;
    m_monthlyDays = DayFlags::Monday;
    m_monthlyWeeks = WeekFlags::First;
    switch (m_pattern.type()) {
    case RecurrenceType::MonthlyOnWeekDay:
        m_monthlyDays = m_pattern.getDayFlags();
        m_monthlyWeeks = m_pattern.getWeekFlags();
        break;
    case RecurrenceType::Weekly:
        m_weeklyDays = m_pattern.getWeeklyDays();
        break;
    case RecurrenceType::Daily:
        m_dailyFrequency = m_pattern.getInterval();
        break;
    default:
        break;
    }
    m_recurrenceEndDate = m_extent.getStartDate();
    m_recurrenceCount = 2;
    if (m_end.getType() == RecurrenceEndType::Count)
        m_recurrenceCount = unsigned(m_end.getCount());
    else if (m_end.getType() == RecurrenceEndType::Date)
        m_recurrenceEndDate = m_end.getEndDate();

    auto* s = &m_signals;
    emit s->startDateChanged(startDate());
    emit s->startTimeChanged(startTime());
    emit s->startAstroTypeChanged(startAstroType());
    emit s->startAstroOffsetChanged(startAstroOffset());
    emit s->startTimeTypeChanged(startTimeType());
    emit s->eventEndTypeChanged(eventEndType());
    emit s->endDateChanged(endDate());
    emit s->endTimeChanged(endTime());
    emit s->endAstroTypeChanged(endAstroType());
    emit s->endAstroOffsetChanged(endAstroOffset());
    emit s->endDurationChanged(endDuration());
    emit s->recurrenceTypeChanged(recurrenceType());
    emit s->recurrenceDailyFrequencyChanged(recurrenceDailyFrequency());
    emit s->recurrenceEndTypeChanged(recurrenceEndType());
    emit s->recurrenceEndDateChanged(recurrenceEndDate());
    emit s->recurrenceEndCountChanged(recurrenceEndCount());
    emit s->recurrenceDayOfMonthChanged(recurrenceDayOfMonth());
    emit s->recurrenceWeeklyDaysChanged(weeklyDays());
    emit s->recurrenceMonthlyOnWeekDaysChanged(monthlyWeeklyDays());
    emit s->recurrenceMonthlyOnWeeksChanged(monthlyWeeks());
}

void EventEditModel::clear()
{
    m_details.reset();
    m_extent = Scheduling::Extent();
    m_pattern = Scheduling::RecurrencePattern();
    m_end = Scheduling::RecurrenceEnd();
    m_exceptions.clear();
    m_changeMask = 0;
    m_state = Idle;
}

bool EventEditModel::isEditingSeries() const
{
    return m_state == Editing && m_details && !m_details->isOccurrence();
}

bool EventEditModel::isEditingInstance() const
{
    return m_state == Editing && m_details && m_details->isOccurrence();
}

Scheduling::EventSeries EventEditModel::editedSeries() const
{
    Scheduling::EventSeries series;
    series.setExtent(m_extent);
    series.setRecurrenceEnd(m_end);
    series.setRecurrencePattern(m_pattern);
    return series;
}

NewEventRecord EventEditModel::newEventRecord() const
{
    NewEventRecord record;
    // The recurrence the user chose travels with the new event.
    if (isNew())
        record.details.series = editedSeries();
    return record;
}

SeriesChangeRecord EventEditModel::seriesChangeRecord() const
{
    SeriesChangeRecord record;
    if (!isEditingSeries())
        return record;
    record.eventId = m_details->eventId();
    record.changeMask = m_changeMask;
    record.details.eventId = m_details->eventId();
    record.details.series = editedSeries();
    return record;
}

InstanceChangeRecord EventEditModel::instanceChangeRecord() const
{
    InstanceChangeRecord record;
    if (!isEditingInstance())
        return record;
    record.eventId = m_details->eventId();
    record.seriesDate = m_details->date();
    record.changeMask = m_changeMask;
    record.extent = m_extent;
    return record;
}

// --- start ---------------------------------------------------------------------------------

QDate EventEditModel::startDate() const
{
    return m_extent.getStartDate();
}

void EventEditModel::setStartDate(const QDate& date)
{
    if (!isActive() || date == startDate())
        return;
    m_extent.setStartDate(date);
    markChanged(StartDateBit);
    emit m_signals.startDateChanged(date);
}

QTime EventEditModel::startTime() const
{
    return m_extent.getStartTime();
}

void EventEditModel::setStartTime(const QTime& time)
{
    if (!isActive() || time == startTime())
        return;
    m_startTime = time;
    m_extent.setStartTime(time);
    markChanged(StartTimeBit);
    emit m_signals.startTimeChanged(time);
}

Scheduling::TimeType EventEditModel::startTimeType() const
{
    return m_extent.getStartTimeType();
}

void EventEditModel::setStartTimeType(Scheduling::TimeType type)
{
    if (!isActive() || type == startTimeType())
        return;
    if (type == Scheduling::TimeType::Astronomical) {
        m_extent.setStartAstroTime(m_startAstro);
        markChanged(StartAstroBit);
        emit m_signals.startAstroTypeChanged(m_startAstro.event);
        emit m_signals.startAstroOffsetChanged(offsetMinutes(m_startAstro));
    } else if (type == Scheduling::TimeType::Time) {
        m_extent.setStartTime(m_startTime);
        markChanged(StartTimeBit);
        emit m_signals.startTimeChanged(m_startTime);
    }
    emit m_signals.startTimeTypeChanged(type);
}

QString EventEditModel::startTimeTypeString() const
{
    return Scheduling::timeTypeName(startTimeType());
}

Scheduling::AstroType EventEditModel::startAstroType() const
{
    return m_extent.getStartAstroTime().event;
}

void EventEditModel::emitStartAstro()
{
    markChanged(StartAstroBit);
    emit m_signals.startAstroTypeChanged(startAstroType());
    emit m_signals.startAstroOffsetChanged(startAstroOffset());
}

void EventEditModel::setStartAstroType(Scheduling::AstroType type)
{
    if (!isActive() || type == startAstroType())
        return;
    m_startAstro.event = type;
    m_extent.setStartAstroTime(Scheduling::AstroTime(type, m_extent.getStartAstroTime().offset));
    emitStartAstro();
}

QString EventEditModel::startAstroString() const
{
    return Scheduling::astroTypeName(startAstroType());
}

std::chrono::minutes EventEditModel::startAstroOffset() const
{
    return offsetMinutes(m_extent.getStartAstroTime());
}

void EventEditModel::setStartAstroOffset(std::chrono::minutes offset)
{
    if (!isActive() || offset == startAstroOffset())
        return;
    m_startAstro.offset = offset.count() * 60;
    m_extent.setStartAstroTime(Scheduling::AstroTime(startAstroType(), offset.count() * 60));
    emitStartAstro();
}

// --- end -----------------------------------------------------------------------------------

Scheduling::EventEndType EventEditModel::eventEndType() const
{
    return m_extent.getEndType();
}

void EventEditModel::setEventEndType(Scheduling::EventEndType type)
{
    using Scheduling::EventEndType;
    if (!isActive() || type == eventEndType())
        return;
    m_extent.setEndType(type);
    markChanged(EndTypeBit);
    emit m_signals.eventEndTypeChanged(type);
    switch (type) {
    case EventEndType::DateTime:
        m_extent.setEndDate(m_endDate);
        markChanged(EndDateBit);
        emit m_signals.endDateChanged(endDate());
        m_extent.setEndTime(m_endTime);
        markChanged(EndTimeBit);
        emit m_signals.endTimeChanged(endTime());
        break;
    case EventEndType::AstronomicalEvent:
        m_extent.setEndDate(m_endDate);
        markChanged(EndDateBit);
        emit m_signals.endDateChanged(endDate());
        m_extent.setEndAstroTime(m_endAstro);
        emitEndAstro();
        break;
    case EventEndType::Duration:
        m_extent.setDuration(std::int64_t(m_durationMinutes) * 60);
        markChanged(DurationBit);
        emit m_signals.endDurationChanged(endDuration());
        break;
    default:
        break;
    }
}

QString EventEditModel::eventEndTypeString() const
{
    return Scheduling::eventEndTypeName(eventEndType());
}

QDate EventEditModel::endDate() const
{
    return m_extent.getEndDate();
}

void EventEditModel::setEndDate(const QDate& date)
{
    if (!isActive() || date == endDate())
        return;
    m_endDate = date;
    m_extent.setEndDate(date);
    markChanged(EndDateBit);
    emit m_signals.endDateChanged(date);
}

QTime EventEditModel::endTime() const
{
    return m_extent.getEndTime();
}

void EventEditModel::setEndTime(const QTime& time)
{
    if (!isActive() || time == endTime())
        return;
    m_endTime = time;
    m_extent.setEndTime(time);
    markChanged(EndTimeBit);
    emit m_signals.endTimeChanged(time);
}

Scheduling::AstroType EventEditModel::endAstroType() const
{
    return m_extent.getEndAstroTime().event;
}

void EventEditModel::emitEndAstro()
{
    markChanged(EndAstroBit);
    emit m_signals.endAstroTypeChanged(endAstroType());
    emit m_signals.endAstroOffsetChanged(endAstroOffset());
}

void EventEditModel::setEndAstroType(Scheduling::AstroType type)
{
    if (!isActive() || type == endAstroType())
        return;
    m_endAstro.event = type;
    m_extent.setEndAstroTime(Scheduling::AstroTime(type, m_extent.getEndAstroTime().offset));
    emitEndAstro();
}

QString EventEditModel::endAstroString() const
{
    return Scheduling::astroTypeName(endAstroType());
}

std::chrono::minutes EventEditModel::endAstroOffset() const
{
    return offsetMinutes(m_extent.getEndAstroTime());
}

void EventEditModel::setEndAstroOffset(std::chrono::minutes offset)
{
    if (!isActive() || offset == endAstroOffset())
        return;
    m_endAstro.offset = offset.count() * 60;
    m_extent.setEndAstroTime(Scheduling::AstroTime(endAstroType(), offset.count() * 60));
    emitEndAstro();
}

std::chrono::minutes EventEditModel::endDuration() const
{
    return minutes(m_extent.getDuration() / 60);
}

void EventEditModel::setEndDuration(std::chrono::minutes duration)
{
    if (!isActive() || duration == endDuration())
        return;
    m_durationMinutes = unsigned(duration.count());
    m_extent.setDuration(duration.count() * 60);
    markChanged(DurationBit);
    emit m_signals.endDurationChanged(duration);
}

// --- recurrence ----------------------------------------------------------------------------

Scheduling::RecurrenceType EventEditModel::recurrenceType() const
{
    return m_pattern.type();
}

void EventEditModel::setMonthlyFromRemembered()
{
    m_pattern.setMonthlyOnWeekDay(std::uint16_t(m_monthlyDays | (m_monthlyWeeks << 8)));
    markChanged(MonthlyWeekDaysBit);
    emit m_signals.recurrenceMonthlyOnWeekDaysChanged(monthlyWeeklyDays());
    emit m_signals.recurrenceMonthlyOnWeeksChanged(monthlyWeeks());
}

void EventEditModel::setRecurrenceType(Scheduling::RecurrenceType type)
{
    using Scheduling::RecurrenceType;
    if (!isActive() || type == recurrenceType())
        return;
    switch (type) {
    case RecurrenceType::MonthlyOnWeekDay:
        setMonthlyFromRemembered();
        break;
    case RecurrenceType::Weekly:
        m_pattern.setWeeklyDays(m_weeklyDays);
        markChanged(WeeklyDaysBit);
        emit m_signals.recurrenceWeeklyDaysChanged(weeklyDays());
        break;
    case RecurrenceType::Daily:
        m_pattern.makeDaily(std::uint16_t(m_dailyFrequency));
        markChanged(DailyFrequencyBit);
        emit m_signals.recurrenceDailyFrequencyChanged(recurrenceDailyFrequency());
        break;
    default:
        break;
    }
    m_pattern.setType(type);
    markChanged(RecurrenceTypeBit);
    emit m_signals.recurrenceTypeChanged(type);
}

QString EventEditModel::recurrenceTypeString() const
{
    return Scheduling::recurrenceTypeName(recurrenceType());
}

unsigned EventEditModel::recurrenceDailyFrequency() const
{
    return m_pattern.getInterval();
}

void EventEditModel::setRecurrenceDailyFrequency(unsigned frequency)
{
    if (!isActive() || frequency == recurrenceDailyFrequency())
        return;
    m_dailyFrequency = frequency;
    m_pattern.makeDaily(std::uint16_t(frequency));
    markChanged(DailyFrequencyBit);
    emit m_signals.recurrenceDailyFrequencyChanged(recurrenceDailyFrequency());
}

unsigned EventEditModel::recurrenceDayOfMonth() const
{
    return m_pattern.getDayOfMonth();
}

void EventEditModel::setRecurrenceDayOfMonth(unsigned day)
{
    if (!isActive() || day == recurrenceDayOfMonth())
        return;
    m_pattern.makeMonthlyOnDate(std::uint8_t(day > 255 ? 255 : day));
    markChanged(DayOfMonthBit);
    emit m_signals.recurrenceDayOfMonthChanged(recurrenceDayOfMonth());
}

std::uint8_t EventEditModel::weeklyDays() const
{
    return m_pattern.getWeeklyDays();
}

void EventEditModel::setWeeklyDays(std::uint8_t days)
{
    if (!isActive() || days == weeklyDays())
        return;
    m_weeklyDays = days;
    m_pattern.setWeeklyDays(days);
    markChanged(WeeklyDaysBit);
    emit m_signals.recurrenceWeeklyDaysChanged(days);
}

QString EventEditModel::weeklyDaysString() const
{
    return editDayListText(weeklyDays());
}

std::uint8_t EventEditModel::monthlyWeeklyDays() const
{
    return std::uint8_t(m_pattern.getMonthlyWeekDays() & 0xFF);
}

void EventEditModel::setMonthlyWeeklyDays(std::uint8_t days)
{
    if (!isActive() || days == monthlyWeeklyDays())
        return;
    m_monthlyDays = days;
    setMonthlyFromRemembered();
}

QString EventEditModel::monthlyWeeklyDaysString() const
{
    return editDayListText(monthlyWeeklyDays());
}

std::uint8_t EventEditModel::monthlyWeeks() const
{
    return std::uint8_t(m_pattern.getMonthlyWeekDays() >> 8);
}

void EventEditModel::setMonthlyWeeks(std::uint8_t weeks)
{
    if (!isActive() || weeks == monthlyWeeks())
        return;
    m_monthlyWeeks = weeks;
    setMonthlyFromRemembered();
}

QString EventEditModel::monthlyWeeksString() const
{
    const std::uint8_t weeks = monthlyWeeks();
    if (!weeks)
        return QString();
    const std::uint8_t lowest = std::uint8_t(weeks & -weeks);
    QString text = Scheduling::weekFlagName(lowest);
    if (weeks != lowest)
        text += QObject::tr(" + more");
    return text;
}

Scheduling::RecurrenceEndType EventEditModel::recurrenceEndType() const
{
    return m_end.getType();
}

void EventEditModel::setRecurrenceEndType(Scheduling::RecurrenceEndType type)
{
    using Scheduling::RecurrenceEndType;
    if (!isActive() || type == recurrenceEndType())
        return;
    if (type == RecurrenceEndType::Count) {
        m_end.setCount(std::int32_t(m_recurrenceCount));
        markChanged(RecurrenceCountBit);
        emit m_signals.recurrenceEndCountChanged(recurrenceEndCount());
    } else if (type == RecurrenceEndType::Date) {
        m_end.setEndDate(m_recurrenceEndDate);
        markChanged(RecurrenceEndDateBit);
        emit m_signals.recurrenceEndDateChanged(recurrenceEndDate());
    }
    m_end.setType(type);
    markChanged(RecurrenceEndTypeBit);
    emit m_signals.recurrenceEndTypeChanged(type);
}

QString EventEditModel::recurrenceEndTypeString() const
{
    return Scheduling::recurrenceEndTypeName(recurrenceEndType());
}

QDate EventEditModel::recurrenceEndDate() const
{
    const QDate date = m_end.getEndDate();
    return date.isValid() ? date : m_extent.getStartDate();
}

void EventEditModel::setRecurrenceEndDate(const QDate& date)
{
    if (!isActive() || date == recurrenceEndDate())
        return;
    m_recurrenceEndDate = date;
    m_end.setEndDate(date);
    markChanged(RecurrenceEndDateBit);
    emit m_signals.recurrenceEndDateChanged(date);
}

unsigned EventEditModel::recurrenceEndCount() const
{
    const std::int32_t count = m_end.getCount();
    return count == -1 ? 2u : unsigned(count);
}

void EventEditModel::setRecurrenceEndCount(unsigned count)
{
    if (!isActive() || count == recurrenceEndCount())
        return;
    m_recurrenceCount = count;
    m_end.setCount(std::int32_t(count));
    markChanged(RecurrenceCountBit);
    emit m_signals.recurrenceEndCountChanged(count);
}

} // namespace Touch
