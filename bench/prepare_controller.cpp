// The controller preparation's waits end promptly once the controller has answered: a helper
// holding the preparation module, a new controller simulated in-process on 127.0.0.1 and reached
// by its address; each of the 20 runs initialises the security of a fresh controller (switched
// off, Commit). The time measured runs from the node controller taking the reply that makes the
// wait's predicate true (the controller's answer that says it is initialised) to the checklist
// page being current again: the same wait page and return path as the network and reboot waits.
// Goal: at most 50 ms (one 10 ms poll, one refresh and the navigation); "median_ms" and
// "worst_ms" over the runs.
#include "helpers/configure_node_checklist_page.h"
#include "helpers/prepare_controller_helper_module.h"

#include "network/node_configuration_checklist.h"
#include "network/node_controller.h"
#include "network/node_editor.h"

#include "widgets/card_button.h"
#include "widgets/util/helper/helper_widget.h"

#include "tests/tools/simulated_controller/simulated_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QByteArray benchSalt()
{
    return QByteArray::fromHex("c1c2c3c4c5c6c7c8c9cacbcccdcecfd0d1d2d3d4d5d6d7d8d9dadbdcdddedf");
}

template <typename Condition> bool turnUntil(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return condition();
}

// One prepared step: the latency, or none when the run went wrong.
class PreparationRun
{
public:
    PreparationRun(NodeController& nodes, const NodeKey& key)
        : m_helper(nullptr), m_module(new PrepareControllerHelperModule(&m_helper, nodes)),
          m_nodes(nodes), m_key(key)
    {
        m_module->setFirstPageButtonMask(HelperNavigation::Back | HelperNavigation::Finish |
                                         HelperNavigation::Cancel);
        m_helper.retranslate();
        m_module->setNodeKey(key);
        m_module->start();
        m_helper.resize(800, 600);
        m_helper.open();
        QObject::connect(&m_helper, &HelperWidget::pageChanged, [this](HelperPageId id) {
            if (m_answered && !m_back &&
                id == m_module->pageId(PrepareControllerHelperModule::ChecklistPage))
                m_back = Clock::now();
        });
    }

    bool on(int key) const
    {
        return m_helper.pageId(m_helper.getCurrentPage()) == m_module->pageId(key);
    }
    void clickCard(std::uint32_t step)
    {
        QTest::mouseClick(m_module->checklistPage()->card(step), Qt::LeftButton);
    }

    // The moment the node controller took the reply after which the condition holds, while the
    // wait page of the key is current.
    template <typename Condition> void watchReply(int waitKey, Condition condition)
    {
        const auto seen = [this, waitKey, condition](const NodeKey& key) {
            if (key == m_key && !m_answered && on(waitKey) && condition())
                m_answered = Clock::now();
        };
        QObject::connect(&m_nodes, &NodeController::nodeConfigChanged, &m_helper, seen);
        QObject::connect(&m_nodes, &NodeController::nodeConnected, &m_helper, seen);
        QObject::connect(&m_nodes, &NodeController::nodeFound, &m_helper, seen);
    }

    std::optional<double> latencyMilliseconds(int milliseconds)
    {
        turnUntil([this] { return m_back.has_value(); }, milliseconds);
        if (!m_answered || !m_back)
            return std::nullopt;
        return std::chrono::duration<double, std::milli>(*m_back - *m_answered).count();
    }

    HelperWidget m_helper;
    PrepareControllerHelperModule* m_module;

private:
    NodeController& m_nodes;
    NodeKey m_key;
    std::optional<Clock::time_point> m_answered;
    std::optional<Clock::time_point> m_back;
};

class ControllerBench
{
public:
    // The direct nodes are asked for their identity every 100 ms (the node controller's own
    // tick does it every 2500 ms, with a discovery request the bench leaves out): the time
    // measured starts with the answer, so the pace only shortens the runs.
    ControllerBench()
    {
        m_nodes.setLoginSaltSource(benchSalt);
        QObject::connect(&m_walk, &QTimer::timeout, &m_nodes,
                         [this] { m_nodes.walkDirectNodes(); });
        m_walk.start(100);
    }

    SimulatedController* add(SimulatedController::Identity identity)
    {
        identity.port = 0;
        identity.subnet = QStringLiteral("8");
        identity.salt = benchSalt();
        auto controller = std::make_unique<SimulatedController>(identity);
        if (!controller->listenForSessions(QHostAddress(QHostAddress::LocalHost)))
            return nullptr;
        m_addresses.insert(QStringLiteral("127.0.0.1:%1").arg(controller->sessionPort()));
        m_nodes.setDirectAddresses(m_addresses);
        const NodeKey key(7, identity.serial);
        if (!turnUntil([&] { return m_nodes.hasNode(key); }, 10000))
            return nullptr;
        m_controllers.push_back(std::move(controller));
        return m_controllers.back().get();
    }

    NodeController m_nodes;

private:
    QTimer m_walk;
    std::set<QString> m_addresses;
    std::vector<std::unique_ptr<SimulatedController>> m_controllers;
};

void report(benchmark::State& state, std::vector<double> latencies, int runs)
{
    if (latencies.size() != std::size_t(runs)) {
        state.SkipWithError("a run did not come back to the checklist");
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["median_ms"] =
        (latencies[latencies.size() / 2 - 1] + latencies[latencies.size() / 2]) / 2;
    state.counters["worst_ms"] = latencies.back();
}

constexpr int runs = 20;

void BM_SecurityWaitEnds(benchmark::State& state)
{
    ControllerBench bench;
    std::vector<double> latencies;
    int serial = 9100;
    for (auto _ : state) {
        SimulatedController::Identity identity;
        identity.serial = QString::number(++serial);
        identity.version = QStringLiteral("2.0.3");
        identity.uninitialised = true;
        const NodeKey key(7, identity.serial);
        if (!bench.add(identity)) {
            state.SkipWithError("the simulated controller was not connected");
            return;
        }
        PreparationRun run(bench.m_nodes, key);
        NodeController& nodes = bench.m_nodes;
        run.watchReply(PrepareControllerHelperModule::SecurityWaitPage, [&nodes, key] {
            return !(nodes.getNodeInfo(key).flags & NodeInfo::Uninitialised);
        });
        run.clickCard(NodeConfigurationChecklist::InitialiseSecurity);
        QTest::mouseClick(run.m_helper.finishButton(), Qt::LeftButton);
        const std::optional<double> latency = run.latencyMilliseconds(30000);
        if (latency) {
            latencies.push_back(*latency);
            state.SetIterationTime(*latency / 1000.0);
        }
    }
    report(state, latencies, runs);
}
BENCHMARK(BM_SecurityWaitEnds)->Iterations(runs)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
