// The device helpers' pages at work: a wait page that waits 10 s on a predicate that stays false
// (the process's CPU time over the wall time, reported as "cpu_percent"; goal at most 5 % of one
// core), and the device list's cards for 24 and for 240 devices (40 controllers, 200 touch
// stations): building every card through the delegate, and one beacon toggle that repaints all
// of them (goal: 240 at most ten times 24, the toggle with 240 under 16 ms).
#include "helpers/checked_device_item_delegate.h"
#include "helpers/predicate.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/node_beacon.h"
#include "network/node_beacon_controller.h"

#include "models/discovered_devices_model.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

namespace {

// The lit and selected node of the bench's beacon.
class BenchBeaconController : public NodeBeaconController
{
public:
    NodeKey selectedNode() const override { return m_selected; }
    NodeKey beaconNode() const override { return m_lit; }
    void setSelectedNode(const NodeKey& key) override { m_selected = key; }
    void setBeacon(bool on) override { m_lit = on ? m_selected : NodeKey(); }

private:
    NodeKey m_selected;
    NodeKey m_lit;
};

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_WaitPageIdle(benchmark::State& state)
{
    QWidget helper;
    WaitForPredicatePage page(&helper);
    for (auto _ : state) {
        page.setPredicate(Predicate::wrap([] { return false; }));
        QTimer::singleShot(10000, &page, [&page] { page.leave(HelperLeaveReason::Cancel); });
        const double cpuBefore = processCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        page.startWork();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        state.counters["cpu_percent"] = (processCpuSeconds() - cpuBefore) * 100.0 / wall;
    }
}
BENCHMARK(BM_WaitPageIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// A device table of the given size: a fifth controllers, the rest touch stations, all online
// with an address, the third ones needing configuration.
void fillDevices(QStandardItemModel& model, int count)
{
    model.setRowCount(count);
    model.setColumnCount(DiscoveredDevicesModel::columns);
    for (int row = 0; row < count; ++row) {
        const std::uint8_t type = row % 6 == 0 ? 7 : 111;
        const QModelIndex index = model.index(row, 0);
        model.setData(index, QStringLiteral("Device %1").arg(row), Qt::DisplayRole);
        model.setData(index, QVariant::fromValue(NodeKey(type, QString::number(10000 + row))),
                      Qt::EditRole);
        model.setData(index, true, DiscoveredDevicesModel::ReachableRole);
        model.setData(index, true, DiscoveredDevicesModel::SecurityInitialisedRole);
        model.setData(index, row % 3 != 0, DiscoveredDevicesModel::ConfiguredRole);
        model.setData(index, true, DiscoveredDevicesModel::FirmwareInOrderRole);
        model.setData(model.index(row, 3),
                      QStringLiteral("10.0.%1.%2").arg(row / 250).arg(row % 250));
        model.setData(model.index(row, 5), QUuid::createUuid(), Qt::EditRole);
        model.setData(model.index(row, 6), QStringLiteral("Project"));
    }
}

struct CardBench
{
    explicit CardBench(int count) : beacon(controller), delegate(&beacon)
    {
        fillDevices(model, count);
        delegate.configurable = true;
        view.resize(400, 600);
        option.initFrom(&view);
        option.widget = &view;
        option.rect = QRect(0, 0, 400, 70);
        option.state = QStyle::State_Enabled;
        option.font = QApplication::font();
    }

    BenchBeaconController controller;
    NodeBeacon beacon;
    CheckedDeviceItemDelegate delegate;
    QStandardItemModel model;
    QWidget view;
    QStyleOptionViewItem option;
};

void BM_BuildDeviceCards(benchmark::State& state)
{
    CardBench bench(int(state.range(0)));
    for (auto _ : state) {
        for (int row = 0; row < bench.model.rowCount(); ++row) {
            CardStyle card = bench.delegate.createItem(bench.option, bench.model.index(row, 0));
            benchmark::DoNotOptimize(card.detail);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDeviceCards)->Arg(24)->Arg(240)->Unit(benchmark::kMicrosecond);

void BM_BeaconToggleRepaint(benchmark::State& state)
{
    CardBench bench(int(state.range(0)));
    QImage canvas(400, 70, QImage::Format_ARGB32_Premultiplied);
    int toggled = 0;
    for (auto _ : state) {
        const NodeKey key = NodeKey::fromVariant(
            bench.model.index(toggled++ % bench.model.rowCount(), 0).data(Qt::EditRole));
        bench.beacon.setBeacon(key, !bench.beacon.isBeaconOn(key));
        QPainter painter(&canvas);
        for (int row = 0; row < bench.model.rowCount(); ++row)
            bench.delegate.paint(&painter, bench.option, bench.model.index(row, 0));
    }
}
BENCHMARK(BM_BeaconToggleRepaint)->Arg(24)->Arg(240)->Unit(benchmark::kMillisecond);

} // namespace
