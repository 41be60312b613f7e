// Frame-array renders on a 50 x 50 matrix: frames rendered per second on one core by the
// gradient mesh (8 stops per point), noise (improved Perlin and simplex, 3 octaves) and ripple
// (50 ripples, anti-aliased) renderers; and for each the build's ".fa" write (renderFrameArray
// into the project's file) as bytes per second beside a plain memcpy and a write(2) of the same
// bytes in the same run.
#include "support/frame_bench_project.h"

#include "build/build_task.h"
#include "model/fix_or_group_key.h"
#include "model/programming/gradient_mesh_params.h"
#include "model/programming/perlin_noise_params.h"
#include "model/programming/ripple_params.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/timeline_fragment.h"
#include "programming/presets/gradient_mesh_preset.h"
#include "programming/presets/gradient_noise_preset.h"
#include "programming/presets/ripple_preset.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <functional>

namespace frame_array_render_bench {

using FrameBench::matrixSide;

// Two seconds of loop: 60 frames per file.
constexpr std::uint32_t renderPeriodMs = 2000;

ColourGradient benchGradient()
{
    ColourGradient gradient;
    gradient.addPoint(0, RGBData::fromRgb(0, 0, 60));
    gradient.addPoint(20000, RGBData::fromRgb(0, 180, 255));
    gradient.addPoint(45000, RGBData::fromRgb(255, 120, 0));
    gradient.addPoint(65535, RGBData::fromRgb(255, 255, 255));
    return gradient;
}

GradientMeshParams meshPayload()
{
    GradientMeshParams p;
    p.colours = {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 255, 60),
                 RGBData::fromRgb(20, 40, 255), RGBData::fromRgb(255, 230, 0)};
    p.period = {true, renderPeriodMs};
    p.meshWidth = 5;
    p.meshHeight = 4;
    p.flag1 = 1;
    p.value1 = 8;
    p.word1 = 65536;
    p.word2 = 40000;
    p.flag2 = 1;
    p.value2 = 2;
    p.value3 = 77;
    return p;
}

PerlinNoiseParams noisePayload(std::uint8_t type)
{
    PerlinNoiseParams p;
    p.gradient = benchGradient();
    p.period = {true, renderPeriodMs};
    p.phaseShift = 30;
    p.xScale = 3.0f;
    p.yScale = 3.0f;
    p.rate = 2.0f;
    p.depth = 3;
    p.value1 = type;
    p.seed = 5;
    return p;
}

RippleParams ripplePayload()
{
    RippleParams p;
    p.period = {true, renderPeriodMs};
    p.colour = RGBData::fromRgb(0, 0, 30);
    p.gradient = benchGradient();
    p.antiAliasing = 1;
    p.rippleFade = 1;
    p.ripples = 50;
    p.speed = 20.0f;
    p.width = 3;
    p.rippleType = 0;
    p.rippleLifetime = 1500;
    p.positionSeed = 9;
    return p;
}

// Every cell of one frame per iteration, the phase running through the loop.
void renderFrames(benchmark::State& state, const FrameArrayRenderer& renderer)
{
    const std::uint32_t frames = renderer.frameCount(0);
    std::uint32_t frame = 0;
    for (auto _ : state) {
        const double phase = double(frame) / double(frames);
        for (int y = 0; y < matrixSide; ++y)
            for (int x = 0; x < matrixSide; ++x)
                benchmark::DoNotOptimize(renderer.colourAt(x, y, phase));
        frame = (frame + 1) % frames;
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderMeshFrames(benchmark::State& state)
{
    const GradientMeshParams payload = meshPayload();
    const GradientMeshPreset::Renderer renderer(payload, matrixSide, matrixSide);
    renderFrames(state, renderer);
}
BENCHMARK(BM_RenderMeshFrames)->Unit(benchmark::kMillisecond);

void BM_RenderNoiseFrames(benchmark::State& state)
{
    const PerlinNoiseParams payload = noisePayload(std::uint8_t(state.range(0)));
    const GradientNoisePreset::Renderer renderer(payload, matrixSide, matrixSide);
    renderFrames(state, renderer);
}
BENCHMARK(BM_RenderNoiseFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderRippleFrames(benchmark::State& state)
{
    const RippleParams payload = ripplePayload();
    const RipplePreset::Renderer renderer(payload, matrixSide, matrixSide, 10000, payload.colour);
    renderFrames(state, renderer);
}
BENCHMARK(BM_RenderRippleFrames)->Unit(benchmark::kMillisecond);

using RebuildFunction = int (*)(const TimelineFragment&, const std::atomic<bool>&);

// The whole build of one element per iteration into a new frame array's file.
template <class Payload>
void writeFiles(benchmark::State& state, std::int32_t type, const Payload& payload,
                RebuildFunction rebuild)
{
    FrameBench::MatrixProject project;
    BuildTask::startPool(project.folder(), 1);
    TimelineFragment element;
    element.getTimelineEl().setType(type);
    *element.getTimelineEl().value.recordAs<Payload>() = payload;
    element.getTimelineEl().linkedRows.insert(FixOrGroupKey::pixelMatrix(project.addPixelMatrix()));
    element.start = 0;
    element.end = 10000;
    const std::atomic<bool> cancel{false};
    double bytes = 0;
    double seconds = 0;
    FrameBench::ReferenceCopies reference;
    for (auto _ : state) {
        state.PauseTiming();
        element.frameArray = project.addFrameArray();
        state.ResumeTiming();
        const auto start = FrameBench::BenchClock::now();
        rebuild(element, cancel);
        const double elapsed = FrameBench::secondsSince(start);
        seconds += elapsed;
        state.SetIterationTime(elapsed);
        const QString path =
            BuildTask::frameArrayFolder() +
            Archive::ConstObjectPtr<FrameArray>::find(element.frameArray)->identifier().toString() +
            ".fa";
        const double written = double(QFileInfo(path).size());
        bytes += written;
        reference.run(project.folder(), std::size_t(written));
        QFile::remove(path);
    }
    FrameBench::reportRates(state, bytes, seconds, reference);
    BuildTask::stopPool();
}

void BM_WriteMeshFile(benchmark::State& state)
{
    writeFiles(state, GradientMeshPresetType, meshPayload(),
               &GradientMeshPreset::rebuildFrameArray);
}
BENCHMARK(BM_WriteMeshFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteNoiseFile(benchmark::State& state)
{
    writeFiles(state, PerlinNoisePresetType, noisePayload(std::uint8_t(state.range(0))),
               &GradientNoisePreset::rebuildFrameArray);
}
BENCHMARK(BM_WriteNoiseFile)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteRippleFile(benchmark::State& state)
{
    writeFiles(state, RipplePresetType, ripplePayload(), &RipplePreset::rebuildFrameArray);
}
BENCHMARK(BM_WriteRippleFile)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace frame_array_render_bench
