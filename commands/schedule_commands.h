// The undo commands of scheduled events (typed array 52), which the schedule dialog's calendar
// and event editor pages push: the property edits of a series or of one occurrence (times,
// ends, recurrence end), the object the event activates, the recurrence pattern; and the
// occurrence edits: excluding dates, dropping the first occurrence, removing the event, moving
// an occurrence or dragging its start or end. Each is one undo step; undo and redo swap the
// recorded event (and the usage records with it). Sun times are resolved at the project's site.
// The commands address events by id and refuse, in prepare, an id of no event.
#pragma once

#include "commands/recorded_edit_command.h"

#include "scheduling/event/astro_time.h"
#include "scheduling/event/date_range.h"
#include "scheduling/event/event_instance.h"
#include "scheduling/event/recurrence_rule.h"

#include "archive/object_base.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>
#include <memory>
#include <vector>

class QUndoCommand;

// Sets properties of an event's series, or of its occurrence on an instance date, as the flags
// say. Successive edits of the same properties of the same event merge into one step.
class SetEventPropertyCommand : public RecordedEditCommand
{
public:
    enum Flag : std::uint32_t {
        StartDate = 0x4,
        StartTime = 0x8,
        StartAstroTime = 0x10,
        EndTypeAuto = 0x20,
        EndDate = 0x40,
        EndTime = 0x80,
        EndAstroTime = 0x100,
        Duration = 0x200,
        RecurrenceForever = 0x8000,
        RecurrenceEndDate = 0x10000,
        OccurrenceCount = 0x20000
    };
    using Command = std::unique_ptr<SetEventPropertyCommand>;

    // No flags and an empty text: refused until a factory fills it.
    explicit SetEventPropertyCommand(Archive::ObjectId event);
    ~SetEventPropertyCommand() override;

    // The series forms.
    static Command startDate(Archive::ObjectId event, const QDate& date);
    static Command startTime(Archive::ObjectId event, const QTime& time);
    static Command startAstroTime(Archive::ObjectId event, const Scheduling::AstroTime& time);
    static Command endTypeAuto(Archive::ObjectId event);
    static Command endDate(Archive::ObjectId event, const QDate& date);
    static Command endTime(Archive::ObjectId event, const QTime& time);
    static Command endDateAndTime(Archive::ObjectId event, const QDate& date, const QTime& time);
    static Command endAstroTime(Archive::ObjectId event, const Scheduling::AstroTime& time);
    static Command endDateAndAstroTime(Archive::ObjectId event, const QDate& date,
                                       const Scheduling::AstroTime& time);
    static Command duration(Archive::ObjectId event, std::int64_t seconds);
    static Command recurrenceForever(Archive::ObjectId event);
    static Command recurrenceEndDate(Archive::ObjectId event, const QDate& date);
    static Command occurrenceCount(Archive::ObjectId event, int count);

    // The occurrence forms: the occurrence of the series on the instance date.
    static Command startDate(Archive::ObjectId event, const QDate& instance, const QDate& date);
    static Command startTime(Archive::ObjectId event, const QDate& instance, const QTime& time);
    static Command startAstroTime(Archive::ObjectId event, const QDate& instance,
                                  const Scheduling::AstroTime& time);
    static Command endTypeAuto(Archive::ObjectId event, const QDate& instance);
    static Command endDate(Archive::ObjectId event, const QDate& instance, const QDate& date);
    static Command endTime(Archive::ObjectId event, const QDate& instance, const QTime& time);
    static Command endDateAndTime(Archive::ObjectId event, const QDate& instance, const QDate& date,
                                  const QTime& time);
    static Command endAstroTime(Archive::ObjectId event, const QDate& instance,
                                const Scheduling::AstroTime& time);
    static Command endDateAndAstroTime(Archive::ObjectId event, const QDate& instance,
                                       const QDate& date, const Scheduling::AstroTime& time);
    static Command duration(Archive::ObjectId event, const QDate& instance, std::int64_t seconds);

    Archive::ObjectId event() const { return m_event; }
    std::uint32_t flags() const { return m_flags; }
    const QDate& instanceDate() const { return m_instanceDate; }

    int id() const override;
    // The same flags on the same event; the kept command's record undoes both edits.
    bool mergeWith(const QUndoCommand* other) override;
    // An event that exists, flags, and the date, time or count the flags need.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    static Command make(Archive::ObjectId event, std::uint32_t flag, const QString& text);
    // The occurrence form of a series command: the same, on the instance date.
    static Command onInstance(Command command, const QDate& instance);

    Archive::ObjectId m_event;
    std::uint32_t m_flags = 0;
    QDate m_date;
    QTime m_time;
    Scheduling::AstroTime m_astroTime;
    std::int64_t m_seconds = 0;
    int m_count = 0;
    QDate m_instanceDate;
};

