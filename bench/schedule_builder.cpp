// Schedule builder cost: 40 tag sets of 20 tags (rhythm, type-of-day and season sets; 800 tags)
// built in one transaction, beside 800 bare scheduling events made in one transaction; the goal
// is at most three times the bare events. Runs in a database that is not the default one, so no
// usage records are written.
#include "commands/operations/schedule_builder.h"
#include "commands/operations/schedule_operations.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/days_of_week_tag.h"
#include "model/season_tag_set.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <climits>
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

} // namespace
