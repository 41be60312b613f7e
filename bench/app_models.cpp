// Selection manager batches and resource manager hashing and lookups.
#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/resource_manager.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

constexpr Archive::ArrayId fixturesArray = 2;

// Selecting `count` ids one call at a time, either each reported on its own (no batch) or
// inside one lock()/unlock() batch that reports all changes in one selectionChanged. The
// counter signals_per_round shows how many reports the round made.
void BM_SelectIds(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool batched = state.range(1) != 0;
    SelectionManager manager({{fixturesArray, 10000}});
    long reports = 0;
    QObject::connect(&manager, &SelectionManager::selectionChanged,
                     [&reports](const IdChangeSet&, const IdChangeSet&) { ++reports; });
    long rounds = 0;
    for (auto _ : state) {
        if (batched)
            manager.lock();
        for (int i = 0; i < count; ++i)
            manager.select(fixturesArray, Archive::ObjectId(i), SelectionManager::Select);
        if (batched)
            manager.unlock();
        manager.clearSelection(fixturesArray);
        ++rounds;
    }
    state.counters["signals_per_round"] = double(reports) / double(rounds);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel(batched ? "one batch" : "unbatched");
}
BENCHMARK(BM_SelectIds)->ArgsProduct({{100, 5000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Replacing the selection with a set of ids in one call (ClearAndSelect), alternating between
// two halves so that every call changes every id.
void BM_SelectIdSet(benchmark::State& state)
{
    const auto capacity = std::size_t(state.range(0));
    SelectionManager manager({{fixturesArray, capacity}});
    bitvector even(capacity), odd(capacity);
    for (std::size_t i = 0; i < capacity; ++i)
        (i % 2 ? odd : even).set(i);
    bool flip = false;
    for (auto _ : state) {
        manager.select(fixturesArray, flip ? odd : even, SelectionManager::ClearAndSelect);
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SelectIdSet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

QString writeFile(const QTemporaryDir& temp, const QString& name, qint64 size, unsigned seed)
{
    const QString path = temp.path() + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += chunk.size()) {
        for (char& c : chunk) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 16);
        }
        file.write(chunk.constData(), qMin<qint64>(chunk.size(), size - written));
    }
    return path;
}

// Hashing a media file reads at most its first 1 MiB (plus its size): a 32 MiB file should
// cost about what a 1 MiB file costs.
void BM_HashOfFile(benchmark::State& state)
{
    QTemporaryDir temp;
    const qint64 size = state.range(0) << 10;
    const QString path = writeFile(temp, QStringLiteral("media.bin"), size, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(ResourceManager::hashOfFile(path));
    state.SetLabel(QStringLiteral("%1 KiB file").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_HashOfFile)->Arg(64)->Arg(1024)->Arg(32768)->Unit(benchmark::kMicrosecond);

// Lookups by uuid among many records (an ordered index).
void BM_ResourceLookupByUuid(benchmark::State& state)
{
    QTemporaryDir temp;
    ResourceManager manager;
    std::vector<QUuid> uuids;
    for (int i = 0; i < int(state.range(0)); ++i) {
        const QString path =
            writeFile(temp, QStringLiteral("file%1.png").arg(i), 256, unsigned(i) + 1);
        uuids.push_back(manager.addFile(path));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.record(uuids[next]));
        next = (next + 37) % uuids.size();
    }
}
BENCHMARK(BM_ResourceLookupByUuid)->Arg(100)->Arg(2000);

} // namespace
