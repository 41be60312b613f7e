// Effect module costs: `init` once and `emitTarget` for every target of one element, over 2,000
// fixture elements for the one-dimensional effects and over the 2,500 cells of a 50 x 50 pixel
// matrix for the 2D effects (time per target). The targets mix colour through intensity, cyan,
// magenta, yellow and colour temperature, so each emits five records; the look builder only
// counts them.
#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/burst_2d_preset.h"
#include "programming/presets/burst_preset.h"
#include "programming/presets/chase_2d_preset.h"
#include "programming/presets/chase_preset.h"
#include "programming/presets/colour_on_colour_2d_preset.h"
#include "programming/presets/colour_on_colour_preset.h"
#include "programming/presets/flicker_preset.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/gradient_preset.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/random_preset.h"
#include "programming/presets/sparkle_preset.h"
#include "programming/presets/strobe_preset.h"
#include "programming/presets/tiles_preset.h"

#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/programming/burst_2d_params.h"
#include "model/programming/burst_params.h"
#include "model/programming/chase_2d_params.h"
#include "model/programming/chase_params.h"
#include "model/programming/flicker_params.h"
#include "model/programming/gradient_2d_params.h"
#include "model/programming/gradient_params.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/rainbow_2d_params.h"
#include "model/programming/rainbow_params.h"
#include "model/programming/random_params.h"
#include "model/programming/sparkle_params.h"
#include "model/programming/strobe_params.h"
#include "model/programming/tiles_params.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_2d_params.h"
#include "model/programming/wave_params.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace waveform_effect_bench {

constexpr std::uint32_t targetCount = 2000;
constexpr std::uint32_t matrixSide = 50;

class CountingLookBuilder final : public TimelineBuilder::AbstractLookBuilder
{
public:
    void addStart(const Lkel& lkel, std::int32_t) override
    {
        ++starts;
        checksum += lkel.getData();
    }
    int addSequence(LookSequence) override { return sequences++; }

    std::int64_t starts = 0;
    std::uint32_t checksum = 0;
    int sequences = 0;
};

FixtureModelElement colourTarget()
{
    FixtureModelElement element;
    element.flags = FixtureModelElement::ColourMixing | FixtureModelElement::TunableWhite;
    for (std::uint32_t part = 0; part < 5; ++part) {
        Parameter parameter;
        parameter.type = Parameter::Ltp8Bit;
        parameter.ranges = {ParamRange(0, 255, QString(), ParamRange::Proportional)};
        element.parameters[part] = parameter;
    }
    return element;
}

template <class Record, class Fill> TimelineFragment element(std::int32_t type, Fill fill)
{
    TimelineFragment fragment;
    fragment.start = 0;
    fragment.end = 60000;
    TimelineEl& el = fragment.getTimelineEl();
    el.setType(type);
    fill(*el.value.template recordAs<Record>());
    return fragment;
}

ContourParameters radial()
{
    ContourParameters contour;
    contour.type = 1;
    contour.setRepeatCount(65536);
    contour.setRepeatStyle(1);
    return contour;
}

const RGBData white = RGBData::fromRgb(255, 255, 255);
const RGBData blue = RGBData::fromRgb(0, 0, 255);

