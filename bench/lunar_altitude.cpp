// The Moon's altitude, which the rise and set scan evaluates minute by minute: the position with
// the series' term sines from angle sums (the altitude's form) beside each term's own sine and
// cosine, the altitude at a site, and a day's rise and set at a high latitude. The goal: the
// angle-sum position takes at most half the time of the direct one.
#include "scheduling/lunar/astro_moon_position.h"
#include "scheduling/lunar/lunar_calculations.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr std::int64_t start2024 = 1704067200000;
constexpr std::int64_t minuteMs = 60000;

void positionAt(benchmark::State& state, Astro::SeriesArguments arguments)
{
    std::int64_t minute = 0;
    for (auto _ : state) {
        const Astro::MoonPosition p = Astro::moonPosition(
            Astro::dynamicalFromMilliseconds(start2024 + minute++ * minuteMs), true, arguments);
        benchmark::DoNotOptimize(p.declination.degrees());
    }
}

void BM_MoonPositionAngleSums(benchmark::State& state)
{
    positionAt(state, Astro::SeriesArguments::AngleSums);
}
BENCHMARK(BM_MoonPositionAngleSums);

void BM_MoonPositionDirect(benchmark::State& state)
{
    positionAt(state, Astro::SeriesArguments::Direct);
}
BENCHMARK(BM_MoonPositionDirect);

void BM_MoonAltitudeBerlin(benchmark::State& state)
{
    std::int64_t minute = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Lunar::moonAltitude(
            Astro::dynamicalFromMilliseconds(start2024 + minute++ * minuteMs), 52.5, -13.4));
}
BENCHMARK(BM_MoonAltitudeBerlin);

// Each iteration a day later, at 69 degrees north.
void BM_RiseAndSetAfter69North(benchmark::State& state)
{
    std::int64_t day = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Lunar::riseAndSetAfter(
            Astro::dynamicalFromMilliseconds(start2024 + day++ * 1440 * minuteMs), 69.0, 0.0));
}
BENCHMARK(BM_RiseAndSetAfter69North);

} // namespace
