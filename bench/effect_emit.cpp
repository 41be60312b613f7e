// The effect modules' `init` and `emitTarget` as the build runs them for one element: `init`
// once, then every target (2,000 fixture elements, or the 50 x 50 cells of a pixel matrix for
// the 2D effects) offered to a look builder that only counts what it is given.
#include "programming/presets/abstract_look_builder.h"

#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/programming/lkel.h"
#include "model/programming/look_sequence.h"
#include "model/programming/timeline_fragment.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// Gradient, flicker, rainbow, random, strobe, sparkle, 2D rainbow, 2D gradient and tiles.
#include "programming/presets/flicker_preset.h"
#include "programming/presets/gradient_2d_preset.h"
#include "programming/presets/gradient_preset.h"
#include "programming/presets/rainbow_2d_preset.h"
#include "programming/presets/rainbow_preset.h"
#include "programming/presets/random_preset.h"
#include "programming/presets/sparkle_preset.h"
#include "programming/presets/strobe_preset.h"
#include "programming/presets/tiles_preset.h"

#include "model/programming/flicker_params.h"
#include "model/programming/gradient_2d_params.h"
#include "model/programming/gradient_params.h"
#include "model/programming/rainbow_2d_params.h"
#include "model/programming/rainbow_params.h"
#include "model/programming/random_params.h"
#include "model/programming/sparkle_params.h"
#include "model/programming/strobe_params.h"
#include "model/programming/tiles_params.h"

namespace {

constexpr std::uint32_t sequenceBenchTargets = 2000;
constexpr std::uint32_t sequenceBenchSide = 50;

class CountingLookBuilder final : public TimelineBuilder::AbstractLookBuilder
{
public:
    void addStart(const Lkel& lkel, std::int32_t) override { count += lkel.getParamIndex() + 1; }
    int addSequence(LookSequence) override { return sequences++; }

