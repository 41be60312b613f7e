// The IO-module runtime's per-tick refresh: IoM::refresh with 20 loaded modules (one garbage
// collection step each) beside a bare round trip, a high-priority event posted to an object on
// another QThread and a std::future waited for. Goal: at most 3 times the bare round trip.
#include "support/event_round_trip.h"
#include "support/io_m_bench_project.h"

#include "io_modules/io_modules_api.h"

#include <benchmark/benchmark.h>

namespace {

// 20 modules, each keeping a little garbage-producing state.
void BM_IoMRefresh(benchmark::State& state)
{
    IoMBenchProject project(
        20, "local t = {} for i = 1, 200 do t[i] = {i} end module.shared_table.t = t");
    IoM::initialise(project.modules(), QString(), QString());
    IoM::heartbeat();
    std::int64_t time = 0;
    for (auto _ : state)
        IoM::refresh(++time);
    IoM::shutdown();
}
BENCHMARK(BM_IoMRefresh);

void BM_BareEventRoundTrip(benchmark::State& state)
{
    BenchRoundTrip::run(state);
}
BENCHMARK(BM_BareEventRoundTrip);

} // namespace
