// The node watcher and node editor on the real node controller, against the simulated
// controller's session side on loopback: the login seen through the watcher, the network
// settings applied by SET_CONFIGURATION, a refused apply, no security request for a usable node,
// the clock sent in the node's zone, and the display-settings edit on the controller's request.
#include "network/node_controller.h"
#include "network/node_editor.h"
#include "network/remote_device_editor.h"

#include "tests/tools/simulated_controller/simulated_controller.h"

#include "network/message/net_message.h"
#include "network/message/status_payloads.h"
#include "support/event_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace NodeEditingRequestsTesting {

QByteArray editingSalt()
{
    return QByteArray::fromHex("4142434445464748494a4b4c4d4e4f505152535455565758595a5b5c5d5e");
}

template <typename Condition> bool turnEditingUntil(Condition condition, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        processEventsWaiting(20);
    return condition();
}

class NodeEditingRequestsTest : public ::testing::Test
{
protected:
    NodeEditingRequestsTest()
        : controller(
              nullptr, [this] { return now; },
              [] { return std::vector<NetworkInterfaceMonitor::Interface>(); })
    {
        controller.setLoginSaltSource(editingSalt);
    }

    // The simulated controller with the account "admin" / "secret", reached by a direct
    // address; the editor follows it once it is connected and has reported its status.
    bool connect(SimulatedController::Identity identity = {})
    {
        key = NodeKey(7, QStringLiteral("8810"));
        identity.port = 0;
        identity.serial = key.serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = editingSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        identity.guestRights = 0x1;
        simulated = std::make_unique<SimulatedController>(identity);
        if (!simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)))
            return false;
        controller.setDirectAddresses(
            {QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        editor.setNodeKey(key);
        return turnEditingUntil(
            [&] { return controller.isConnected(key) && editor.userCount() == 1; });
    }

    std::int64_t now = 1000000;
    NodeKey key;
    std::unique_ptr<SimulatedController> simulated;
    NodeController controller;
    NodeEditor editor{&controller};
};

} // namespace NodeEditingRequestsTesting

using namespace NodeEditingRequestsTesting;

TEST_F(NodeEditingRequestsTest, TheWatcherFollowsTheStatusAndTheLogin)
{
    SimulatedController::Identity identity;
    identity.status.testPattern = 2;
    identity.status.statusFlags = 0x100000;
    identity.status.projectUuid = QUuid::createUuid();
    ASSERT_TRUE(connect(identity));
    EXPECT_TRUE(editor.isLocal());
    EXPECT_TRUE(editor.isConnected());
    EXPECT_TRUE(editor.hasUser(QStringLiteral("admin")));
    EXPECT_TRUE(editor.isAdmin(QStringLiteral("admin")));
    EXPECT_EQ(editor.guestPermissions(), 0x1u);
    EXPECT_TRUE(editor.isRunningTestPattern());
    EXPECT_TRUE(editor.isRunningProject(identity.status.projectUuid));
    controller.markNode(key);
    EXPECT_FALSE(editor.isRunningProject(identity.status.projectUuid));

    EXPECT_FALSE(editor.isLoggedInUser(QStringLiteral("admin")));
    QSignalSpy changed(&editor, &NodeWatcher::nodeChanged);
    EXPECT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    EXPECT_GE(changed.count(), 1) << "nodeAuthenticated";
    EXPECT_TRUE(editor.isAuthenticated());
    EXPECT_TRUE(editor.isLoggedInUser(QStringLiteral("admin")));
    EXPECT_FALSE(editor.isLoggedInUser(QStringLiteral("other")));
}

TEST_F(NodeEditingRequestsTest, NetworkSettingsGoOutAsSetConfiguration)
{
    ASSERT_TRUE(connect());
    ASSERT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    EXPECT_TRUE(editor.applyEdit());
    editor.beginEdit();
    EXPECT_TRUE(editor.applyEdit()) << "unchanged";
    EXPECT_TRUE(simulated->recorded().configurations.empty());

    editor.pendingSettings().logLevel = 6;
    editor.pendingSettings().sntpServer = 0x0A000009;
    EXPECT_TRUE(editor.applyEdit());
    ASSERT_EQ(simulated->recorded().configurations.size(), 1u);
    NetMessage::Buffer expected;
    const int length = NetMessage::buildSetConfiguration(expected, editor.networkSettings());
    EXPECT_EQ(simulated->recorded().configurations[0], QByteArray(expected.data(), length));
    EXPECT_EQ(editor.networkSettings().logLevel, 6);
    EXPECT_FALSE(editor.isModified());

    // A node that refuses: the edit stays open, the current settings stay.
    simulated.reset();
    SimulatedController::Identity refusing;
    refusing.resultCodes[NetMessage::SET_CONFIGURATION] = 3;
    controller.setDirectAddresses({});
    now += NodeController::lostMilliseconds + 1;
    controller.checkLostNodes();
    ASSERT_TRUE(connect(refusing));
    // The remembered login is replayed on the reconnect.
    ASSERT_TRUE(turnEditingUntil([&] { return controller.isAuthenticated(key); }));
    editor.beginEdit();
    editor.pendingSettings().dnsServer2 = 0x01010101;
    EXPECT_FALSE(editor.applyEdit());
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(editor.networkSettings().dnsServer2, 0u);
    editor.cancelEdit();
    EXPECT_FALSE(editor.isModified());
}

TEST_F(NodeEditingRequestsTest, SecurityOfAUsableNodeAndTheClockInTheNodesZone)
{
    SimulatedController::Identity identity;
    identity.status.utcOffsetMinutes = -300;
    ASSERT_TRUE(connect(identity));
    ASSERT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    EXPECT_FALSE(editor.initialiseSecurity(QStringLiteral("first"), QStringLiteral("password")));
    EXPECT_TRUE(simulated->recorded().setPasswords.empty());

    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-300 * 60);
    EXPECT_TRUE(editor.setClockToNow());
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(-300 * 60);
    ASSERT_EQ(simulated->recorded().clocks.size(), 1u);
    const DateTime sent = simulated->recorded().clocks[0];
    const QDateTime asSent(QDate(2000 + sent.year, sent.month + 1, sent.day + 1),
                           QTime(sent.hour, sent.minute, sent.second), Qt::UTC);
    EXPECT_LE(before.addSecs(-1), asSent);
    EXPECT_LE(asSent, after);
    EXPECT_EQ(sent.weekday, asSent.date().dayOfWeek() % 7);
}

TEST_F(NodeEditingRequestsTest, DisplaySettingsGoThroughTheControllersRequest)
{
    ASSERT_TRUE(connect());
    RemoteDeviceEditor display(&controller);
    display.setNodeKey(key);
    display.beginDisplayEdit();
    display.pendingDisplaySettings().normalBrightness = 99;
    // Only datagram-only remote devices take display settings: the controller refuses at once.
    EXPECT_FALSE(display.applyDisplayEdit());
    EXPECT_TRUE(display.isDisplayEditModified());
}