// Makes the event activate a tag (array 47) or a scene (array 48), moving it between their usage
// records; undo puts the former object back.
class SetEventDataObjectCommand : public ArchiveCommand
{
public:
    SetEventDataObjectCommand(Archive::ObjectId event, int arrayId, Archive::ObjectId object);
    ~SetEventDataObjectCommand() override;

    // An existing event and a tag or scene id.
    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    void swap();

    Archive::ObjectId m_event;
    int m_arrayId;
    Archive::ObjectId m_object;
};

// Gives the event a recurrence pattern (its end stays), dropping the modified occurrences the
// new pattern no longer produces.
class SetEventRecurrenceCommand : public RecordedEditCommand
{
public:
    SetEventRecurrenceCommand(Archive::ObjectId event, const Scheduling::RecurrenceRule& rule);
    ~SetEventRecurrenceCommand() override;

    bool prepare() override;

protected:
    void firstExecution() override;

private:
    Archive::ObjectId m_event;
    Scheduling::RecurrenceRule m_rule;
};

// Excludes date ranges from the event's series, or admits them again.
class AddOrRemoveExceptionsCommand : public ArchiveCommand
{
public:
    AddOrRemoveExceptionsCommand(Archive::ObjectId event, const Scheduling::DateRange& range,
                                 bool add);
    AddOrRemoveExceptionsCommand(Archive::ObjectId event, std::vector<Scheduling::DateRange> ranges,
                                 bool add);
    ~AddOrRemoveExceptionsCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    void apply();

    Archive::ObjectId m_event;
    bool m_add;
    std::vector<Scheduling::DateRange> m_ranges;
};

// Starts the series at its second occurrence (a count end counts one less).
class DeleteFirstInstanceCommand : public RecordedEditCommand
{
public:
    explicit DeleteFirstInstanceCommand(Archive::ObjectId event);
    ~DeleteFirstInstanceCommand() override;

    // An existing event with a valid pattern and at least two occurrences.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    Archive::ObjectId m_event;
};

// Removes the event with its entry in the usage record of its tag or scene.
class RemoveScheduledEventCommand : public RecordedEditCommand
{
public:
    explicit RemoveScheduledEventCommand(Archive::ObjectId event);
    ~RemoveScheduledEventCommand() override;

    bool prepare() override;

protected:
    void firstExecution() override;

private:
    Archive::ObjectId m_event;
};

// Moves the occurrence on the series date (a one-off event: the event) to a new start, keeping
// its length; an Auto end stays Auto.
class MoveScheduledEventInstanceCommand : public RecordedEditCommand
{
public:
    MoveScheduledEventInstanceCommand(Archive::ObjectId event, const QDate& seriesDate,
                                      const QDateTime& start);
    MoveScheduledEventInstanceCommand(const Scheduling::EventInstance& instance,
                                      const QDateTime& start);
    ~MoveScheduledEventInstanceCommand() override;

    bool prepare() override;

protected:
    void firstExecution() override;

private:
    Archive::ObjectId m_event;
    QDate m_seriesDate;
    QDateTime m_start;
};

// Drags the start of an occurrence; a duration end is retimed so that the end stays.
class SetEventInstanceStartCommand : public RecordedEditCommand
{
public:
    SetEventInstanceStartCommand(const Scheduling::EventInstance& instance, const QDateTime& start);
    ~SetEventInstanceStartCommand() override;

    bool prepare() override;

protected:
    void firstExecution() override;

private:
    Archive::ObjectId m_event;
    QDate m_seriesDate;
    QDateTime m_start;
};

// Drags the end of an occurrence: the end becomes that explicit date and time.
class SetEventInstanceEndCommand : public RecordedEditCommand
{
public:
    SetEventInstanceEndCommand(const Scheduling::EventInstance& instance, const QDateTime& end);
    ~SetEventInstanceEndCommand() override;

    bool prepare() override;

protected:
    void firstExecution() override;

private:
    Archive::ObjectId m_event;
    QDate m_seriesDate;
    QDateTime m_end;
};

// The command that deletes the occurrence on the series date: the first of a series of two or
// more drops it, a later one becomes an exception, the only one removes the event. Null for an
// id of no event.
std::unique_ptr<QUndoCommand> createDeleteEventInstanceCommand(Archive::ObjectId event,
                                                               const QDate& seriesDate);
// The command that deletes the occurrence on the date and all later ones: the recurrence ends
// the day before, or, from the series' start on, the event goes. Null for an id of no event.
std::unique_ptr<QUndoCommand> createDeleteFutureInstancesCommand(Archive::ObjectId event,
                                                                 const QDate& date);
