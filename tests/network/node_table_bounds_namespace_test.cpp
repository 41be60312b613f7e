// What the network can make the node controller hold, in a network namespace: a real controller
// is found and connected, then 10,000 fake controllers answer every discovery request; the table
// stays within its bounds, the open descriptors within the table's bound over what was open
// before, and the real controller stays in the table and connected. A beacon whose serial is
// longer than the 15 bytes the serial fields carry is dropped. Without root the test skips.
#include "network/node_controller.h"

#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "support/event_wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace NodeTableBoundsTesting {

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

// Spins the event loop for the time, or until the condition holds when one is given.
template <typename Condition> bool spinFor(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        processEventsWaiting(50);
    return condition();
}

std::unique_ptr<QProcess> startController(NamespacePair& network, const QStringList& arguments)
{
    auto process =
        network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                              QStringList{QStringLiteral("--version"), QStringLiteral("2.0.3"),
                                          QStringLiteral("--subnet"), QStringLiteral("24")} +
                                  arguments);
    if (!process->waitForReadyRead(20000) || !process->readLine().startsWith("ready"))
        return nullptr;
    return process;
}

} // namespace NodeTableBoundsTesting

using namespace NodeTableBoundsTesting;

TEST(NodeTableBoundsNamespace, TenThousandFakeControllersStayWithinTheBounds)
{
    NetworkScopeGuard everywhere{NetworkScope::All};
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    NetworkInterfaces::clear();
    NetworkInterfaces::refresh();
    auto real = startController(network, {QStringLiteral("--serial"), QStringLiteral("4711")});
    ASSERT_TRUE(real);
    const int before = openDescriptors();
    NodeController controller;
    const NodeKey key(7, QStringLiteral("4711"));
    controller.start();
    ASSERT_TRUE(spinFor([&] { return controller.isConnected(key); }, 20000));

    auto fakes = startController(network, {QStringLiteral("--serial"), QStringLiteral("100000"),
                                           QStringLiteral("--count"), QStringLiteral("10000"),
                                           QStringLiteral("--port"), QStringLiteral("38010")});
    ASSERT_TRUE(fakes);
    auto longSerial =
        startController(network, {QStringLiteral("--serial"), QStringLiteral("1234567890123456"),
                                  QStringLiteral("--port"), QStringLiteral("38011")});
    ASSERT_TRUE(longSerial);
    // The table fills, then three more discovery rounds come in.
    spinFor([&] { return controller.getAllNodes().size() >= NodeController::nodesPerInterface; },
            30000);
    spinFor([] { return false; }, 3 * NodeController::tickMilliseconds);

    EXPECT_LE(controller.getAllNodes().size(), NodeController::nodesPerInterface);
    EXPECT_GE(controller.getAllNodes().size(), NodeController::nodesPerInterface / 2)
        << "the flood reached the table";
    const int during = openDescriptors();
    ::testing::Test::RecordProperty("descriptorsAdded", during - before);
    EXPECT_LE(during - before, int(NodeController::nodesPerInterface) + 64)
        << before << " before, " << during << " during the flood";
    EXPECT_TRUE(controller.hasNode(key));
    EXPECT_TRUE(controller.isConnected(key));
    EXPECT_FALSE(controller.hasNode(NodeKey(7, QStringLiteral("1234567890123456"))));
    EXPECT_FALSE(controller.hasNode(NodeKey(7, QStringLiteral("123456789012345"))));

    controller.stop();
    for (auto* process : {fakes.get(), longSerial.get(), real.get()})
        stopCapture(*process);
    NetworkInterfaces::clear();
}
