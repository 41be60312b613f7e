// The node controller's tick over 40 known nodes (no interfaces, no direct addresses: the lost
// test is the work) beside a walk of a std::map of 40 records; both count the allocations per
// iteration (goal: none in the tick, and within 2x of the walk).
#include "network/node_controller.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

namespace {

std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

constexpr int nodeCount = 40;

void tickOverFortyNodes(benchmark::State& state)
{
    std::int64_t now = 1000000;
    NodeController controller(
        nullptr, [&now] { return now; },
        [] { return std::vector<NetworkInterfaceMonitor::Interface>(); });
    const int loopback = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
    for (int i = 0; i < nodeCount; ++i) {
        controller.onDiscoveryBeacon({{"type", "GNV5"},
                                      {"serial", QString::number(1000 + i)},
                                      {"version", "1.0.0"},
                                      {"port", "38008"},
                                      {"subnet", "8"}},
                                     QHostAddress(QHostAddress::LocalHost), 38007, loopback);
    }
    const long before = allocations;
    for (auto _ : state)
        controller.tick();
    state.counters["allocations"] =
        double(allocations - before) /
        double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["nodes"] = double(controller.getAllNodes().size());
}
BENCHMARK(tickOverFortyNodes);

void walkMapOfForty(benchmark::State& state)
{
    std::map<NodeKey, NodeInfo> records;
    for (int i = 0; i < nodeCount; ++i)
        records[NodeKey(111, QString::number(1000 + i))].lastSeen = 1000000;
    const std::int64_t now = 1000000;
    const long before = allocations;
    for (auto _ : state) {
        int recent = 0;
        for (const auto& [key, record] : records)
            recent += now - record.lastSeen <= 10000 ? 1 : 0;
        benchmark::DoNotOptimize(recent);
    }
    state.counters["allocations"] =
        double(allocations - before) /
        double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(walkMapOfForty);

} // namespace
