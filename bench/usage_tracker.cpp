// Usage tracker costs: taking the next free number from an almost full pool of 100000 numbers
// (at most size/64 word tests), and the first edit of a record that holds such a pool (one deep
// clone of the record).
#include "appengine/usage_tracker.h"
#include "model/fixture_instance.h"
#include "model/space.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

// A pool of 100000 numbers with only its last few free, the hint at its start.
FreeUserNumbers almostFullPool()
{
    FreeUserNumbers pool(usageNumberPoolSize);
    for (std::uint32_t n = 1; n < usageNumberPoolSize - 4; ++n)
        pool.markUsed(n, false);
    pool.setHint(1);
    return pool;
}

// A project database made from the kind table, the default one while it lives, with its usage
// records committed.
class TrackerDatabase
{
public:
    TrackerDatabase()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_id);
        Archive::EditTransaction transaction(m_id);
        UsageTracker::ensureUsageRecords();
        transaction.commit();
    }
    ~TrackerDatabase()
    {
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }
    int id() const { return m_id; }

private:
    int m_id;
};

void BM_ClaimNextIdFromAlmostFullPool(benchmark::State& state)
{
    const FreeUserNumbers full = almostFullPool();
    for (auto _ : state) {
        state.PauseTiming();
        FreeUserNumbers pool = full;
        state.ResumeTiming();
        benchmark::DoNotOptimize(pool.takeFree());
    }
}
BENCHMARK(BM_ClaimNextIdFromAlmostFullPool);

// claimNextId through the tracker inside one open transaction (the record already cloned).
void BM_TrackerClaimNextIdAlmostFull(benchmark::State& state)
{
    const TrackerDatabase database;
    const int dbId = database.id();
    Archive::EditTransaction transaction(dbId);
    editUsageRecord<GroupUsage>(GroupUsage::recordId)->userNumbers = almostFullPool();
    for (auto _ : state) {
        const std::uint32_t number = UsageTracker::claimNextId(5);
        benchmark::DoNotOptimize(number);
        state.PauseTiming();
        UsageTracker::releaseId(5, number);
        editUsageRecord<GroupUsage>(GroupUsage::recordId)->userNumbers.setHint(1);
        state.ResumeTiming();
    }
    transaction.abort();
}
BENCHMARK(BM_TrackerClaimNextIdAlmostFull);

// The first edit of the fixture record in a transaction: one deep clone with its pool.
void BM_FirstEditOfARecordWithAPool(benchmark::State& state)
{
    const TrackerDatabase database;
    const int dbId = database.id();
    for (auto _ : state) {
        Archive::EditTransaction transaction(dbId);
        benchmark::DoNotOptimize(editUsageRecord<FixtureUsage>(FixtureUsage::recordId).get());
        state.PauseTiming();
        transaction.abort();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstEditOfARecordWithAPool);

// getFixturesInSpace (mode 1) from the top of a chain of 30 nested spaces whose 2000 fixtures are
// spread over all of them: one walk over the sub-spaces and one range lookup per space.
void BM_FixturesInNestedSpaces(benchmark::State& state)
{
    const TrackerDatabase database;
    const int dbId = database.id();
    {
        Archive::EditTransaction transaction(dbId);
        for (std::uint32_t space = 0; space < 30; ++space) {
            Space object;
            object.id = space;
            object.setLocation(
                SpaceLocation(space == 0 ? Archive::INVALID_OBJECT : space - 1, QPointF()));
            UsageTracker::addSpace(object);
        }
        for (std::uint32_t fixture = 0; fixture < 2000; ++fixture) {
            FixtureInstance instance;
            instance.id = fixture;
            instance.setFixtureId(fixture);
            instance.setLocation(SpaceLocation(fixture % 30, QPointF()));
            UsageTracker::addFixtureInstanceToSpace(instance);
        }
        transaction.commit();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(UsageTracker::getFixturesInSpace(0, 1));
}
BENCHMARK(BM_FixturesInNestedSpaces);

} // namespace
