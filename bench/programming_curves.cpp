// Curve lookups as the playback engine and the renderers run them per channel and per frame:
// crossfade blends, effect-table scales (interpolated and stepped) and dimmer-curve lookups
// (8 and 16 bits), all in integer arithmetic.
#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// One frame of a universe: 512 channels at spread positions.
constexpr int curveBenchChannels = 512;

std::int64_t channelPosition(int channel, std::int64_t frame)
{
    return (std::int64_t(channel) * 127 + frame * 331) & 0xFFFF;
}

void crossfadeBlend(benchmark::State& state)
{
    const CrossfadePath path = CrossfadePath::defaultPath(6);
    std::int64_t frame = 0;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int channel = 0; channel < curveBenchChannels; ++channel)
            sum += path.mix(0, 65535, channelPosition(channel, frame));
        benchmark::DoNotOptimize(sum);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * curveBenchChannels);
}

void effectTableScale(benchmark::State& state)
{
    const FxTable table = FxTable::defaultTable(4);
    const bool stepped = state.range(0) != 0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int channel = 0; channel < curveBenchChannels; ++channel) {
            const std::int64_t c = channelPosition(channel, frame);
            sum += stepped ? table.steppedValue(255, c) : table.value(255, c);
        }
        benchmark::DoNotOptimize(sum);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * curveBenchChannels);
}

void dimmerLookup(benchmark::State& state)
{
    const DimmerCurve curve = DimmerCurve::defaultCurve(7);
    const bool wide = state.range(0) != 0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int channel = 0; channel < curveBenchChannels; ++channel) {
            const auto v = std::int32_t(channelPosition(channel, frame));
            sum += wide ? curve.lookup16(v) : curve.lookup8(v & 0xFF);
        }
        benchmark::DoNotOptimize(sum);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * curveBenchChannels);
}

} // namespace

BENCHMARK(crossfadeBlend);
BENCHMARK(effectTableScale)->Arg(0)->Arg(1);
BENCHMARK(dimmerLookup)->Arg(0)->Arg(1);
