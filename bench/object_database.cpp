// Object database costs: commits with many object transponders, empty transactions, id
// allocation, array checksums and lookups by id.
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/id_allocator.h"
#include "archive/object_access.h"
#include "archive/object_array.h"
#include "archive/object_transponder.h"
#include "zelkor_core/debug_print.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr Archive::ArrayId itemsArray = 2;
constexpr Archive::ArrayId otherArray = 3;

class Item : public Archive::ObjectBase
{
public:
    explicit Item(int value = 0) : value(value) {}
    Archive::ObjectBase* clone() const override { return new Item(*this); }
    int value;
};

// Counts the commit warnings "transponders took N us" and keeps the largest N.
struct SlowDeliveries
{
    static inline long count = 0;
    static inline long long worst = 0;
    static void write(const char* text)
    {
        const char* found = std::strstr(text, "transponders took ");
        if (!found)
            return;
        ++count;
        long long took = 0;
        if (std::sscanf(found, "transponders took %lld", &took) == 1 && took > worst)
            worst = took;
    }
    static void reset()
    {
        count = 0;
        worst = 0;
    }
};

// A memory-only database with two arrays of `capacity` slots, holding `objects` items in the
// first; destroyed with the scope.
class BenchDatabase
{
public:
    BenchDatabase(int capacity, int objects)
    {
        const Archive::ArrayDefinition definitions[] = {
            {int(itemsArray), 0xBFFFFFFFu, QStringLiteral("items"), capacity},
            {int(otherArray), 0xBFFFFFFFu, QStringLiteral("other"), capacity},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("bench");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < objects; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(itemsArray, id, Archive::ObjectPtr<Item>::create(i), dbId);
        }
        transaction.commit();
    }
    ~BenchDatabase() { Archive::Database::destroy(dbId); }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    // Edits items 0..count-1 in one commit.
    void editItems(int count, int value)
    {
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < count; ++i)
            static_cast<Item*>(Archive::editObject(itemsArray, Archive::ObjectId(i), dbId).get())
                ->value = value;
        transaction.commit();
    }

    int dbId = -1;
};

std::vector<std::unique_ptr<Archive::ObjectTransponder>> watch(Archive::ArrayId arrayId, int count,
                                                               int dbId, long& hits)
{
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> transponders;
    transponders.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        transponders.push_back(
            std::make_unique<Archive::ObjectTransponder>(arrayId, Archive::ObjectId(i), dbId));
        transponders.back()->callback = [&hits](const Archive::ObjectChangeSignal&) { ++hits; };
    }
    return transponders;
}

// One commit that edits `changed` objects of an array watched by `transponders` object
// transponders (one per object). The cost grows with changed x transponders; the transponder
// phase of a commit should stay below 5000 us (a warning is printed above it). The counter
// slow_commits counts those warnings, worst_us is the slowest reported phase.
void BM_CommitWithObjectTransponders(benchmark::State& state)
{
    const int changed = int(state.range(0));
    const int transponderCount = int(state.range(1));
    BenchDatabase db(20000, transponderCount > changed ? transponderCount : changed);
    long hits = 0;
    auto transponders = watch(itemsArray, transponderCount, db.dbId, hits);
    SlowDeliveries::reset();
    const auto previous = setDebugPrintWriter(&SlowDeliveries::write);
    int value = 0;
    for (auto _ : state)
        db.editItems(changed, ++value);
    setDebugPrintWriter(previous);
    state.counters["deliveries"] =
        benchmark::Counter(double(changed) * transponderCount, benchmark::Counter::kIsRate);
    state.counters["slow_commits"] = double(SlowDeliveries::count);
    state.counters["worst_us"] = double(SlowDeliveries::worst);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_CommitWithObjectTransponders)
    ->ArgsProduct({{1, 16, 128}, {0, 100, 1000, 10000}})
    ->Unit(benchmark::kMicrosecond);

// A commit on one array while another array has many object transponders: arrays that were
// not changed should cost nothing (compare with the row of 0 transponders above).
void BM_CommitBesideWatchedArray(benchmark::State& state)
{
    const int transponderCount = int(state.range(0));
    BenchDatabase db(20000, 16);
    long hits = 0;
    auto transponders = watch(otherArray, transponderCount, db.dbId, hits);
    int value = 0;
    for (auto _ : state)
        db.editItems(16, ++value);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_CommitBesideWatchedArray)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An empty transaction: no lock on the data and nothing delivered.
void BM_EmptyTransaction(benchmark::State& state)
{
    BenchDatabase db(1000, 100);
    long hits = 0;
    auto transponders = watch(itemsArray, 100, db.dbId, hits);
    for (auto _ : state) {
        Archive::EditTransaction transaction(db.dbId);
        transaction.commit();
    }
    if (hits != 0)
        state.SkipWithError("an empty transaction delivered changes");
}
BENCHMARK(BM_EmptyTransaction);

// Taking a fresh id and giving it back (freed ids are reused once more than 100 wait).
void BM_IdAllocateRelease(benchmark::State& state)
{
    IdAllocator allocator;
    allocator.setCapacity(1000000);
    std::vector<std::uint32_t> ids(std::size_t(state.range(0)));
    for (auto _ : state) {
        for (auto& id : ids)
            allocator.allocate(id);
        for (auto id : ids)
            allocator.release(id);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdAllocateRelease)->Arg(64)->Arg(4096);

// Reserving a freed id below `next`: a search of the free list from the front, linear in the
// number of freed ids. The id sought is always the last one in the list.
void BM_IdReserveFreedId(benchmark::State& state)
{
    const auto freed = std::uint32_t(state.range(0));
    IdAllocator allocator;
    allocator.setCapacity(0);
    std::uint32_t id = 0;
    for (std::uint32_t i = 0; i < 2 * freed; ++i)
        allocator.allocate(id);
    for (id = 1; id < 2 * freed; id += 2)
        allocator.release(id); // the odd ids wait, in ascending order
    const std::uint32_t last = 2 * freed - 1;
    for (auto _ : state) {
        if (!allocator.reserve(last)) {
            state.SkipWithError("reserve failed");
            break;
        }
        allocator.release(last);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IdReserveFreedId)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oN);

// The array checksum: cached while nothing changed, recomputed over every slot after a change
// marked it stale.
void BM_ArrayChecksum(benchmark::State& state)
{
    const bool stale = state.range(1) != 0;
    BenchDatabase db(100000, int(state.range(0)));
    Archive::ObjectArray& array = Archive::Database::get(db.dbId).requireArray(itemsArray);
    const ObjectSlot first = array.committedSlot(0);
    std::uint32_t sum = 0;
    for (auto _ : state) {
        if (stale)
            array.storeSlot(0, first); // same contents, checksum marked stale
        benchmark::DoNotOptimize(sum += array.checksum());
    }
    state.SetLabel(stale ? "stale" : "cached");
}
BENCHMARK(BM_ArrayChecksum)->ArgsProduct({{1000, 50000}, {0, 1}});

// Looking up committed objects by id (indexing the slot vector under the data lock).
void BM_FindObject(benchmark::State& state)
{
    const int objects = 10000;
    BenchDatabase db(objects, objects);
    Archive::ObjectId id = 0;
    for (auto _ : state) {
        auto found = Archive::findObject(itemsArray, id, db.dbId);
        benchmark::DoNotOptimize(found);
        id = (id + 7919) % objects;
    }
}
BENCHMARK(BM_FindObject);

} // namespace
