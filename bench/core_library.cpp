// Core library hot paths: CRC-32 forms, natural compare and sorting, colour conversion, sun
// events and the logging core.
#include "zelkor_core/colour_conversion.h"
#include "zelkor_core/crc32.h"
#include "zelkor_core/debug_print.h"
#include "zelkor_core/logging.h"
#include "zelkor_core/natural_compare.h"
#include "zelkor_core/sun_event_calculator.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

std::vector<unsigned char> testBytes(std::size_t length)
{
    std::vector<unsigned char> bytes(length);
    unsigned value = 12345;
    for (auto& b : bytes) {
        value = value * 1103515245u + 12345u;
        b = static_cast<unsigned char>(value >> 16);
    }
    return bytes;
}

// CRC-32 throughput of each form over a buffer (the plain form checksums every typed array).
template <uint32_t (*Update)(const void*, int32_t, uint32_t)> void BM_Crc32(benchmark::State& state)
{
    const auto bytes = testBytes(std::size_t(state.range(0)));
    uint32_t crc = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(crc = Update(bytes.data(), int32_t(bytes.size()), crc));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_Crc32, crc32Update)->Arg(12)->Arg(4096)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_Crc32, crc32UpdateInverted)->Arg(4096);
BENCHMARK_TEMPLATE(BM_Crc32, crc32UpdateReflected)->Arg(4096);

// Names as a project holds them: words with numbers in several places.
QStringList fixtureNames(int count)
{
    QStringList names;
    names.reserve(count);
    unsigned value = 777;
    const char* const words[] = {"Spot", "wash", "Wall", "LED bar", "dimmer", "Strip"};
    for (int i = 0; i < count; ++i) {
        value = value * 1103515245u + 12345u;
        names << QStringLiteral("%1 %2.%3 zone %4")
                     .arg(QString::fromLatin1(words[(value >> 8) % 6]))
                     .arg((value >> 12) % 200)
                     .arg((value >> 20) % 12)
                     .arg(i % 37);
    }
    return names;
}

// One natural compare of two names that differ only in their last number (every mode walks
// the whole text).
void BM_NaturalCompare(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const QString a = QStringLiteral("Truss left 12 / Spot 9");
    const QString b = QStringLiteral("Truss left 12 / Spot 10");
    for (auto _ : state)
        benchmark::DoNotOptimize(Zelkor::naturalCompare(a, b, mode));
}
BENCHMARK(BM_NaturalCompare)->DenseRange(0, 2);

// Sorting a list of names with the natural compare (as the object models sort by name).
void BM_NaturalSort(benchmark::State& state)
{
    const int mode = int(state.range(1));
    const QStringList names = fixtureNames(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QStringList sorted = names;
        state.ResumeTiming();
        std::sort(sorted.begin(), sorted.end(), [mode](const QString& x, const QString& y) {
            return Zelkor::naturalCompare(x, y, mode) < 0;
        });
        benchmark::DoNotOptimize(sorted);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NaturalSort)->ArgsProduct({{1000, 10000}, {0, 2}})->Unit(benchmark::kMillisecond);

// Colour conversions over every 8-bit grey and a spread of colours (the engine's colour mixing
// converts every fixture's colour each frame).
void BM_RgbToHsv8(benchmark::State& state)
{
    uint32_t h, s, v, n = 0;
    for (auto _ : state) {
        rgbToHsv(n & 255, (n >> 8) & 255, (n >> 16) & 255, &h, &s, &v);
        benchmark::DoNotOptimize(h + s + v);
        n += 0x010305;
    }
}
BENCHMARK(BM_RgbToHsv8);

void BM_HsvToRgb16(benchmark::State& state)
{
    uint32_t r, g, b, n = 0;
    for (auto _ : state) {
        hsvToRgb16(n % 0x10000, 0x10000 - (n % 0x8000), 0x10000, &r, &g, &b);
        benchmark::DoNotOptimize(r + g + b);
        n += 997;
    }
}
BENCHMARK(BM_HsvToRgb16);

void BM_HsvRgbFloatRoundTrip(benchmark::State& state)
{
    float h, s, v, r, g, b, x = 0;
    for (auto _ : state) {
        rgbToHsvF(x, 1.0f - x, 0.5f, &h, &s, &v);
        hsvToRgbF(h, s, v, &r, &g, &b);
        benchmark::DoNotOptimize(r + g + b);
        x = x < 0.999f ? x + 0.001f : 0.0f;
    }
}
BENCHMARK(BM_HsvRgbFloatRoundTrip);

void BM_RgbToHsv20(benchmark::State& state)
{
    uint32_t h, s, v, n = 0;
    for (auto _ : state) {
        rgbToHsv20(n & 255, (n >> 8) & 255, (n >> 16) & 255, &h, &s, &v);
        benchmark::DoNotOptimize(h + s + v);
        n += 0x010305;
    }
}
BENCHMARK(BM_RgbToHsv20);

// The six sun events of one date in fixed point, without the cache.
void BM_SunEventCompute(benchmark::State& state)
{
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SunEventCalculator::compute(day / 31, day % 31));
        day = (day + 1) % (12 * 31);
    }
}
BENCHMARK(BM_SunEventCompute);

// Asking for the sunrise of the cached date (one lock, no recomputation) and of a new date
// every call (recomputed).
void BM_SunriseQuery(benchmark::State& state)
{
    const bool sameDate = state.range(0) == 0;
    SunEventCalculator::setLocation(GeoCoord(0, 51, 30, 26), GeoCoord(1, 0, 7, 39),
                                    DateTime(0, 0, 12, 7, 20, 5, 24));
    int day = 0;
    for (auto _ : state) {
        const DateTime date(0, 0, 12, 7, uint8_t(sameDate ? 20 : day % 28), uint8_t(5), 24);
        benchmark::DoNotOptimize(SunEventCalculator::sunrise(date));
        ++day;
    }
    state.SetLabel(sameDate ? "cached date" : "new date each call");
}
BENCHMARK(BM_SunriseQuery)->Arg(0)->Arg(1);

void nullSink(unsigned int, long, const char* text, void* context)
{
    *static_cast<long*>(context) += text[0];
}

void nullWriter(const char*) {}

// A categorised message with no sink registered: one format and one lock, nothing allocated.
// With one sink the text also reaches it.
void BM_LogLine(benchmark::State& state)
{
    const bool withSink = state.range(0) != 0;
    long received = 0;
    if (withSink)
        addLogSink(&nullSink, &received);
    int n = 0;
    for (auto _ : state)
        logLine(3, "channel %d of universe %d at level %d", n++, 7, 255);
    if (withSink)
        removeLogSink(&nullSink, &received);
    state.SetLabel(withSink ? "one sink" : "no sink");
    benchmark::DoNotOptimize(received);
}
BENCHMARK(BM_LogLine)->Arg(0)->Arg(1);

// The direct debug print into a stack buffer, written nowhere.
void BM_DebugPrint(benchmark::State& state)
{
    const auto previous = setDebugPrintWriter(&nullWriter);
    int n = 0;
    for (auto _ : state)
        _gDebugPrint("frame %d took %d us\n", n++, 42);
    setDebugPrintWriter(previous);
}
BENCHMARK(BM_DebugPrint);

} // namespace
