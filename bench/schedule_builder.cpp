// Schedule builder cost: 40 tag sets of 20 tags (rhythm, type-of-day and season sets; 800 tags)
// built in one transaction, beside 800 bare scheduling events made in one transaction; the goal
// is at most three times the bare events. Runs in a database that is not the default one, so no
// usage records are written.
//
// Then the year 2025 of the 800 built events loaded through a schedule model, beside
// python3-dateutil's rrule.between over the same 800 rules in a child process that times itself
// (without its start-up); the goal is at most half of dateutil's time. Both sides count the
// occurrences that start in 2025, which must agree.
#include "commands/operations/schedule_builder.h"
#include "commands/operations/schedule_operations.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/days_of_week_tag.h"
#include "model/season_tag_set.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include "components/lx_engine/playback/archive_model.h"

#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/event/event.h"
#include "scheduling/scheduling_event.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator_base.h"
#include "archive/object_ptr.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr int setCount = 40;
constexpr int tagsPerSet = 20;

int makeDatabase()
{
    return Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                     projectKindTable().data());
}

template <class T> Archive::ObjectId add(int db, Archive::ArrayId array, const T& object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(array, id, object, db);
    return id;
}

// The 40 sets with their tags, committed; their ids.
std::vector<std::uint32_t> makeSets(int db)
{
    std::vector<std::uint32_t> sets;
    Archive::EditTransaction transaction(db);
    for (int s = 0; s < setCount; ++s) {
        Archive::ObjectPtr<TagSet> set;
        switch (s % 3) {
        case 0:
            set = Archive::ObjectPtr<TwentyFourHourRhythmTagSet>::create();
            break;
        case 1:
            set = Archive::ObjectPtr<TypeOfDayTagSet>::create();
            break;
        default:
            set = Archive::ObjectPtr<SeasonTagSet>::create();
            break;
        }
        std::vector<std::uint32_t> tags;
        for (int t = 0; t < tagsPerSet; ++t) {
            if (s % 3 == 0) {
                auto tag = Archive::ObjectPtr<AstroOrActualTimeTag>::create();
                tag->setActualTime(QTime(t, 30));
                tags.push_back(add(db, getArrayIdForType<Tag>(), tag));
            } else if (s % 3 == 1) {
                auto tag = Archive::ObjectPtr<DaysOfWeekTag>::create();
                tag->setDay(std::uint8_t(t % 7), true);
                tags.push_back(add(db, getArrayIdForType<Tag>(), tag));
            } else {
                auto tag = Archive::ObjectPtr<AnnualEventTag>::create();
                tag->setDate(std::uint8_t(1 + t), std::uint8_t(1 + t % 12));
                tags.push_back(add(db, getArrayIdForType<Tag>(), tag));
            }
        }
        set->setTagIds(tags);
        sets.push_back(add(db, getArrayIdForType<TagSet>(), set));
    }
    transaction.commit();
    return sets;
}

