// The DALI controller's addressing run over the in-process bus double, which answers each frame
// as soon as the event loop turns: "Readdress All Ballasts" on a line of 1, 8 and 64 ballasts
// without short addresses, whose random addresses the bus draws from its seed. Reported: the
// forward frames per addressed ballast (mean, and the most any one ballast took: the frames
// from one WITHDRAW to the next), what a person waits for on a real line (22 ms per frame plus
// the 200 ms pause after RANDOMISE and the 50 ms after each PROGRAM SHORT ADDRESS), and the
// controller's own time per frame (the run's time without those pauses; it includes the bus
// double's decoding and the event loop, so it bounds the controller's share from above).
// Goals: at most 303 forward frames for any one ballast, a mean under 200 over 64 ballasts,
// under 0.25 ms of the controller's own work per frame.
#include "dali_bench_bus.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int daliLineFrameMilliseconds = 22;
constexpr std::uint32_t daliWithdrawFrame = 0xAB00;

void daliReaddressAll(benchmark::State& state)
{
    const int count = int(state.range(0));
    DaliBenchBus bench(SimulatedDaliBus::unaddressedGear(count, false));
    if (!bench.online()) {
        state.SkipWithError("the bus is not online");
        return;
    }
    QAction* readdress = bench.controller->actions(Dali::FrameType::ControlGear).readdressAll;
    std::size_t forward = 0;
    std::size_t most = 0;
    double ownSeconds = 0;
    bool addressed = true;
    for (auto _ : state) {
        state.PauseTiming();
        for (SimulatedDaliBus::Device& device : bench.nodes.bus.devices())
            device.shortAddress.reset();
        bench.nodes.sent.clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        readdress->activate(QAction::Trigger);
        bench.runToTheEnd();
        ownSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() -
            (DaliController::randomisePauseMilliseconds +
             count * DaliController::programPauseMilliseconds) /
                1000.0;
        // Forward frames of the run: all but the six start and six end frames.
        forward = bench.nodes.sent.size() - 12;
        std::size_t since = 6;
        most = 0;
        for (std::size_t at = 6; at < bench.nodes.sent.size() - 6; ++at) {
            if (bench.nodes.sent[at].frame.data == daliWithdrawFrame) {
                most = std::max(most, at + 1 - since);
                since = at + 1;
            }
        }
        addressed =
            addressed &&
            bench.controller->ballastModel(bench.controller->interfaceId())->rowCount() == count;
    }
    if (!addressed)
        state.SkipWithError("the run did not address every ballast");
    state.counters["frames"] = double(forward);
    state.counters["frames_per_ballast"] = double(forward) / count;
    state.counters["most_frames_one_ballast"] = double(most);
    state.counters["line_seconds"] =
        (double(forward) * daliLineFrameMilliseconds + DaliController::randomisePauseMilliseconds +
         count * DaliController::programPauseMilliseconds) /
        1000.0;
    state.counters["own_ms_per_frame"] =
        ownSeconds * 1000.0 / double(state.iterations()) / double(forward);
}
BENCHMARK(daliReaddressAll)
    ->Arg(1)
    ->Arg(8)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

} // namespace
