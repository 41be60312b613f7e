// The node controller's tick over 40 known nodes (no interfaces, no direct addresses: the lost
// test is the work) beside a walk of a std::map of 40 records; both count the allocations per
// iteration (goal: none in the tick, and within 2x of the walk). As root, in a network namespace
// of its own: start to 40 found and 40 ready sessions of 40 simulated controllers, beside a bare
// socket sending the same request and collecting the 40 replies (goal: within 2x).
#include "network/node_controller.h"
#include "network/discovery_controller.h"
#include "network/message/discovery_datagram.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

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

// The 40 simulated controllers in the far namespace; null (the benchmark skipped) without root.
std::unique_ptr<QProcess> startFortyControllers(NamespacePair& network, benchmark::State& state)
{
    if (!network.isReady()) {
        state.SkipWithError(network.reason().toStdString().c_str());
        return nullptr;
    }
    NetworkScope::set(NetworkScope::All);
    NetworkInterfaces::clear();
    NetworkInterfaces::refresh();
    auto controllers = network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                                             {QStringLiteral("--count"), QStringLiteral("40"),
                                              QStringLiteral("--version"), QStringLiteral("2.0.3"),
                                              QStringLiteral("--subnet"), QStringLiteral("24")});
    if (!controllers->waitForReadyRead(20000)) {
        state.SkipWithError("the simulated controllers did not start");
        return nullptr;
    }
    return controllers;
}

template <typename Condition> void runUntil(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void startToFortyReadySessions(benchmark::State& state)
{
    NamespacePair network;
    const auto controllers = startFortyControllers(network, state);
    if (!controllers)
        return;
    for (auto _ : state) {
        NodeController controller;
        int found = 0;
        int ready = 0;
        QObject::connect(&controller, &NodeController::nodeFound, [&found] { ++found; });
        QObject::connect(&controller, &NodeController::nodeConnected, [&ready] { ++ready; });
        controller.start();
        runUntil([&] { return found == nodeCount && ready == nodeCount; });
        state.counters["found"] = found;
        state.counters["ready"] = ready;
        controller.stop();
    }
    stopCapture(*controllers);
}
BENCHMARK(startToFortyReadySessions)->Unit(benchmark::kMillisecond)->Iterations(5);

void bareSocketFortyReplies(benchmark::State& state)
{
    NamespacePair network;
    const auto controllers = startFortyControllers(network, state);
    if (!controllers)
        return;
    const QByteArray request = NetMessage::buildDiscoveryRequest();
    for (auto _ : state) {
        QUdpSocket socket;
        socket.bind(QHostAddress(NamespacePair::firstAddress), 0);
        socket.writeDatagram(request, QHostAddress(DiscoveryController::groupAddress),
                             DiscoveryController::requestPort);
        int replies = 0;
        runUntil([&] {
            while (socket.hasPendingDatagrams()) {
                socket.receiveDatagram();
                ++replies;
            }
            return replies >= nodeCount;
        });
        state.counters["replies"] = replies;
    }
    stopCapture(*controllers);
}
BENCHMARK(bareSocketFortyReplies)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
