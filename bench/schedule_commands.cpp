// "Set event daily recurrence" from every day to every other day on a daily series with 365
// modified occurrences (182 of them dropped), pushed and undone on an undo stack, beside one
// plain edit transaction making the same change and one putting it back. Goal: within 3x.
#include "commands/schedule_commands.h"

#include "commands/operations/schedule_operations.h"

#include "appengine/usage_tracker.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "scheduling/scheduling_event.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int benchModified = 365;
const QDate benchStart(2031, 1, 1);

class SeriesProject
{
public:
    SeriesProject()
    {
        m_dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data());
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        UsageTracker::ensureUsageRecords(m_dbId);
        auto event = TovikOperations::createSchedule(m_dbId);
        Scheduling::Extent extent;
        extent.setStartDate(benchStart);
        extent.setStartTime(QTime(9, 0));
        extent.setDuration(3600);
        event->setExtent(extent);
        Scheduling::RecurrencePattern daily;
        daily.makeDaily(1);
        event->setRecurrencePattern(daily);
        for (int day = 0; day < benchModified; ++day)
            event->modificationFor(benchStart.addDays(day)).setStartTime(QTime(12, 0));
        m_eventId = event->id;
        transaction.commit();
    }
    ~SeriesProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    int dbId() const { return m_dbId; }
    Archive::ObjectId eventId() const { return m_eventId; }

private:
    int m_dbId = -1;
    Archive::ObjectId m_eventId = Archive::INVALID_OBJECT;
};

Scheduling::RecurrenceRule everyOtherDay()
{
    Scheduling::RecurrenceRule rule;
    rule.pattern.makeDaily(2);
    return rule;
}

void BM_PlainTransactionsChangeAndRestoreThePattern(benchmark::State& state)
{
    SeriesProject project;
    const auto before =
        Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(project.eventId(), project.dbId());
    const Scheduling::RecurrencePattern daily = before->recurrencePattern();
    const std::map<QDate, Scheduling::Extent> modified = before->modifications();
    for (auto _ : state) {
        {
            Archive::EditTransaction transaction(project.dbId());
            auto event = Archive::editObject<Tovik::SchedulingEvent>(project.eventId());
            for (int day = 1; day < benchModified; day += 2)
                event->removeModification(benchStart.addDays(day));
            event->setRecurrencePattern(everyOtherDay().pattern);
            transaction.commit();
        }
        {
            Archive::EditTransaction transaction(project.dbId());
            auto event = Archive::editObject<Tovik::SchedulingEvent>(project.eventId());
            event->setRecurrencePattern(daily);
            for (const auto& [date, extent] : modified)
                event->modificationFor(date) = extent;
            transaction.commit();
        }
    }
    state.counters["dropped"] = benchModified / 2;
}
BENCHMARK(BM_PlainTransactionsChangeAndRestoreThePattern)->Unit(benchmark::kMillisecond);

void BM_SetEventRecurrencePushAndUndo(benchmark::State& state)
{
    SeriesProject project;
    QUndoStack stack;
    for (auto _ : state) {
        auto command =
            std::make_unique<SetEventRecurrenceCommand>(project.eventId(), everyOtherDay());
        if (!command->prepare())
            state.SkipWithError("the recurrence change was refused");
        stack.push(command.release());
        stack.undo();
        state.PauseTiming();
        stack.clear();
        state.ResumeTiming();
    }
    const auto event =
        Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(project.eventId(), project.dbId());
    if (int(event->modifications().size()) != benchModified)
        state.SkipWithError("undo did not restore the modified occurrences");
    state.counters["dropped"] = benchModified / 2;
}
BENCHMARK(BM_SetEventRecurrencePushAndUndo)->Unit(benchmark::kMillisecond);

} // namespace
