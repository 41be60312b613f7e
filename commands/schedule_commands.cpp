#include "commands/schedule_commands.h"

#include "commands/operations/schedule_operations.h"

#include "appengine/usage_tracker.h"
#include "operations/schedule_event_removal.h"

#include "scheduling/astronomical_time_source.h"
#include "scheduling/event/recurrence_flags.h"
#include "scheduling/event/series_dates.h"
#include "scheduling/scheduling_event.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <utility>

namespace {

using Scheduling::EventEndType;
using Scheduling::Extent;
using Scheduling::RecurrencePattern;
using Scheduling::RecurrenceType;
using Tovik::SchedulingEvent;

// Tag ids index bit sets of this size in the usage records.
constexpr std::size_t tagBitCount = 800;

Archive::ConstObjectPtr<SchedulingEvent> committedEvent(Archive::ObjectId id)
{
    if (id == Archive::INVALID_OBJECT)
        return {};
    return Archive::ConstObjectPtr<SchedulingEvent>::find(id);
}

Archive::ObjectPtr<SchedulingEvent> editedEvent(Archive::ObjectId id)
{
    auto event = Archive::ObjectPtr<SchedulingEvent>::edit(id);
    if (!event)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, id,
                                         getArrayIdForType<SchedulingEvent>());
    return event;
}

// Seconds between two wall-clock values, whatever time spec they carry.
std::int64_t wallClockSeconds(const QDateTime& from, const QDateTime& to)
{
    return QDateTime(from.date(), from.time(), Qt::UTC)
        .secsTo(QDateTime(to.date(), to.time(), Qt::UTC));
}

void setStart(Extent& extent, const QDateTime& start)
{
    extent.setStartDate(start.date());
    extent.setStartTime(start.time());
}

// Whether the modification on the date survives the change from the current pattern to the new
// one of the same type.
bool keepsModification(const RecurrencePattern& current, const RecurrencePattern& next,
                       const QDate& date, const QDate& start)
{
    switch (next.type()) {
    case RecurrenceType::Daily:
        return next.getInterval() != 0 && start.daysTo(date) % next.getInterval() == 0;
    case RecurrenceType::Weekly: {
        const std::uint8_t lost = current.getWeeklyDays() & ~next.getWeeklyDays();
        return (Scheduling::dayFlagOfDate(date) & lost) == 0;
    }
    case RecurrenceType::MonthlyOnWeekDay:
        return date == start ||
               Scheduling::matchesWeekDayOfMonth(date, next.getDayFlags(), next.getWeekFlags());
    case RecurrenceType::YearlyOnDateOfMonths:
    case RecurrenceType::YearlyOnWeekDaysOfMonths:
        return true;
    default:
        return date <= start;
    }
}

void dropModificationsOfOtherPattern(SchedulingEvent& event, const RecurrencePattern& next)
{
    const RecurrencePattern& current = event.recurrencePattern();
    const QDate start = event.extent().getStartDate();
    std::vector<QDate> dropped;
    for (const auto& [date, extent] : event.modifications())
        if (current.type() != next.type() || !keepsModification(current, next, date, start))
            dropped.push_back(date);
    for (const QDate& date : dropped)
        event.removeModification(date);
}

void removeEventUsage(std::uint32_t eventId, std::uint32_t arrayId, std::uint32_t objectId)
{
    if (objectId == Archive::INVALID_OBJECT)
        return;
    if (arrayId == SchedulingEvent::tagTarget) {
        bitvector tags(tagBitCount);
        if (objectId < tagBitCount) {
            tags.set(objectId);
            UsageTracker::removeEventTagUsage(tags, eventId);
        }
    } else if (arrayId == SchedulingEvent::sceneTarget) {
        UsageTracker::removeSceneEvent(eventId, objectId);
    }
}