    std::uint64_t count = 0;
    int sequences = 0;
};

// Intensity, cyan, magenta, yellow and colour temperature over 0..255.
FixtureModelElement sequenceBenchTarget()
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

template <class Record, class Fill>
TimelineFragment sequenceBenchElement(std::int32_t type, Fill fill)
{
    TimelineFragment element;
    element.start = 0;
    element.end = 60000;
    element.getTimelineEl().setType(type);
    fill(*element.getTimelineEl().value.template recordAs<Record>());
    return element;
}

ColourGradient sequenceBenchGradient()
{
    ColourGradient gradient;
    gradient.addPoint(0, RGBData::fromRgb(255, 0, 0));
    gradient.addPoint(20000, RGBData::fromRgb(255, 160, 0));
    gradient.addPoint(45000, RGBData::fromRgb(0, 120, 255));
    gradient.addPoint(65535, RGBData::fromRgb(200, 0, 255));
    return gradient;
}

// One element over a list of targets: `init` (through `initState`), then every target.
template <class Module, class Init> void runElementList(benchmark::State& bench, Init initState)
{
    const FixtureModelElement target = sequenceBenchTarget();
    for (auto _ : bench) {
        CountingLookBuilder builder;
        typename Module::State state;
        if (initState(state, builder))
            for (std::uint32_t id = 0; id < sequenceBenchTargets; ++id)
                Module::emitTarget(state, id, sequenceBenchTargets, id, target, 4094, 60000, 0, 0,
                                   builder);
        benchmark::DoNotOptimize(builder.count);
    }
    bench.SetItemsProcessed(bench.iterations() * sequenceBenchTargets);
}

// One element over the cells of a matrix.
template <class Module, class Init> void runMatrix(benchmark::State& bench, Init initState)
{
    const FixtureModelElement target = sequenceBenchTarget();
    for (auto _ : bench) {
        CountingLookBuilder builder;
        typename Module::State state;
        if (initState(state, builder))
            for (std::uint32_t y = 0; y < sequenceBenchSide; ++y)
                for (std::uint32_t x = 0; x < sequenceBenchSide; ++x)
                    Module::emitTarget(state, x, y, y * sequenceBenchSide + x, target, 1634, 60000,
                                       0, 0, builder);
        benchmark::DoNotOptimize(builder.count);
    }
    bench.SetItemsProcessed(bench.iterations() * sequenceBenchSide * sequenceBenchSide);
}

void BM_GradientEmit(benchmark::State& bench)
{
    const TimelineFragment element = sequenceBenchElement<GradientParams>(
        GradientPresetType, [](GradientParams& p) { p.gradient = sequenceBenchGradient(); });
    runElementList<GradientPreset>(bench, [&](GradientPreset::State& state, CountingLookBuilder&) {
        return GradientPreset::init(state, element);
    });
}

void BM_FlickerEmit(benchmark::State& bench)
{
    const TimelineFragment element =
        sequenceBenchElement<FlickerParams>(FlickerPresetType, [](FlickerParams& p) {
            p.gradient = sequenceBenchGradient();
            p.time = 30000;
            p.value1 = 42911;
            p.value3 = 128;
        });
    runElementList<FlickerPreset>(bench,
                                  [&](FlickerPreset::State& state, CountingLookBuilder& builder) {
                                      state.colourCount = 20;
                                      return FlickerPreset::init(state, element, builder);
                                  });
}

void BM_RainbowEmit(benchmark::State& bench)
{
    const TimelineFragment element =
        sequenceBenchElement<RainbowParams>(RainbowPresetType, [](RainbowParams& p) {
            p.colour = RGBData::fromRgb(255, 64, 0);
            p.period = {true, 8000};
            p.value1 = 2;
            p.value4 = 65536;
        });
    runElementList<RainbowPreset>(bench, [&](RainbowPreset::State& state, CountingLookBuilder&) {
        return RainbowPreset::init(state, element);
    });
}

void BM_RandomEmit(benchmark::State& bench)
{
    const TimelineFragment element =
        sequenceBenchElement<RandomParams>(RandomPresetType, [](RandomParams& p) {
            p.colours = {RGBData::fromRgb(255, 0, 0)};
            p.colourCount = 8;
            p.value1 = 1;
            p.regenerateColours();
            p.period = {true, 8000};
            p.fadeTime = 300;
        });
    runElementList<RandomPreset>(bench,
                                 [&](RandomPreset::State& state, CountingLookBuilder& builder) {
                                     return RandomPreset::init(state, element, builder);
                                 });
}

void BM_StrobeEmit(benchmark::State& bench)
{
    const TimelineFragment element =
        sequenceBenchElement<StrobeParams>(StrobePresetType, [](StrobeParams& p) {
            p.colour = RGBData::fromRgb(255, 255, 255);
            p.loopTime = 200;
            p.onTime = 40;
        });
    runElementList<StrobePreset>(bench, [&](StrobePreset::State& state, CountingLookBuilder&) {
        return StrobePreset::init(state, element);
    });
}

void BM_SparkleEmit(benchmark::State& bench)
{
    const TimelineFragment element =
        sequenceBenchElement<SparkleParams>(SparklePresetType, [](SparkleParams& p) {
            p.colour0 = RGBData::fromRgb(0, 0, 80);
            p.colour1 = RGBData::fromRgb(255, 255, 255);
            p.time = 1000;
            p.density = 6553;
        });
    runElementList<SparklePreset>(bench, [&](SparklePreset::State& state, CountingLookBuilder&) {
        return SparklePreset::init(state, element, sequenceBenchTargets, 0);
    });
}

void BM_Rainbow2dEmit(benchmark::State& bench)
{
    const TimelineFragment element =
        sequenceBenchElement<Rainbow2DParams>(Rainbow2DPresetType, [](Rainbow2DParams& p) {
            p.startColour = RGBData::fromRgb(255, 0, 0);
            p.period = {true, 6000};
            p.contour.type = 1;
        });
    runMatrix<Rainbow2dPreset>(bench, [&](Rainbow2dPreset::State& state, CountingLookBuilder&) {
        return Rainbow2dPreset::init(state, element, sequenceBenchSide, sequenceBenchSide);
    });
}

void BM_Gradient2dEmit(benchmark::State& bench)
{
    const TimelineFragment element =
        sequenceBenchElement<Gradient2DParams>(Gradient2DPresetType, [](Gradient2DParams& p) {
            p.gradient = sequenceBenchGradient();
            p.contour.type = 2;
        });
    runMatrix<Gradient2dPreset>(bench, [&](Gradient2dPreset::State& state, CountingLookBuilder&) {
        return Gradient2dPreset::init(state, element, sequenceBenchSide, sequenceBenchSide);
    });
}

void BM_TilesEmit(benchmark::State& bench)
{
    const TimelineFragment element =
        sequenceBenchElement<TilesParams>(TilesPresetType, [](TilesParams& p) {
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
    runMatrix<TilesPreset>(bench, [&](TilesPreset::State& state, CountingLookBuilder& builder) {
        return TilesPreset::init(state, element, sequenceBenchSide, sequenceBenchSide, builder);
    });
}

} // namespace

BENCHMARK(BM_GradientEmit);
BENCHMARK(BM_FlickerEmit);
BENCHMARK(BM_RainbowEmit);
BENCHMARK(BM_RandomEmit);
BENCHMARK(BM_StrobeEmit);
BENCHMARK(BM_SparkleEmit);
BENCHMARK(BM_Rainbow2dEmit);
BENCHMARK(BM_Gradient2dEmit);
BENCHMARK(BM_TilesEmit);
