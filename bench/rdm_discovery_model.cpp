// RDM discovery's costs on the main thread, where the discovery helper runs them. The model:
// auto-addressing in its worst case for one universe (512 devices of footprint 1, each its own
// group, a kept patch that leaves 256 free ranges; goal under 50 ms on one core), and the device
// list with the existing patch applied for 512 devices (goal under 5 ms). And the relay: 512
// scripted device reports of the in-process simulated controller on 127.0.0.1 through the node
// controller to RdmDeviceDiscovery::deviceDiscovered (goal: the last within 200 ms of the first).
#include "model/rdm_discovery_model.h"
#include "network/node_controller.h"
#include "network/node_rdm_universe_comms.h"
#include "network/rdm_device_discovery.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int rdmBenchDevices = 512;

// Footprint 1, each of its own model (so each its own group), all at the first channel.
std::vector<Rdm::DeviceInfo> rdmBenchRecords()
{
    std::vector<Rdm::DeviceInfo> records;
    for (int i = 0; i < rdmBenchDevices; ++i) {
        Rdm::DeviceInfo info;
        info.uid = {0x4C55, 0, std::uint32_t(i + 1)};
        info.model = std::uint16_t(i);
        info.personality = 1;
        info.personalityCount = 1;
        info.footprint = 1;
        info.startAddress = 1;
        records.push_back(info);
    }
    return records;
}

// Every even channel taken by a pixture's channel: 256 free ranges of one channel.
PatchRecordContainer rdmBenchPatch()
{
    PatchRecordContainer patch;
    for (std::uint16_t channel = 0; channel < 512; channel += 2) {
        PatchRecordContainer::Entry entry;
        entry.fixtureId = channel;
        entry.pixtureContainerId = 1;
        entry.universeId = 1;
        entry.address = channel;
        entry.channelCount = 1;
        patch.insert(entry);
    }
    return patch;
}

void rdmAutoAddressWorstCase(benchmark::State& state)
{
    Rdm::DiscoveryModel model;
    model.setDevices(rdmBenchRecords());
    const PatchRecordContainer patch = rdmBenchPatch();
    model.applyExistingPatch(patch.universeRange(1), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.autoAddress(false));
}
BENCHMARK(rdmAutoAddressWorstCase)->Unit(benchmark::kMillisecond);

void rdmDevicesWithTheExistingPatch(benchmark::State& state)
{
    const std::vector<Rdm::DeviceInfo> records = rdmBenchRecords();
    const PatchRecordContainer patch = rdmBenchPatch();
    Rdm::DiscoveryModel model;
    for (auto _ : state) {
        model.setDevices(records);
        benchmark::DoNotOptimize(model.applyExistingPatch(patch.universeRange(1), true).size());
    }
}
BENCHMARK(rdmDevicesWithTheExistingPatch)->Unit(benchmark::kMillisecond);

template <typename Condition> bool rdmSpinFor(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void rdmReportsThroughTheNodeController(benchmark::State& state)
{
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("8830");
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.rdmDevices = rdmBenchRecords();
    SimulatedController simulated(identity);
    NodeController controller;
    const NodeKey key(7, identity.serial);
    if (!simulated.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        state.SkipWithError("no session port");
        return;
    }
    controller.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated.sessionPort())});
    auto comms = std::make_shared<NodeRdmUniverseComms>(controller);
    comms->universeKey.kind = 1;
    comms->setNode(key.deviceType, key.serial);
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms);
    if (!rdmSpinFor([&] { return discovery.status() == RdmDeviceDiscovery::Ready; }, 5000)) {
        state.SkipWithError("the simulated controller is not ready for discovery");
        return;
    }
    int found = 0;
    QElapsedTimer sinceFirst;
    double spread = 0;
    QObject::connect(&discovery, &RdmDeviceDiscovery::deviceDiscovered, [&] {
        if (found++ == 0)
            sinceFirst.start();
        else if (found == rdmBenchDevices)
            spread = double(sinceFirst.nsecsElapsed()) / 1e9;
    });
    for (auto _ : state) {
        found = 0;
        spread = 0;
        discovery.startDiscovery();
        if (!rdmSpinFor([&] { return discovery.status() == RdmDeviceDiscovery::Ready; }, 10000) ||
            found != rdmBenchDevices) {
            state.SkipWithError("the run did not end with every device");
            break;
        }
        state.SetIterationTime(spread);
    }
    controller.stop();
}
BENCHMARK(rdmReportsThroughTheNodeController)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
