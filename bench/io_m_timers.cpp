// The IO-module refresh with 2,000 running timers, none of them due: IoM::refresh over 20
// modules of 100 timers each, beside a bare high-priority round trip to another QThread that
// walks a std::set of 2,000 timer records making the same comparison. Goal: at most twice the
// bare pass. The same project with its timers stopped shows what the refresh costs without
// the timer pass (the modules' garbage-collection steps).
#include "support/event_round_trip.h"
#include "support/io_m_bench_project.h"

#include "io_modules/io_modules_api.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int timerModuleCount = 20;
constexpr int timersPerModule = 100;

// Each module holds 100 hour-long timers, started or not.
QByteArray timerScript(bool started)
{
    return QByteArray("local all = {} for i = 1, ") + QByteArray::number(timersPerModule) +
           " do local t = iomodules.Timer.new() t.interval = 3600000 "
           "t.timeout_handler = function() end " +
           (started ? "t:start() " : "") + "all[i] = t end module.shared_table.timers = all";
}

void BM_IoMRefreshWithTimers(benchmark::State& state)
{
    IoMBenchProject project(timerModuleCount, timerScript(state.range(0) != 0));
    IoM::initialise(project.modules(), QString(), QString());
    IoM::heartbeat();
    std::int64_t time = 0;
    for (auto _ : state)
        IoM::refresh(++time);
    IoM::shutdown();
}
BENCHMARK(BM_IoMRefreshWithTimers)->ArgName("started")->Arg(1)->Arg(0);

struct BareTimer
{
    std::int64_t start = 0;
    std::int64_t interval = 360000;
};

void BM_BareTimerPassRoundTrip(benchmark::State& state)
{
    std::vector<std::unique_ptr<BareTimer>> all;
    std::set<BareTimer*> timers;
    for (int i = 0; i < timerModuleCount * timersPerModule; ++i) {
        all.push_back(std::make_unique<BareTimer>());
        timers.insert(all.back().get());
    }
    std::int64_t time = 0;
    int due = 0;
    BenchRoundTrip::run(state, [&] {
        ++time;
        for (const BareTimer* timer : timers)
            due += time - timer->start >= timer->interval;
    });
    benchmark::DoNotOptimize(due);
}
BENCHMARK(BM_BareTimerPassRoundTrip);

} // namespace
