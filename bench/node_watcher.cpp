// 300 node watchers on one controller and one configuration change, each watcher reading the
// node again, beside 300 plain copies of the node's record from the controller. Goal: within 3x
// of the copies.
#include "network/node_watcher.h"
#include "network/node_controller.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int watcherCount = 300;

// A controller that knows one node from a beacon, with a status of a few accounts.
struct OneNode
{
    OneNode()
        : controller(
              nullptr, [] { return std::int64_t(1000); },
              [] { return std::vector<NetworkInterfaceMonitor::Interface>(); })
    {
        const NetMessage::Beacon beacon = {{"type", "GNV5"},     {"serial", "2001"},
                                           {"version", "1.0.0"}, {"port", "38008"},
                                           {"subnet", "8"},      {"wheel", "3"}};
        QObject::connect(&controller, &NodeController::nodeFound,
                         [this](const NodeKey& found) { key = found; });
        controller.onDiscoveryBeacon(
            beacon, QHostAddress(QHostAddress::LocalHost), 38007,
            QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    }

    NodeController controller;
    NodeKey key;
};

void BM_WatchersRefreshOnOneChange(benchmark::State& state)
{
    OneNode node;
    std::vector<std::unique_ptr<NodeWatcher>> watchers;
    for (int i = 0; i < watcherCount; ++i) {
        watchers.push_back(std::make_unique<NodeWatcher>(&node.controller));
        watchers.back()->setNodeKey(node.key);
    }
    if (!watchers.back()->isLocal())
        state.SkipWithError("the node was not found");
    for (auto _ : state)
        emit node.controller.nodeConfigChanged(node.key);
    state.SetItemsProcessed(state.iterations() * watcherCount);
}
BENCHMARK(BM_WatchersRefreshOnOneChange);

void BM_PlainRecordCopies(benchmark::State& state)
{
    OneNode node;
    for (auto _ : state) {
        for (int i = 0; i < watcherCount; ++i) {
            NodeInfo copy = node.controller.getNodeInfo(node.key);
            benchmark::DoNotOptimize(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * watcherCount);
}
BENCHMARK(BM_PlainRecordCopies);

} // namespace
