// The universe range edit as the create-universe pages use it: after every keystroke of a range
// the page reads the keys again. Typing "0-32767" (Art-Net) and "1-63999" (sACN) one key at a
// time, the last keystroke giving 32768 and 63999 keys; the time grows with the keys read.
#include "widgets/universe_range_edit.h"

#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void typeRangeReadingKeys(benchmark::State& state, std::uint16_t kind, const QString& range)
{
    std::size_t keys = 0;
    for (auto _ : state) {
        UniverseRangeEdit edit;
        edit.setUniverseKind(kind);
        for (const QChar key : range) {
            QTest::keyClick(&edit, key.toLatin1());
            keys = edit.universes().size();
            benchmark::DoNotOptimize(keys);
        }
    }
    state.counters["keys"] = double(keys);
}

void BM_UniverseRangeEditArtNetKeysPerKeystroke(benchmark::State& state)
{
    typeRangeReadingKeys(state, 4, QStringLiteral("0-32767"));
}
BENCHMARK(BM_UniverseRangeEditArtNetKeysPerKeystroke)->Unit(benchmark::kMillisecond);

void BM_UniverseRangeEditSacnKeysPerKeystroke(benchmark::State& state)
{
    typeRangeReadingKeys(state, 16, QStringLiteral("1-63999"));
}
BENCHMARK(BM_UniverseRangeEditSacnKeysPerKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