void addEventUsage(std::uint32_t eventId, std::uint32_t arrayId, std::uint32_t objectId)
{
    if (objectId == Archive::INVALID_OBJECT)
        return;
    if (arrayId == SchedulingEvent::sceneTarget) {
        UsageTracker::addSceneEvent(eventId, objectId);
    } else if (arrayId == SchedulingEvent::tagTarget && objectId < tagBitCount) {
        bitvector tags(tagBitCount);
        tags.set(objectId);
        UsageTracker::addEventTagUsage(tags, eventId);
    }
}

} // namespace

// ---- SetEventPropertyCommand ----

SetEventPropertyCommand::SetEventPropertyCommand(Archive::ObjectId event)
    : RecordedEditCommand(QString()), m_event(event)
{
}

SetEventPropertyCommand::~SetEventPropertyCommand() = default;

SetEventPropertyCommand::Command
SetEventPropertyCommand::make(Archive::ObjectId event, std::uint32_t flag, const QString& text)
{
    auto command = std::make_unique<SetEventPropertyCommand>(event);
    command->m_flags = flag;
    command->setText(text);
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::startDate(Archive::ObjectId event,
                                                                    const QDate& date)
{
    auto command = make(event, StartDate, QObject::tr("Set event start date"));
    command->m_date = date;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::startTime(Archive::ObjectId event,
                                                                    const QTime& time)
{
    auto command = make(event, StartTime, QObject::tr("Set event start time"));
    command->m_time = time;
    return command;
}

SetEventPropertyCommand::Command
SetEventPropertyCommand::startAstroTime(Archive::ObjectId event, const Scheduling::AstroTime& time)
{
    auto command = make(event, StartAstroTime, QObject::tr("Set event start astronomical time"));
    command->m_astroTime = time;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::endTypeAuto(Archive::ObjectId event)
{
    return make(event, EndTypeAuto, QObject::tr("Set event end type to auto"));
}

SetEventPropertyCommand::Command SetEventPropertyCommand::endDate(Archive::ObjectId event,
                                                                  const QDate& date)
{
    auto command = make(event, EndDate, QObject::tr("Set event end date"));
    command->m_date = date;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::endTime(Archive::ObjectId event,
                                                                  const QTime& time)
{
    auto command = make(event, EndTime, QObject::tr("Set event end time"));
    command->m_time = time;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::endDateAndTime(Archive::ObjectId event,
                                                                         const QDate& date,
                                                                         const QTime& time)
{
    auto command = make(event, EndDate | EndTime, QObject::tr("Set event end date and time"));
    command->m_date = date;
    command->m_time = time;
    return command;
}

SetEventPropertyCommand::Command
SetEventPropertyCommand::endAstroTime(Archive::ObjectId event, const Scheduling::AstroTime& time)
{
    auto command = make(event, EndAstroTime, QObject::tr("Set event end astronomical time"));
    command->m_astroTime = time;
    return command;
}

SetEventPropertyCommand::Command
SetEventPropertyCommand::endDateAndAstroTime(Archive::ObjectId event, const QDate& date,
                                             const Scheduling::AstroTime& time)
{
    auto command = make(event, EndDate | EndAstroTime,
                        QObject::tr("Set event end date and astronomical time"));
    command->m_date = date;
    command->m_astroTime = time;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::duration(Archive::ObjectId event,
                                                                   std::int64_t seconds)
{
    auto command = make(event, Duration, QObject::tr("Set event duration"));
    command->m_seconds = seconds;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::recurrenceForever(Archive::ObjectId event)
{
    return make(event, RecurrenceForever, QObject::tr("Set event recurrence end type to forever"));
}

SetEventPropertyCommand::Command SetEventPropertyCommand::recurrenceEndDate(Archive::ObjectId event,
                                                                            const QDate& date)
{
    auto command = make(event, RecurrenceEndDate, QObject::tr("Set event recurrence end date"));
    command->m_date = date;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::occurrenceCount(Archive::ObjectId event,
                                                                          int count)
{
    auto command = make(event, OccurrenceCount, QObject::tr("Set event number of occurrences"));
    command->m_count = count;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::onInstance(Command command,
                                                                     const QDate& instance)
{
    command->m_instanceDate = instance;
    return command;
}

SetEventPropertyCommand::Command SetEventPropertyCommand::startDate(Archive::ObjectId event,
                                                                    const QDate& instance,
                                                                    const QDate& date)
{
    return onInstance(startDate(event, date), instance);
}

SetEventPropertyCommand::Command SetEventPropertyCommand::startTime(Archive::ObjectId event,
                                                                    const QDate& instance,
                                                                    const QTime& time)
{
    return onInstance(startTime(event, time), instance);
}

SetEventPropertyCommand::Command
SetEventPropertyCommand::startAstroTime(Archive::ObjectId event, const QDate& instance,
                                        const Scheduling::AstroTime& time)
{
    return onInstance(startAstroTime(event, time), instance);
}

SetEventPropertyCommand::Command SetEventPropertyCommand::endTypeAuto(Archive::ObjectId event,
                                                                      const QDate& instance)
{
    return onInstance(endTypeAuto(event), instance);
}

SetEventPropertyCommand::Command
SetEventPropertyCommand::endDate(Archive::ObjectId event, const QDate& instance, const QDate& date)
{
    return onInstance(endDate(event, date), instance);
}

SetEventPropertyCommand::Command
SetEventPropertyCommand::endTime(Archive::ObjectId event, const QDate& instance, const QTime& time)
{
    return onInstance(endTime(event, time), instance);
}

SetEventPropertyCommand::Command SetEventPropertyCommand::endDateAndTime(Archive::ObjectId event,
                                                                         const QDate& instance,
                                                                         const QDate& date,
                                                                         const QTime& time)
{
    return onInstance(endDateAndTime(event, date, time), instance);
}

SetEventPropertyCommand::Command
SetEventPropertyCommand::endAstroTime(Archive::ObjectId event, const QDate& instance,
                                      const Scheduling::AstroTime& time)
{
    return onInstance(endAstroTime(event, time), instance);
}

SetEventPropertyCommand::Command
SetEventPropertyCommand::endDateAndAstroTime(Archive::ObjectId event, const QDate& instance,
                                             const QDate& date, const Scheduling::AstroTime& time)
{
    return onInstance(endDateAndAstroTime(event, date, time), instance);
}

SetEventPropertyCommand::Command SetEventPropertyCommand::duration(Archive::ObjectId event,
                                                                   const QDate& instance,
                                                                   std::int64_t seconds)
{
    return onInstance(duration(event, seconds), instance);
}

int SetEventPropertyCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

bool SetEventPropertyCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetEventPropertyCommand*>(other);
    return command && command->m_flags == m_flags && command->m_event == m_event;
}

bool SetEventPropertyCommand::prepare()
{
    if (m_flags == 0 || !committedEvent(m_event))
        return false;
    if ((m_flags & (StartDate | EndDate | RecurrenceEndDate)) && !m_date.isValid())
        return false;
    if ((m_flags & (StartTime | EndTime)) && !m_time.isValid())
        return false;
    if ((m_flags & OccurrenceCount) && m_count < 1)
        return false;
    // A length runs forward from the start.
    if ((m_flags & Duration) && m_seconds < 0)
        return false;
    return m_instanceDate.isNull() || m_instanceDate.isValid();
}

void SetEventPropertyCommand::firstExecution()
{
    const auto event = editedEvent(m_event);
    const bool series = m_instanceDate.isNull();
    Extent& extent = series ? event->extent() : event->modificationFor(m_instanceDate);
    if (m_flags & StartDate)
        extent.setStartDate(m_date);
    if (m_flags & StartTime)
        extent.setStartTime(m_time);
    if (m_flags & StartAstroTime)
        extent.setStartAstroTime(m_astroTime);
    if (m_flags & EndTypeAuto)
        extent.setEndType(EventEndType::Auto);
    if (m_flags & EndDate)
        extent.setEndDate(m_date);
    if (m_flags & EndTime)
        extent.setEndTime(m_time);
    if (m_flags & EndAstroTime)
        extent.setEndAstroTime(m_astroTime);
    if (m_flags & Duration)
        extent.setDuration(m_seconds);
    if (!series)
        return;
    if (m_flags & StartDate)
        event->removeModificationsBefore(m_date);
    if (m_flags & RecurrenceForever)
        event->recurrenceEnd().setType(Scheduling::RecurrenceEndType::Forever);
    if (m_flags & RecurrenceEndDate) {
        event->recurrenceEnd().setEndDate(m_date);
        event->removeModificationsAfter(m_date);
    }
    if (m_flags & OccurrenceCount) {
        event->recurrenceEnd().setCount(m_count);
        const auto sunTimes = TovikOperations::makeSiteSunTimes();
        const QList<QDate> dates = Scheduling::seriesDates(*event, *sunTimes);
        if (!dates.isEmpty())
            event->removeModificationsAfter(dates.last());
    }
}

// ---- SetEventDataObjectCommand ----

SetEventDataObjectCommand::SetEventDataObjectCommand(Archive::ObjectId event, int arrayId,
                                                     Archive::ObjectId object)
    : ArchiveCommand(arrayId == int(SchedulingEvent::sceneTarget) ? QObject::tr("Set event scene")
                     : arrayId == int(SchedulingEvent::tagTarget) ? QObject::tr("Set event tag")
                                                                  : QString()),
      m_event(event), m_arrayId(arrayId), m_object(object)
{
}

SetEventDataObjectCommand::~SetEventDataObjectCommand() = default;

bool SetEventDataObjectCommand::prepare()
{
    if (m_arrayId != int(SchedulingEvent::tagTarget) &&
        m_arrayId != int(SchedulingEvent::sceneTarget))
        return false;
    if (m_object == Archive::INVALID_OBJECT || !committedEvent(m_event))
        return false;
    if (m_arrayId == int(SchedulingEvent::tagTarget) && m_object >= tagBitCount)
        return false;
    return bool(Archive::findObject(Archive::ArrayId(m_arrayId), m_object));
}

void SetEventDataObjectCommand::doRedo()
{
    swap();
}

void SetEventDataObjectCommand::doUndo()
{
    swap();
}

void SetEventDataObjectCommand::swap()
{
    const auto event = editedEvent(m_event);
    const std::uint32_t oldArray = event->targetType();
    const std::uint32_t oldObject = event->targetId();
    removeEventUsage(m_event, oldArray, oldObject);
    event->setTargetType(std::uint32_t(m_arrayId));
    event->setTargetId(m_object);
    addEventUsage(m_event, std::uint32_t(m_arrayId), m_object);
    m_arrayId = int(oldArray);
    m_object = oldObject;
}

// ---- SetEventRecurrenceCommand ----

namespace {

QString recurrenceText(RecurrenceType type)
{
    switch (type) {
    case RecurrenceType::None:
        return QObject::tr("Set event not to recur");
    case RecurrenceType::Daily:
        return QObject::tr("Set event daily recurrence");
    case RecurrenceType::Weekly:
        return QObject::tr("Set event weekly recurrence");
    case RecurrenceType::MonthlyOnWeekDay:
    case RecurrenceType::MonthlyOnDate:
        return QObject::tr("Set event monthly recurrence");
    case RecurrenceType::Yearly:
        return QObject::tr("Set event annual recurrence");
    default:
        return QString();
    }
}

} // namespace

SetEventRecurrenceCommand::SetEventRecurrenceCommand(Archive::ObjectId event,
                                                     const Scheduling::RecurrenceRule& rule)
    : RecordedEditCommand(recurrenceText(rule.pattern.type())), m_event(event), m_rule(rule)
{
}

SetEventRecurrenceCommand::~SetEventRecurrenceCommand() = default;

bool SetEventRecurrenceCommand::prepare()
{
    return bool(committedEvent(m_event));
}

void SetEventRecurrenceCommand::firstExecution()
{
    const auto event = editedEvent(m_event);
    dropModificationsOfOtherPattern(*event, m_rule.pattern);
    event->setRecurrencePattern(m_rule.pattern);
}

// ---- AddOrRemoveExceptionsCommand ----

AddOrRemoveExceptionsCommand::AddOrRemoveExceptionsCommand(Archive::ObjectId event,
                                                           const Scheduling::DateRange& range,
                                                           bool add)
    : AddOrRemoveExceptionsCommand(event, std::vector<Scheduling::DateRange>{range}, add)
{
}

AddOrRemoveExceptionsCommand::AddOrRemoveExceptionsCommand(
    Archive::ObjectId event, std::vector<Scheduling::DateRange> ranges, bool add)
    : ArchiveCommand(add ? QObject::tr("Add schedule exception")
                         : QObject::tr("Remove schedule exception")),
      m_event(event), m_add(add), m_ranges(std::move(ranges))
{
}

AddOrRemoveExceptionsCommand::~AddOrRemoveExceptionsCommand() = default;

bool AddOrRemoveExceptionsCommand::prepare()
{
    if (m_ranges.empty() || !committedEvent(m_event))
        return false;
    for (const Scheduling::DateRange& range : m_ranges)
        if (!range.isValid())
            return false;
    return true;
}

void AddOrRemoveExceptionsCommand::doRedo()
{
    apply();
}

void AddOrRemoveExceptionsCommand::doUndo()
{
    apply();
}

void AddOrRemoveExceptionsCommand::apply()
{
    const auto event = editedEvent(m_event);
    for (const Scheduling::DateRange& range : m_ranges) {
        if (m_add)
            event->addException(range);
        else
            event->removeException(range);
    }
    m_add = !m_add;
}

// ---- DeleteFirstInstanceCommand ----

DeleteFirstInstanceCommand::DeleteFirstInstanceCommand(Archive::ObjectId event)
    : RecordedEditCommand(QObject::tr("Delete event instance")), m_event(event)
{
}

DeleteFirstInstanceCommand::~DeleteFirstInstanceCommand() = default;

bool DeleteFirstInstanceCommand::prepare()
{
    if (m_event == Archive::INVALID_OBJECT)
        return false;
    const auto event = Archive::ConstObjectPtr<SchedulingEvent>::findCurrent(m_event);
    if (!event || !event->recurrencePattern().isValid())
        return false;
    const auto sunTimes = TovikOperations::makeSiteSunTimes();
    return Scheduling::countOccurrences(*event, *sunTimes, 2) >= 2;
}

void DeleteFirstInstanceCommand::firstExecution()
{
    const auto sunTimes = TovikOperations::makeSiteSunTimes();
    TovikOperations::deleteFirstInstance(*editedEvent(m_event), *sunTimes);
}

// ---- RemoveScheduledEventCommand ----

RemoveScheduledEventCommand::RemoveScheduledEventCommand(Archive::ObjectId event)
    : RecordedEditCommand(QObject::tr("Remove scheduled event")), m_event(event)
{
}

RemoveScheduledEventCommand::~RemoveScheduledEventCommand() = default;

bool RemoveScheduledEventCommand::prepare()
{
    return bool(committedEvent(m_event));
}

void RemoveScheduledEventCommand::firstExecution()
{
    if (!PendaxOperations::deleteScheduleEvent(m_event))
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, m_event,
                                         getArrayIdForType<SchedulingEvent>());
}

// ---- MoveScheduledEventInstanceCommand ----

MoveScheduledEventInstanceCommand::MoveScheduledEventInstanceCommand(Archive::ObjectId event,
                                                                     const QDate& seriesDate,
                                                                     const QDateTime& start)
    : RecordedEditCommand(QObject::tr("Move Event instance")), m_event(event),
      m_seriesDate(seriesDate), m_start(start)
{
}

MoveScheduledEventInstanceCommand::MoveScheduledEventInstanceCommand(
    const Scheduling::EventInstance& instance, const QDateTime& start)
    : MoveScheduledEventInstanceCommand(Archive::ObjectId(instance.eventId), instance.seriesDate,
                                        start)
{
}

MoveScheduledEventInstanceCommand::~MoveScheduledEventInstanceCommand() = default;

bool MoveScheduledEventInstanceCommand::prepare()
{
    const auto event = committedEvent(m_event);
    if (!m_start.isValid() || !event)
        return false;
    // An occurrence of a series is named by its series date.
    return !event->recurrencePattern().isRecurring() || m_seriesDate.isValid();
}

void MoveScheduledEventInstanceCommand::firstExecution()
{
    const auto sunTimes = TovikOperations::makeSiteSunTimes();
    if (editedEvent(m_event)->recurrencePattern().isRecurring()) {
        TovikOperations::moveEventOccurrence(m_event, m_seriesDate, m_start, *sunTimes);
    } else {
        TovikOperations::moveEvent(m_event, m_start, *sunTimes);
    }
}

// ---- SetEventInstanceStartCommand ----

SetEventInstanceStartCommand::SetEventInstanceStartCommand(
    const Scheduling::EventInstance& instance, const QDateTime& start)
    : RecordedEditCommand(QObject::tr("Set event instance start")),
      m_event(Archive::ObjectId(instance.eventId)), m_seriesDate(instance.seriesDate),
      m_start(start)
{
}

SetEventInstanceStartCommand::~SetEventInstanceStartCommand() = default;

bool SetEventInstanceStartCommand::prepare()
{
    return m_start.isValid() && m_seriesDate.isValid() && committedEvent(m_event);
}

void SetEventInstanceStartCommand::firstExecution()
{
    const auto event = editedEvent(m_event);
    Extent& extent = event->editableExtent(m_seriesDate);
    if (extent.getEndType() == EventEndType::Duration) {
        const auto sunTimes = TovikOperations::makeSiteSunTimes();
        const QDateTime end = extent.getEndDateTime(*sunTimes);
        setStart(extent, m_start);
        extent.setDuration(wallClockSeconds(m_start, end));
    } else {
        setStart(extent, m_start);
    }
}

// ---- SetEventInstanceEndCommand ----

SetEventInstanceEndCommand::SetEventInstanceEndCommand(const Scheduling::EventInstance& instance,
                                                       const QDateTime& end)
    : RecordedEditCommand(QObject::tr("Set event instance end")),
      m_event(Archive::ObjectId(instance.eventId)), m_seriesDate(instance.seriesDate), m_end(end)
{
}

SetEventInstanceEndCommand::~SetEventInstanceEndCommand() = default;

bool SetEventInstanceEndCommand::prepare()
{
    return m_end.isValid() && m_seriesDate.isValid() && committedEvent(m_event);
}

void SetEventInstanceEndCommand::firstExecution()
{
    Extent& extent = editedEvent(m_event)->editableExtent(m_seriesDate);
    extent.setEndDate(m_end.date());
    extent.setEndTime(m_end.time());
}

// ---- The deletion factories ----

std::unique_ptr<QUndoCommand> createDeleteEventInstanceCommand(Archive::ObjectId eventId,
                                                               const QDate& seriesDate)
{
    const auto event = committedEvent(eventId);
    if (!event)
        return nullptr;
    const auto sunTimes = TovikOperations::makeSiteSunTimes();
    if (Scheduling::countOccurrences(*event, *sunTimes, 2) > 1) {
        if (seriesDate == event->extent().getStartDate())
            return std::make_unique<DeleteFirstInstanceCommand>(eventId);
        return std::make_unique<AddOrRemoveExceptionsCommand>(
            eventId, Scheduling::DateRange(seriesDate, seriesDate), true);
    }
    return std::make_unique<RemoveScheduledEventCommand>(eventId);
}

std::unique_ptr<QUndoCommand> createDeleteFutureInstancesCommand(Archive::ObjectId eventId,
                                                                 const QDate& date)
{
    const auto event = committedEvent(eventId);
    if (!event)
        return nullptr;
    if (event->extent().getStartDate() < date) {
        auto command = SetEventPropertyCommand::recurrenceEndDate(eventId, date.addDays(-1));
        command->setText(QObject::tr("Delete this and all future event instances"));
        return command;
    }
    return std::make_unique<RemoveScheduledEventCommand>(eventId);
}