void BM_BuildTagSets(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const int db = makeDatabase();
        const std::vector<std::uint32_t> sets = makeSets(db);
        state.ResumeTiming();
        {
            Archive::EditTransaction transaction(db);
            TovikOperations::ScheduleBuilder builder(db);
            for (const std::uint32_t set : sets)
                builder.buildTagSet(set);
            transaction.commit();
            benchmark::DoNotOptimize(builder.createdEventIds().count());
        }
        state.PauseTiming();
        Archive::Database::destroy(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTagSets)->Unit(benchmark::kMillisecond);

void BM_BareEvents(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const int db = makeDatabase();
        state.ResumeTiming();
        {
            Archive::EditTransaction transaction(db);
            for (int i = 0; i < setCount * tagsPerSet; ++i)
                benchmark::DoNotOptimize(TovikOperations::createSchedule(db).id());
            transaction.commit();
        }
        state.PauseTiming();
        Archive::Database::destroy(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareEvents)->Unit(benchmark::kMillisecond);

// The 800 events the builder makes from the 40 sets, committed, in a database of their own.
class BuiltEvents
{
public:
    BuiltEvents() : m_db(makeDatabase())
    {
        const std::vector<std::uint32_t> sets = makeSets(m_db);
        Archive::EditTransaction transaction(m_db);
        TovikOperations::ScheduleBuilder builder(m_db);
        for (const std::uint32_t set : sets)
            builder.buildTagSet(set);
        transaction.commit();
    }
    ~BuiltEvents() { Archive::Database::destroy(m_db); }
    BuiltEvents(const BuiltEvents&) = delete;
    BuiltEvents& operator=(const BuiltEvents&) = delete;

    int database() const { return m_db; }

    // One line per event for the child: "frequency interval weekdays start", weekdays as
    // dateutil's numbers (0 Monday) separated by commas or "-", start as "yyyy-MM-ddTHH:mm:ss".
    // Empty when an event has a form the child does not know.
    QByteArray rules() const
    {
        QByteArray lines;
        Archive::ObjectIteratorBase events(getArrayIdForType<Tovik::SchedulingEvent>(), m_db);
        while (events.next()) {
            const Archive::ConstObjectPtr<Scheduling::Event> event(events.current());
            if (!event)
                continue;
            const Scheduling::RecurrencePattern& pattern = event->recurrencePattern();
            const char* frequency = nullptr;
            QStringList weekdays;
            switch (pattern.type()) {
            case Scheduling::RecurrenceType::Daily:
                frequency = "DAILY";
                break;
            case Scheduling::RecurrenceType::Weekly:
                frequency = "WEEKLY";
                for (int day = 0; day < 7; ++day)
                    if (pattern.getWeeklyDays() & (1 << day))
                        weekdays << QString::number(day);
                break;
            case Scheduling::RecurrenceType::Yearly:
                frequency = "YEARLY";
                break;
            default:
                return QByteArray();
            }
            const QDateTime start(event->extent().getStartDate(), event->extent().getStartTime(),
                                  Qt::UTC);
            lines += QByteArray(frequency) + ' ' + QByteArray::number(pattern.getInterval()) + ' ' +
                     (weekdays.isEmpty() ? QByteArray("-") : weekdays.join(',').toLatin1()) + ' ' +
                     start.toString(Qt::ISODate).left(19).toLatin1() + '\n';
        }
        return lines;
    }

private:
    int m_db;
};

BuiltEvents& builtEvents()
{
    static BuiltEvents events;
    return events;
}

// The child: reads the rules, then times rrule.between over 2025 for all of them, `repeats`
// times, and prints the mean seconds of one pass and the number of dates found.
const char* const dateutilChild = R"(
import sys, time, datetime as dt
from dateutil import rrule
repeats = int(sys.argv[1])
rules = []
for line in sys.stdin.read().split("\n"):
    if not line:
        continue
    freq, interval, days, start = line.split(" ")
    args = {"freq": getattr(rrule, freq), "interval": int(interval),
            "dtstart": dt.datetime.fromisoformat(start)}
    if days != "-":
        args["byweekday"] = [int(d) for d in days.split(",")]
    rules.append(rrule.rrule(**args))
first, last = dt.datetime(2025, 1, 1), dt.datetime(2025, 12, 31, 23, 59, 59)
count = 0
began = time.perf_counter()
for _ in range(repeats):
    count = sum(len(r.between(first, last, inc=True)) for r in rules)
print((time.perf_counter() - began) / repeats, count)
)";

struct DateutilResult
{
    double seconds = 0;
    long long dates = -1;
};

// dateutil's time of one pass over the 800 rules, measured once per run of the benchmarks.
const DateutilResult& dateutilResult()
{
    static const DateutilResult result = [] {
        DateutilResult found;
        const QByteArray rules = builtEvents().rules();
        if (rules.isEmpty())
            return found;
        QProcess child;
        child.start(
            QStringLiteral("python3"),
            {QStringLiteral("-c"), QString::fromLatin1(dateutilChild), QStringLiteral("1")});
        if (!child.waitForStarted(10000))
            return found;
        child.write(rules);
        child.closeWriteChannel();
        if (!child.waitForFinished(300000) || child.exitCode() != 0)
            return found;
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() == 2) {
            found.seconds = fields[0].toDouble();
            found.dates = fields[1].toLongLong();
        }
        return found;
    }();
    return result;
}

// The occurrences of the model's instances that start in 2025.
long long startsIn2025(const Scheduling::AbstractModel& model)
{
    long long count = 0;
    for (const Scheduling::EventInstance& instance : model.instances())
        count += instance.start.date().year() == 2025 ? 1 : 0;
    return count;
}

void BM_LoadYear2025(benchmark::State& state)
{
    BuiltEvents& events = builtEvents();
    const int previousDefault = Archive::Database::defaultId();
    // The model reads the default database.
    Archive::Database::setDefaultId(events.database());
    AstronomicalEventCalculator calculator;
    Scheduling::ArchiveModel model(getArrayIdForType<Tovik::SchedulingEvent>(), &calculator);
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        model.setDateRange(QDate(2025, 1, 1), QDate(2025, 12, 31));
        benchmark::DoNotOptimize(model.instanceCount());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() /
        double(state.iterations());
    const long long ours = startsIn2025(model);
    Archive::Database::setDefaultId(previousDefault);

    const DateutilResult& dateutil = dateutilResult();
    if (dateutil.dates < 0) {
        state.SkipWithError("python3-dateutil did not answer");
        return;
    }
    if (dateutil.dates != ours) {
        state.SkipWithError("the model and dateutil disagree on the dates of 2025");
        return;
    }
    state.counters["dates"] = double(ours);
    state.counters["dateutil_ms"] = dateutil.seconds * 1000.0;
    // The goal: at most 0.5.
    state.counters["vs_dateutil"] = seconds / dateutil.seconds;
}
BENCHMARK(BM_LoadYear2025)->Unit(benchmark::kMillisecond);

// dateutil's own time of the same year, as the child reported it.
void BM_DateutilRruleBetween(benchmark::State& state)
{
    const DateutilResult& dateutil = dateutilResult();
    for (auto _ : state) {
        if (dateutil.dates < 0) {
            state.SkipWithError("python3-dateutil did not answer");
            break;
        }
        state.SetIterationTime(dateutil.seconds);
    }
    state.counters["dates"] = double(dateutil.dates);
}
BENCHMARK(BM_DateutilRruleBetween)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
