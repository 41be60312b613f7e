// The DALI controller's own work per frame, over the in-process bus double that answers each
// frame as soon as the event loop turns: one "Find Addressed Ballasts" run over a bus with gear
// at all 64 short addresses (192 queries between the six start and six end frames), and some
// 10,000 backward frames of which every second is a stray, handed to the controller's receiver
// with 5,001 frames pending. Goal: under 0.25 ms per frame, so that on a real line (some 20-25 ms
// per forward and backward frame) the application adds under 1 % to the 4-5 s the bus takes for a
// full query. The first figure includes the bus double's own decoding and the event loop, so it
// bounds the controller's share from above.
#include "dali_bench_bus.h"

#include <QAction>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>

namespace {

constexpr int daliBenchStartAndEndFrames = 12;
constexpr int daliBenchStrayRounds = 5000;

void daliFindAddressedBallasts(benchmark::State& state)
{
    DaliBenchBus bench(SimulatedDaliBus::scriptedGear(DaliBallastModel::addressCount, 3, false));
    if (!bench.online()) {
        state.SkipWithError("the bus is not online");
        return;
    }
    QAction* find = bench.controller->actions(Dali::FrameType::ControlGear).findAddressed;
    for (auto _ : state) {
        bench.nodes.sent.clear();
        find->activate(QAction::Trigger);
        bench.runToTheEnd();
    }
    const auto frames = double(DaliController::addressQueryTotal + daliBenchStartAndEndFrames);
    if (bench.nodes.sent.size() != std::size_t(frames) ||
        bench.controller->ballastModel(bench.controller->interfaceId())->rowCount() != 64)
        state.SkipWithError("the run did not find every ballast");
    state.counters["frames"] = frames;
    state.counters["per_frame"] = benchmark::Counter(
        frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(daliFindAddressedBallasts)->Unit(benchmark::kMillisecond)->UseRealTime();

// 5,001 identification frames pending (ENABLE DEVICE TYPE once and START IDENTIFICATION twice,
// 1,667 times), then their answers, each after a stray: 10,002 backward frames.
void daliTenThousandBackwardFrames(benchmark::State& state)
{
    DaliBenchBus bench({});
    if (!bench.online()) {
        state.SkipWithError("the bus is not online");
        return;
    }
    QAction* identify = bench.controller->actions(Dali::FrameType::ControlGear).identifyEmergency;
    const Dali::BackwardFrame stray{Dali::BackwardsMessage{0x1FFFF, 16, 1, 1}, 0, true};
    std::vector<Dali::BackwardFrame> answers;
    bool matched = true;
    for (auto _ : state) {
        state.PauseTiming();
        bench.nodes.sent.clear();
        for (int i = 0; i < daliBenchStrayRounds / 3 + 1; ++i) {
            identify->setChecked(true);
            identify->setChecked(false);
        }
        // The double's own answers are dropped: only the ones below come.
        QCoreApplication::removePostedEvents(&bench.nodes);
        answers.clear();
        for (const auto& sent : bench.nodes.sent)
            answers.push_back(Dali::BackwardFrame{sent.frame, 0, false});
        state.ResumeTiming();
        for (const Dali::BackwardFrame& answer : answers) {
            bench.nodes.deliver(stray);
            bench.nodes.deliver(answer);
        }
        matched = matched && bench.controller->pendingFrames().empty();
    }
    if (!matched)
        state.SkipWithError("an answer was not matched");
    state.counters["frames"] = double(2 * answers.size());
    state.counters["per_frame"] = benchmark::Counter(double(2 * answers.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(daliTenThousandBackwardFrames)->Unit(benchmark::kMillisecond);

} // namespace