template <class Module, class Init> void runTargets(benchmark::State& state, Init init)
{
    const FixtureModelElement target = colourTarget();
    for (auto _ : state) {
        CountingLookBuilder builder;
        typename Module::State effect;
        if (init(effect, builder))
            for (std::uint32_t at = 0; at < targetCount; ++at)
                Module::emitTarget(effect, at, targetCount, at, target, 3500, 60000, 100, 0,
                                   builder);
        benchmark::DoNotOptimize(builder.checksum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(targetCount));
}

template <class Module, class Init> void runCells(benchmark::State& state, Init init)
{
    const FixtureModelElement target = colourTarget();
    for (auto _ : state) {
        CountingLookBuilder builder;
        typename Module::State effect;
        if (init(effect, builder))
            for (std::uint32_t y = 0; y < matrixSide; ++y)
                for (std::uint32_t x = 0; x < matrixSide; ++x)
                    Module::emitTarget(effect, x, y, y * matrixSide + x, target, 1634, 60000, 100,
                                       0, builder);
        benchmark::DoNotOptimize(builder.checksum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(matrixSide * matrixSide));
}

void BM_BurstPerTarget(benchmark::State& state)
{
    const TimelineFragment fragment = element<BurstParams>(BurstPresetType, [](BurstParams& p) {
        p.topColour = white;
        p.baseColour = blue;
        p.period = {true, 10000};
        p.shape = 1;
        p.pulseWidth = 100;
        p.pulseSpeed = 100;
    });
    runTargets<BurstPreset>(state, [&](BurstPreset::State& effect, CountingLookBuilder&) {
        return BurstPreset::init(effect, fragment, targetCount);
    });
}
BENCHMARK(BM_BurstPerTarget)->Unit(benchmark::kMicrosecond);

void BM_WavePerTarget(benchmark::State& state)
{
    const TimelineFragment fragment = element<WaveParams>(WavePresetType, [](WaveParams& p) {
        p.colour1 = white;
        p.colour0 = blue;
        p.period = {true, 10000};
        p.repeatCount = 3;
        p.value2 = 1;
        p.shape = 1;
        p.density = 100;
    });
    runTargets<ColourOnColourPreset>(
        state, [&](ColourOnColourPreset::State& effect, CountingLookBuilder&) {
            return ColourOnColourPreset::init(effect, fragment);
        });
}
BENCHMARK(BM_WavePerTarget)->Unit(benchmark::kMicrosecond);

void BM_ChasePerTarget(benchmark::State& state)
{
    const TimelineFragment fragment = element<ChaseParams>(ChasePresetType, [](ChaseParams& p) {
        p.colours = {white, blue, RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 255, 0)};
        p.period = {true, 8000};
        p.fadeTime = 500;
        p.value1 = 1;
        p.mode = 2;
    });
    runTargets<ChasePreset>(state, [&](ChasePreset::State& effect, CountingLookBuilder& builder) {
        return ChasePreset::init(effect, fragment, builder);
    });
}
BENCHMARK(BM_ChasePerTarget)->Unit(benchmark::kMicrosecond);

void BM_Burst2dPerCell(benchmark::State& state)
{
    const TimelineFragment fragment =
        element<Burst2DParams>(Burst2DPresetType, [](Burst2DParams& p) {
            p.topColour = white;
            p.backgroundColour = blue;
            p.period = {true, 10000};
            p.contour = radial();
            p.shape = 1;
            p.pulseWidth = 100;
            p.pulseSpeed = 100;
        });
    runCells<Burst2dPreset>(state, [&](Burst2dPreset::State& effect, CountingLookBuilder&) {
        return Burst2dPreset::init(effect, fragment, matrixSide, matrixSide);
    });
}
BENCHMARK(BM_Burst2dPerCell)->Unit(benchmark::kMicrosecond);

void BM_Wave2dPerCell(benchmark::State& state)
{
    const TimelineFragment fragment = element<Wave2DParams>(Wave2DPresetType, [](Wave2DParams& p) {
        p.topColour = white;
        p.backgroundColour = blue;
        p.period = {true, 10000};
        p.contour = radial();
        p.shape = 1;
        p.pulseWidth = 50;
    });
    runCells<ColourOnColour2dPreset>(
        state, [&](ColourOnColour2dPreset::State& effect, CountingLookBuilder&) {
            return ColourOnColour2dPreset::init(effect, fragment, matrixSide, matrixSide);
        });
}
BENCHMARK(BM_Wave2dPerCell)->Unit(benchmark::kMicrosecond);

void BM_Chase2dPerCell(benchmark::State& state)
{
    const TimelineFragment fragment =
        element<Chase2DParams>(Chase2DPresetType, [](Chase2DParams& p) {
            p.colours = {white, blue, RGBData::fromRgb(255, 0, 0)};
            p.period = {true, 6000};
            p.fadeTime = 500;
            p.contour = radial();
        });
    runCells<Chase2dPreset>(state, [&](Chase2dPreset::State& effect, CountingLookBuilder& builder) {
        return Chase2dPreset::init(effect, fragment, matrixSide, matrixSide, builder);
    });
}
BENCHMARK(BM_Chase2dPerCell)->Unit(benchmark::kMicrosecond);

// Gradient, Flicker, Rainbow, Random, Strobe, Sparkle, 2D Rainbow, 2D Gradient and Tiles.

ColourGradient sequenceBenchGradient()
{
    ColourGradient gradient;
    gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
    gradient.addPoint(20000, RGBData::fromRgb(255, 160, 0));
    gradient.addPoint(45000, RGBData::fromRgb(0, 120, 255));
    gradient.addPoint(65535, RGBData::fromRgb(200, 0, 255));
    return gradient;
}

void BM_GradientEmit(benchmark::State& bench)
{
    const TimelineFragment fragment = element<GradientParams>(
        GradientPresetType, [](GradientParams& p) { p.gradient = sequenceBenchGradient(); });
    runTargets<GradientPreset>(bench, [&](GradientPreset::State& state, CountingLookBuilder&) {
        return GradientPreset::init(state, fragment);
    });
}

void BM_FlickerEmit(benchmark::State& bench)
{
    const TimelineFragment fragment =
        element<FlickerParams>(FlickerPresetType, [](FlickerParams& p) {
            p.gradient = sequenceBenchGradient();
            p.time = 30000;
            p.value1 = 42911;
            p.value3 = 128;
        });
    runTargets<FlickerPreset>(bench,
                              [&](FlickerPreset::State& state, CountingLookBuilder& builder) {
                                  state.colourCount = 20;
                                  return FlickerPreset::init(state, fragment, builder);
                              });
}

void BM_RainbowEmit(benchmark::State& bench)
{
    const TimelineFragment fragment =
        element<RainbowParams>(RainbowPresetType, [](RainbowParams& p) {
            p.colour = RGBData::fromRgb(255, 64, 0);
            p.period = {true, 8000};
            p.value1 = 2;
            p.value4 = 65536;
        });
    runTargets<RainbowPreset>(bench, [&](RainbowPreset::State& state, CountingLookBuilder&) {
        return RainbowPreset::init(state, fragment);
    });
}

void BM_RandomEmit(benchmark::State& bench)
{
    const TimelineFragment fragment = element<RandomParams>(RandomPresetType, [](RandomParams& p) {
        p.colours = {RGBData::fromRgb(255, 0, 0)};
        p.colourCount = 8;
        p.value1 = 1;
        p.regenerateColours();
        p.period = {true, 8000};
        p.fadeTime = 300;
    });
    runTargets<RandomPreset>(bench, [&](RandomPreset::State& state, CountingLookBuilder& builder) {
        return RandomPreset::init(state, fragment, builder);
    });
}

void BM_StrobeEmit(benchmark::State& bench)
{
    const TimelineFragment fragment = element<StrobeParams>(StrobePresetType, [](StrobeParams& p) {
        p.colour = RGBData::fromRgb(255, 255, 255);
        p.loopTime = 200;
        p.onTime = 40;
    });
    runTargets<StrobePreset>(bench, [&](StrobePreset::State& state, CountingLookBuilder&) {
        return StrobePreset::init(state, fragment);
    });
}

void BM_SparkleEmit(benchmark::State& bench)
{
    const TimelineFragment fragment =
        element<SparkleParams>(SparklePresetType, [](SparkleParams& p) {
            p.colour0 = RGBData::fromRgb(0, 0, 80);
            p.colour1 = RGBData::fromRgb(255, 255, 255);
            p.time = 1000;
            p.density = 6553;
        });
    runTargets<SparklePreset>(bench, [&](SparklePreset::State& state, CountingLookBuilder&) {
        return SparklePreset::init(state, fragment, targetCount, 0);
    });
}

void BM_Rainbow2dEmit(benchmark::State& bench)
{
    const TimelineFragment fragment =
        element<Rainbow2DParams>(Rainbow2DPresetType, [](Rainbow2DParams& p) {
            p.startColour = RGBData::fromRgb(255, 0, 0);
            p.period = {true, 6000};
            p.contour.type = 1;
        });
    runCells<Rainbow2dPreset>(bench, [&](Rainbow2dPreset::State& state, CountingLookBuilder&) {
        return Rainbow2dPreset::init(state, fragment, matrixSide, matrixSide);
    });
}

void BM_Gradient2dEmit(benchmark::State& bench)
{
    const TimelineFragment fragment =
        element<Gradient2DParams>(Gradient2DPresetType, [](Gradient2DParams& p) {
            p.gradient = sequenceBenchGradient();
            p.contour.type = 2;
        });
    runCells<Gradient2dPreset>(bench, [&](Gradient2dPreset::State& state, CountingLookBuilder&) {
        return Gradient2dPreset::init(state, fragment, matrixSide, matrixSide);
    });
}

void BM_TilesEmit(benchmark::State& bench)
{
    const TimelineFragment fragment = element<TilesParams>(TilesPresetType, [](TilesParams& p) {
        p.gradient = sequenceBenchGradient();
        p.period = {true, 8000};
        p.fadeTime = 500;
        p.stepsPerPeriod = 4;
        p.value1 = 4;
        p.tileWidth = 5;
        p.tileHeight = 5;
        p.value2 = 2;
        p.value3 = 3;
    });
    runCells<TilesPreset>(bench, [&](TilesPreset::State& state, CountingLookBuilder& builder) {
        return TilesPreset::init(state, fragment, matrixSide, matrixSide, builder);
    });
}

BENCHMARK(BM_GradientEmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlickerEmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RainbowEmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RandomEmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrobeEmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparkleEmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rainbow2dEmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gradient2dEmit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TilesEmit)->Unit(benchmark::kMicrosecond);

} // namespace waveform_effect_bench
