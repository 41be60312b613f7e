// The node controller's blocking requests, logins, transfers, live output, DALI queues,
// identify and RDM against the simulated controller's session side on loopback, reached by a
// direct address. The simulated controller checks every login digest itself with the shared
// salt and records what its sessions receive.
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_entry.h"

#include "log_lines.h"
#include "support/kind_table_database.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "appengine/usage_tracker.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "model/controller.h"
#include "model/node_network_settings.h"
#include "model/remote_device.h"
#include "network/message/output_payloads.h"
#include "network/message/session_payloads.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "output/dali_output_event.h"
#include "output/dmx_output_event.h"
#include "output/live_output_frame.h"
#include "protocols/dali_live_commands.h"
#include "protocols/login_digest.h"
#include "support/event_wait.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace NodeRequestsTesting {

QByteArray testSalt()
{
    return QByteArray::fromHex("2122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e");
}

template <typename Condition> bool turnUntil(Condition condition, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        processEventsWaiting(20);
    return condition();
}

void turnFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        processEventsWaiting(10);
}

QSharedPointer<QIODevice> openBuffer(const QByteArray& bytes = QByteArray())
{
    auto buffer = QSharedPointer<QBuffer>::create();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

class NodeRequestsTest : public KindTableDatabaseTest
{
protected:
    NodeRequestsTest()
        : controller(
              nullptr, [this] { return now; },
              [] { return std::vector<NetworkInterfaceMonitor::Interface>(); })
    {
        controller.setLoginSaltSource(testSalt);
    }

    // The simulated controller with an administrator account "admin" / "secret" and the
    // session's rights; the node's entry once it is found and ready.
    NodeEntry* connect(SimulatedController::Identity identity = {}, std::uint32_t rights = 0)
    {
        key = NodeKey(7, QStringLiteral("8800"));
        identity.port = 0;
        identity.serial = key.serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = rights;
        identity.salt = testSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x4});
        simulated = std::make_unique<SimulatedController>(identity);
        if (!simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)))
            return nullptr;
        controller.setDirectAddresses(
            {QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        if (!turnUntil([&] { return controller.isConnected(key); }))
            return nullptr;
        return controller.entry(key);
    }

    // A fresh simulated controller: the old node is lost first, so that the new one enters.
    NodeEntry* reconnect(SimulatedController::Identity identity = {}, std::uint32_t rights = 0)
    {
        simulated.reset();
        controller.setDirectAddresses({});
        now += NodeController::lostMilliseconds + 1;
        controller.checkLostNodes();
        return connect(std::move(identity), rights);
    }

    const SimulatedController::Recorded& recorded() const { return simulated->recorded(); }

    std::int64_t now = 1000000;
    NodeKey key;
    std::unique_ptr<SimulatedController> simulated;
    NodeController controller;
};

} // namespace NodeRequestsTesting

using NodeRequestsTesting::NodeRequestsTest;
using NodeRequestsTesting::openBuffer;
using NodeRequestsTesting::turnFor;
using NodeRequestsTesting::turnUntil;

TEST_F(NodeRequestsTest, RequestsInARowEachGetTheirReplyAndANestedOneDoesNotWait)
{
    ASSERT_TRUE(connect({}, 0x4));
    EXPECT_EQ(controller.createUser(key, QStringLiteral("anna"), 0x2, QStringLiteral("pw")), 0);
    EXPECT_TRUE(controller.setClock(key, QDateTime(QDate(2026, 3, 1), QTime(12, 0))));

    // Started from a timer while a wait runs: sent, but answered 1 (login: 0, nothing sent).
    int nested = -1;
    int nestedLogin = -1;
    QTimer::singleShot(0, &controller, [&] {
        nested = controller.deleteUser(key, QStringLiteral("anna"));
        nestedLogin = controller.login(key, QStringLiteral("admin"), QStringLiteral("secret"));
    });
    EXPECT_EQ(controller.setGuestPermissions(key, 0x1), 0);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(nestedLogin, 0);
    ASSERT_TRUE(turnUntil([&] { return recorded().userEdits.size() == 3; }));
    EXPECT_EQ(recorded().userEdits[2].operation, NetMessage::USER_REMOVE);
    EXPECT_TRUE(recorded().logins.empty());
    EXPECT_FALSE(controller.isWaiting());
}

TEST_F(NodeRequestsTest, AResultForAnotherTypeKeepsWaitingAndARemovedNodeEndsTheWait)
{
    SimulatedController::Identity identity;
    identity.answerDelays[NetMessage::SET_CLOCK] = 300;
    NodeEntry* node = connect(identity, 0x4);
    ASSERT_TRUE(node);
    QTimer::singleShot(50, &controller, [&] {
        NetMessage::Buffer buffer;
        const int length = NetMessage::buildResult(buffer, NetMessage::USER_EDIT, 0);
        controller.dispatchNodeMessage(NetMessage::Message(buffer.data(), length), *node);
    });
    // Nor does the right type from another node.
    NodeEntry stray(nullptr, true);
    QTimer::singleShot(100, &controller, [&] {
        NetMessage::Buffer buffer;
        const int length = NetMessage::buildResult(buffer, NetMessage::SET_CLOCK, 7);
        controller.dispatchNodeMessage(NetMessage::Message(buffer.data(), length), stray);
    });
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(controller.setClock(key, QDateTime(QDate(2026, 1, 2), QTime(3, 4))));
    EXPECT_GE(timer.elapsed(), 250);

    // A node lost mid-wait ends the wait with 1 at once.
    SimulatedController::Identity silent;
    silent.answerDelays[NetMessage::USER_EDIT] = -1;
    ASSERT_TRUE(reconnect(silent, 0x4));
    QTimer::singleShot(50, &controller, [&] {
        now += NodeController::lostMilliseconds + 1;
        controller.checkLostNodes();
    });
    timer.restart();
    EXPECT_EQ(controller.deleteUser(key, QStringLiteral("anna")), 1);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(controller.hasNode(key));
}

TEST_F(NodeRequestsTest, ARequestStartedRightAfterTheReplyDoesNotTakeOverTheWait)
{
    // The reply ends the wait, but the loop returns only once the handler that carried it is
    // done: a request that handler starts must not wait in between, nor take the reply away.
    SimulatedController::Identity identity;
    identity.answerDelays[NetMessage::SET_CLOCK] = -1;
    NodeEntry* node = connect(identity, 0x4);
    ASSERT_TRUE(node);
    int nested = -1;
    QTimer::singleShot(50, &controller, [&] {
        NetMessage::Buffer buffer;
        const int length = NetMessage::buildResult(buffer, NetMessage::SET_CLOCK, 0);
        controller.dispatchNodeMessage(NetMessage::Message(buffer.data(), length), *node);
        nested = controller.deleteUser(key, QStringLiteral("anna"));
    });
    EXPECT_TRUE(controller.setClock(key, QDateTime(QDate(2026, 1, 2), QTime(3, 4))));
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(controller.isWaiting());
    // The nested request was still sent.
    ASSERT_TRUE(turnUntil([&] { return recorded().userEdits.size() == 1; }));
    EXPECT_EQ(recorded().userEdits[0].operation, NetMessage::USER_REMOVE);
}

TEST_F(NodeRequestsTest, LoginResults)
{
    const struct
    {
        const char* password;
        std::uint32_t guestRights;
        int delay;
        int result;
    } cases[] = {
        {"secret", 0, 0, 4},
        {"wrong", 0, 0, 2},
        {"wrong", 0x2, 0, 3},
        {"secret", 0, -1, 1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.result);
        SimulatedController::Identity identity;
        identity.guestRights = entry.guestRights;
        if (entry.delay != 0)
            identity.answerDelays[NetMessage::AUTHENTICATION] = entry.delay;
        ASSERT_TRUE(reconnect(identity));
        LogLines log;
        QSignalSpy authenticated(&controller, &NodeController::nodeAuthenticated);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(
            controller.login(key, QStringLiteral("admin"), QString::fromLatin1(entry.password)),
            entry.result);
        EXPECT_EQ(controller.isAuthenticated(key), entry.result == 4);
        EXPECT_EQ(authenticated.count(), entry.result == 4 ? 1 : 0);
        EXPECT_EQ(controller.isLoggedInAs(key, QStringLiteral("admin")), entry.result == 4);
        if (entry.result == 4)
            EXPECT_TRUE(log.contains("8800 connected login ok, groups: 4"));
        if (entry.result == 1)
            EXPECT_GE(timer.elapsed(), NodeController::loginMilliseconds - 100);
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        // Else the next session would replay the remembered login.
        controller.logout(key);
        EXPECT_FALSE(controller.hasRememberedLogin(key));
    }
    EXPECT_EQ(controller.login(NodeKey(7, QStringLiteral("404")), QStringLiteral("admin"),
                               QStringLiteral("secret")),
              0);
}

TEST_F(NodeRequestsTest, AFoundControllerIsLoggedInOnlyOnceALoginSucceeded)
{
    // Announced on loopback, where nothing listens on its port: found, its session not up.
    key = NodeKey(7, QStringLiteral("3003"));
    const int loopback = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
    NetMessage::Beacon beacon{{"type", "GNL"},
                              {"serial", key.serial},
                              {"version", "2.0.3"},
                              {"port", "38008"},
                              {"subnet", "8"}};
    const auto announce = [&](const char* multicastKey) {
        beacon[QStringLiteral("multicastKey")] = QString::fromLatin1(multicastKey);
        controller.onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                                     loopback);
    };
    announce("0");
    ASSERT_TRUE(controller.hasNode(key));
    ASSERT_FALSE(controller.isConnected(key));
    const struct
    {
        const char* multicastKey;
        bool wrongNetwork;
        bool authenticated;
    } cases[] = {
        // Its session may still open: not logged in, with or without a multicast key.
        {"0", false, false},
        {"77", false, false},
        // No session can reach it: with no password (multicast key 0) no login is needed.
        {"77", true, false},
        {"0", true, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.multicastKey) + (entry.wrongNetwork ? " wrong" : ""));
        NodeEntry* node = controller.entry(key);
        ASSERT_TRUE(node);
        if (entry.wrongNetwork)
            node->record.flags |= NodeInfo::WrongNetwork;
        announce(entry.multicastKey);
        EXPECT_EQ(controller.isAuthenticated(key), entry.authenticated);
        EXPECT_FALSE(controller.isLoggedInAs(key, QStringLiteral("admin")));
        // Without a multicast key nothing is sent; with one the login would go to the node
        // group, but no socket serves here.
        EXPECT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 0);
    }
    EXPECT_EQ(controller.initialiseSecurity(key, QStringLiteral("admin"), QString()), 1);
}

TEST_F(NodeRequestsTest, AnAdministratorSessionSendsNoLoginAndKeepsItsGroups)
{
    NodeEntry* node = connect({}, 0x4);
    ASSERT_TRUE(node);
    EXPECT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 0);
    EXPECT_EQ(node->groups, 0x4u);
    EXPECT_TRUE(recorded().logins.empty());
}

TEST_F(NodeRequestsTest, RememberedLoginIsReplayedOnReconnectAndForgottenOnLogout)
{
    NodeEntry* node = connect();
    ASSERT_TRUE(node);
    ASSERT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    LogLines log;
    QSignalSpy authenticated(&controller, &NodeController::nodeAuthenticated);
    node->disconnectNode();
    now += 2 * 60000 + 1;
    controller.walkDirectNodes();
    ASSERT_TRUE(turnUntil([&] { return authenticated.count() == 1; }));
    EXPECT_TRUE(log.contains("8800 attempting auth with old password"));
    ASSERT_EQ(recorded().logins.size(), 2u);
    EXPECT_TRUE(recorded().logins[1].second);
    EXPECT_TRUE(controller.isAuthenticated(key));

    QSignalSpy unauthenticated(&controller, &NodeController::nodeUnauthenticated);
    EXPECT_TRUE(controller.logout(key));
    EXPECT_EQ(unauthenticated.count(), 1);
    EXPECT_FALSE(controller.hasRememberedLogin(key));
    EXPECT_EQ(node->groups, 0u);
    EXPECT_FALSE(controller.logout(key));
    const QByteArray digest =
        passwordDigest(QStringLiteral("secret"), NodeRequestsTesting::testSalt()).toHex();
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find(digest.constData()), std::string::npos) << line;
    }
}

TEST_F(NodeRequestsTest, ANewAccountIsRememberedOnlyWhenNoLoginIsRemembered)
{
    const struct
    {
        const char* name;
        bool adminLogsIn;
        std::uint32_t sessionRights;
        const char* remembered;
    } cases[] = {
        // An administrator adding an account for someone else stays logged in as themself.
        {"admin logged in", true, 0, "admin"},
        // A session that holds the rights without a login: the new account is the one to use.
        {"no login remembered", false, 0x4, "tech"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        NodeEntry* node = reconnect({}, entry.sessionRights);
        ASSERT_TRUE(node);
        if (entry.adminLogsIn)
            ASSERT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
        ASSERT_EQ(
            controller.createUser(key, QStringLiteral("tech"), 0x3, QStringLiteral("tech-pw")), 0);
        EXPECT_TRUE(controller.isLoggedInAs(key, QString::fromLatin1(entry.remembered)));
        if (entry.adminLogsIn) {
            // The controller restarts its session: the login it then records is admin's.
            const std::size_t before = recorded().logins.size();
            QSignalSpy authenticated(&controller, &NodeController::nodeAuthenticated);
            node->disconnectNode();
            now += 2 * 60000 + 1;
            controller.walkDirectNodes();
            ASSERT_TRUE(turnUntil([&] { return authenticated.count() == 1; }));
            ASSERT_EQ(recorded().logins.size(), before + 1);
            EXPECT_EQ(recorded().logins.back(), std::make_pair(QStringLiteral("admin"), true));
            EXPECT_TRUE(controller.isLoggedInAs(key, QStringLiteral("admin")));
        }
        controller.logout(key);
    }
}

TEST_F(NodeRequestsTest, InitialiseSecurityRemembersOnlyAnAcceptedPassword)
{
    SimulatedController::Identity identity;
    identity.resultCodes[NetMessage::AUTHENTICATION] = 3;
    ASSERT_TRUE(connect(identity));
    EXPECT_EQ(controller.initialiseSecurity(key, QStringLiteral("admin"), QStringLiteral("pw")), 3);
    EXPECT_FALSE(controller.hasRememberedLogin(key));

    ASSERT_TRUE(reconnect());
    EXPECT_EQ(controller.initialiseSecurity(key, QStringLiteral("admin"), QString()), 0);
    EXPECT_FALSE(controller.hasRememberedLogin(key));
    ASSERT_EQ(recorded().setPasswords.size(), 1u);
    const QByteArray& bytes = recorded().setPasswords[0];
    const NetMessage::Message message(bytes.constData(), int(bytes.size()));
    EXPECT_EQ(NetMessage::authDigest(message), QByteArray(32, '\0'));
    EXPECT_EQ(controller.initialiseSecurity(key, QStringLiteral("admin"), QStringLiteral("pw")), 0);
    EXPECT_TRUE(controller.hasRememberedLogin(key));
    EXPECT_EQ(controller.initialiseSecurity(NodeKey(111, key.serial), QStringLiteral("a"),
                                            QStringLiteral("b")),
              1);
}

TEST_F(NodeRequestsTest, ShortLoginFormForTheOldestFirmware)
{
    EXPECT_TRUE(NodeController::usesShortLogin({0, 0, 5, 0}));
    EXPECT_TRUE(NodeController::usesShortLogin({0, 1, 0, 0x80 | 25}));
    EXPECT_TRUE(NodeController::usesShortLogin({0, 1, 0, 0xC0 | 3}));
    EXPECT_FALSE(NodeController::usesShortLogin({0, 1, 0, 0x80 | 26}));
    EXPECT_FALSE(NodeController::usesShortLogin({0, 1, 0, 0x40 | 1}));
    EXPECT_FALSE(NodeController::usesShortLogin({2, 0, 3, 0}));
}

TEST_F(NodeRequestsTest, SetAddressNamesTouchPanelsByTheFirmwaresTypes)
{
    EXPECT_EQ(NodeController::addressedDeviceType(117, {2, 13, 5, 0}), 8);
    EXPECT_EQ(NodeController::addressedDeviceType(116, {1, 9, 0, 0}), 6);
    EXPECT_EQ(NodeController::addressedDeviceType(118, {2, 14, 0, 0x80 | 2}), 9);
    EXPECT_EQ(NodeController::addressedDeviceType(117, {2, 14, 0, 0}), 117);
    EXPECT_EQ(NodeController::addressedDeviceType(117, {2, 14, 1, 0x40}), 117);
    EXPECT_EQ(NodeController::addressedDeviceType(111, {2, 13, 5, 0}), 111);
}

TEST_F(NodeRequestsTest, AccountsClockAndSettingsNeedTheAdministratorRight)
{
    EXPECT_EQ(controller.createUser(NodeKey(7, QStringLiteral("1")), QStringLiteral("a"), 1,
                                    QStringLiteral("b")),
              2);
    ASSERT_TRUE(connect({}, 0x2));
    EXPECT_NE(controller.createUser(key, QStringLiteral("a"), 1, QStringLiteral("b")), 0);
    EXPECT_FALSE(controller.hasRememberedLogin(key));
    EXPECT_FALSE(controller.setClock(key, QDateTime(QDate(2026, 1, 1), QTime(0, 0))));
    EXPECT_NE(controller.applyNetworkSettings(key, NodeNetworkSettings()), 0);

    ASSERT_TRUE(reconnect({}, 0x4));
    EXPECT_EQ(controller.applyNetworkSettings(key, NodeNetworkSettings()), 0);
    for (const QDate& date : {QDate(1999, 5, 1), QDate(2000, 1, 1), QDate(2026, 7, 9)})
        EXPECT_TRUE(controller.setClock(key, QDateTime(date, QTime(10, 20, 30))));
    ASSERT_EQ(recorded().clocks.size(), 3u);
    EXPECT_EQ(recorded().clocks[0].year, 0);
    EXPECT_EQ(recorded().clocks[1].year, 0);
    EXPECT_EQ(recorded().clocks[2].year, 26);
    EXPECT_EQ(recorded().clocks[2].day, 8);
    EXPECT_EQ(recorded().clocks[2].month, 6);
    // Display settings go only to datagram nodes.
    EXPECT_EQ(controller.setDisplaySettings(key, DisplaySettings()), 1);
}

TEST_F(NodeRequestsTest, LogStreamStopsWhateverKeyIsPassed)
{
    ASSERT_TRUE(connect({}, 0x4));
    controller.setLogStreamNode(key, true);
    ASSERT_TRUE(turnUntil([&] { return recorded().logStreaming; }));
    EXPECT_EQ(controller.logStreamNode(), key);
    controller.setLogStreamNode(NodeKey(7, QStringLiteral("other")), false);
    ASSERT_TRUE(turnUntil([&] { return !recorded().logStreaming; }));
    EXPECT_TRUE(controller.logStreamNode().isEmpty());
}

TEST_F(NodeRequestsTest, TransfersStartOnlyOnIdleNodes)
{
    SimulatedController::Identity identity;
    identity.download = QByteArray(4000, 'd');
    NodeEntry* node = connect(identity, 0x4);
    ASSERT_TRUE(node);
    EXPECT_FALSE(
        controller.downloadProject(NodeKey(111, key.serial), ResourceType::All, openBuffer()));
    auto received = openBuffer();
    ASSERT_TRUE(controller.downloadProject(key, ResourceType::All, received));
    EXPECT_FALSE(controller.uploadProject(key, openBuffer(QByteArray(100, 'u')), 1));
    ASSERT_TRUE(turnUntil([&] { return !(node->record.flags & NodeInfo::Downloading); }));
    ASSERT_EQ(recorded().downloadFlags.size(), 1u);
    EXPECT_EQ(recorded().downloadFlags[0], 0xFF);

    node->record.flags |= NodeInfo::Uploading;
    EXPECT_FALSE(controller.downloadOverrideDatabase(key, openBuffer()));
    EXPECT_FALSE(controller.cancelDownload(key));
    EXPECT_TRUE(node->record.flags & NodeInfo::Uploading);
    EXPECT_FALSE(controller.uploadFirmware(key, openBuffer()));
    node->record.flags &= ~NodeInfo::Uploading;
    EXPECT_THROW(controller.withIdleEntry(key, {}), std::bad_function_call);

    // Firmware for an incompatible version is handed on; the wrong network is refused.
    node->record.flags |= NodeInfo::WrongNetwork;
    EXPECT_FALSE(controller.uploadFirmware(key, openBuffer(QByteArray(10, 'f'))));
    node->record.flags &= ~NodeInfo::WrongNetwork;
    node->record.flags |= NodeInfo::IncompatibleVersion;
    EXPECT_TRUE(controller.uploadFirmware(key, openBuffer(QByteArray(10, 'f'))));
    EXPECT_TRUE(controller.cancelUpload(key));
}

TEST_F(NodeRequestsTest, LiveFramesReachTheirControllerWithTheProjectUuid)
{
    ASSERT_TRUE(connect({}, 0x4));
    auto record = Archive::ObjectPtr<Controller>::create();
    record->setKind(7);
    record->setSerialNumber(0, key.serial);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    edit([&] { Archive::addObject(getArrayIdForType<Controller>(), id, record); });

    auto frame = std::make_unique<LiveOutputFrame>();
    frame->reset(OutputDriverType(1), true);
    const auto bytes = frame->bytes();
    QCoreApplication::postEvent(&controller, new OutputLive::DmxOutputEvent(id, std::move(frame)));
    QCoreApplication::postEvent(
        &controller, new OutputLive::DmxOutputEvent(id + 100, std::make_unique<LiveOutputFrame>()));
    ASSERT_TRUE(turnUntil([&] { return recorded().liveOutput.size() == 1; }));
    const QByteArray& message = recorded().liveOutput[0];
    ASSERT_EQ(message.size(), NetMessage::LIVE_OUTPUT_LENGTH);
    const NetMessage::Message read(message.constData(), int(message.size()));
    EXPECT_EQ(read.uuid(12), Archive::Database::uuid(dbId));
    EXPECT_EQ(QByteArray(message.constData() + 28, NetMessage::LIVE_OUTPUT_FRAME_SIZE),
              QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())));

    // The end form to every reachable node; frames still posted are dropped.
    QCoreApplication::postEvent(
        &controller, new OutputLive::DmxOutputEvent(id, std::make_unique<LiveOutputFrame>()));
    controller.stopLiveOutput();
    turnFor(200);
    ASSERT_EQ(recorded().liveOutput.size(), 2u);
    EXPECT_EQ(recorded().liveOutput[1].size(), NetMessage::LIVE_OUTPUT_END_LENGTH);
}

TEST_F(NodeRequestsTest, DaliTargetsOfControllersAndRemoteDevices)
{
    const auto addController = [&](std::uint8_t kind, const QString& serial) {
        auto record = Archive::ObjectPtr<Controller>::create();
        record->setKind(kind);
        record->setSerialNumber(0, serial);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(getArrayIdForType<Controller>(), id, record); });
        return id;
    };
    const Archive::ObjectId seven = addController(7, QStringLiteral("77"));
    const Archive::ObjectId three = addController(3, QStringLiteral("33"));
    const Archive::ObjectId one = addController(1, QStringLiteral("11"));
    const Archive::ObjectId empty = addController(7, QString());
    DaliTarget target = NodeController::daliTargetForInterface(19, seven);
    EXPECT_EQ(target.key, NodeKey(7, QStringLiteral("77")));
    EXPECT_EQ(target.port, (NodeController::DaliPort{100, 1}));
    EXPECT_EQ(NodeController::daliTargetForInterface(19, three).port,
              (NodeController::DaliPort{108, 0}));
    EXPECT_FALSE(NodeController::daliTargetForInterface(19, one).isValid());
    EXPECT_FALSE(NodeController::daliTargetForInterface(19, empty).isValid());
    EXPECT_FALSE(NodeController::daliTargetForInterface(45, seven).isValid());

    const auto addDevice = [&](std::uint8_t number, const QString& serial) {
        auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(106, number));
        device->setControllerId(seven);
        device->setSerialNumber(serial, 0);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(getArrayIdForType<RemoteDevice>(), id, device); });
        return id;
    };
    target = NodeController::daliTargetForInterface(20, addDevice(3, QString()));
    EXPECT_EQ(target.key, NodeKey(7, QStringLiteral("77")));
    EXPECT_EQ(target.port, (NodeController::DaliPort{106, 3}));
    EXPECT_FALSE(NodeController::daliTargetForInterface(20, addDevice(20, QString())).isValid());
    EXPECT_TRUE(
        NodeController::daliTargetForInterface(20, addDevice(21, QStringLiteral("9"))).isValid());
}

TEST_F(NodeRequestsTest, DaliCommandsArePacedAndCoalesced)
{
    ASSERT_TRUE(connect({}, 0x4));
    const std::array<std::uint8_t, 8> data{1, 2, 3, 4, 5, 6, 7, 8};
    controller.queueDaliCommand(key, {100, 1}, 2, 0, 1, 5, data, 10);
    controller.queueDaliCommand(key, {100, 1}, 2, 0, 1, 5, data, 20);
    controller.queueDaliCommand(key, {100, 1}, 2, 0, 1, 5, data, 30);
    ASSERT_TRUE(turnUntil([&] { return recorded().dali.size() == 2; }));
    const QByteArray& first = recorded().dali[0];
    ASSERT_EQ(first.size(), 14 + 14);
    EXPECT_EQ(first.mid(12, 16).toHex(), QByteArray("6401060105000a010203040506070802"));
    EXPECT_EQ(std::uint8_t(recorded().dali[1][14 + 4]), 30);
    ASSERT_TRUE(turnUntil([&] { return controller.daliQueueCount() == 0; }));
    turnFor(100);
    EXPECT_EQ(recorded().dali.size(), 2u);

    // The service's pending requests: port 356 is (100, 1); the value carries option bit 6.
    NodeControllerService service;
    LiveOutputNodeAccess& access = service;
    access.addPendingRequest(key, 356, 2, 0x11, 1, 5, QByteArray(9, '\x01'), 0x40);
    EXPECT_EQ(service.controller().daliQueueCount(), 1u);
    access.removePendingRequests(key, 356, 2);
    EXPECT_EQ(service.controller().daliQueueCount(), 0u);
    // The engine's node seam answers from the same controller.
    EXPECT_FALSE(service.logout(key));
    EXPECT_TRUE(service.isAuthenticated(key));
    EXPECT_EQ(daliLevelCode(255, false), 16);
    EXPECT_EQ(daliLevelCode(3, true), 0x43);
    EXPECT_EQ(daliCommandDuration(7) + daliCommandDuration(8) + daliCommandDuration(9) +
                  daliCommandDuration(0),
              320 + 220 + 360 + 30);
    // Events for interfaces the project does not know are dropped.
    DaliMacro command;
    command.setInterface(9);
    command.setAddress(0x45);
    QCoreApplication::postEvent(&controller, new OutputLive::DaliOutputEvent(command));
    turnFor(50);
    EXPECT_EQ(controller.daliQueueCount(), 0u);
}

TEST_F(NodeRequestsTest, IdentifyFollowsTheSelectedNodeAndRdmReachesTheNode)
{
    ASSERT_TRUE(connect({}, 0x4));
    controller.setIdentify(true);
    EXPECT_TRUE(controller.identifyNode().isEmpty());
    controller.setSelectedNode(key);
    controller.setBeacon(true);
    EXPECT_EQ(controller.beaconNode(), key);
    controller.setSelectedNode(NodeKey());
    controller.setIdentify(false);
    EXPECT_EQ(controller.identifyNode(), key);
    controller.setIdentifyNode(NodeKey(7, QStringLiteral("gone")));
    ASSERT_TRUE(turnUntil([&] { return recorded().identify.size() == 2; }));
    EXPECT_TRUE(recorded().identify[0]);
    EXPECT_FALSE(recorded().identify[1]);

    QSignalSpy found(&controller, &NodeController::rdmDeviceFound);
    Rdm::UniverseKey universe;
    universe.kind = 1;
    universe.value = 2;
    const Rdm::DeviceId device{1, 0, 7};
    EXPECT_TRUE(controller.setRdmDiscovery(key, universe, true));
    EXPECT_TRUE(controller.setRdmIdentify(key, universe, device, true));
    EXPECT_TRUE(controller.setRdmStartAddress(key, universe, device, 10));
    EXPECT_TRUE(controller.setRdmPersonality(key, universe, device, 2));
    EXPECT_FALSE(controller.setRdmDiscovery(NodeKey(7, QStringLiteral("x")), universe, true));
    ASSERT_TRUE(turnUntil([&] { return found.count() == 1; }));
    EXPECT_EQ(recorded().rdmOperations, (std::vector<int>{0, 2, 3, 4}));

    controller.setIdentifyNode(key);
    ASSERT_TRUE(turnUntil([&] { return recorded().identify.size() == 3; }));
    controller.stop();
    ASSERT_TRUE(turnUntil([&] { return recorded().identify.size() == 4; }));
    EXPECT_FALSE(recorded().identify[3]);
}

TEST_F(NodeRequestsTest, ABeaconMovedOnBeforeItsNodeConnectsIsNotSwitchedOnLater)
{
    NodeEntry* node = connect({}, 0x4);
    ASSERT_TRUE(node);
    node->disconnectNode();
    ASSERT_FALSE(controller.isConnected(key));
    // The node connects first to switch its beacon on; the beacon moves on meanwhile.
    controller.setIdentifyNode(key);
    controller.setIdentifyNode(NodeKey());
    ASSERT_TRUE(turnUntil([&] { return controller.isConnected(key); }));
    turnFor(300);
    EXPECT_TRUE(recorded().identify.empty());
    EXPECT_EQ(node->record.flags & NodeInfo::IdentifyPending, 0u);

    // Nor when the controller stops meanwhile.
    node->disconnectNode();
    controller.setIdentifyNode(key);
    controller.stop();
    EXPECT_EQ(node->record.flags & NodeInfo::IdentifyPending, 0u);
    turnFor(300);
    EXPECT_TRUE(recorded().identify.empty());
}

TEST_F(NodeRequestsTest, HighlightedBallastArrivesAsOneQueuedRecord)
{
    // The highlighter reaches the node through the engine member's live-output seam.
    key = NodeKey(7, QStringLiteral("8800"));
    NodeControllerService service;
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = key.serial;
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.rights = 0x4;
    simulated = std::make_unique<SimulatedController>(identity);
    ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
    service.controller().setDirectAddresses(
        {QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
    ASSERT_TRUE(turnUntil([&] { return service.controller().isConnected(key); }));

    ChannelHighlightBuffer buffer(64);
    DaliBallastHighlighter highlighter(&buffer, &service);
    highlighter.setNodeKey(key);
    highlighter.setActive(true);
    buffer.setHighlighted(5, true);
    ASSERT_TRUE(turnUntil([&] { return recorded().dali.size() == 2; }));
    turnFor(100);
    ASSERT_EQ(recorded().dali.size(), 2u);
    // Port 356 is (100, 1); short address 5, a direct level (command 0) with fade code 0 and the
    // value flag, the full level in the first data byte, as live output queues its levels.
    const QByteArray& record = recorded().dali[1];
    EXPECT_EQ(record.mid(12, 8).toHex(), QByteArray("6401060105") + QByteArray("0040fe"));
}

TEST_F(NodeRequestsTest, DaliEventsFindTheirInterfaceAndAddress)
{
    ASSERT_TRUE(connect({}, 0x4));
    auto record = Archive::ObjectPtr<Controller>::create();
    record->setKind(7);
    record->setSerialNumber(0, key.serial);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    edit([&] {
        Archive::addObject(getArrayIdForType<Controller>(), id, record);
        UsageTracker::ensureUsageRecords(dbId);
        UsageTracker::addDaliInterface(9, DaliInterfaceOwner{19, id, 2});
    });
    const auto post = [&](std::uint8_t interface, std::uint8_t address) {
        DaliMacro command;
        command.setInterface(interface);
        command.setAddress(address);
        command.setKind(DaliMacro::DirectLevel);
        command.setOperand(address);
        QCoreApplication::postEvent(&controller, new OutputLive::DaliOutputEvent(command));
    };
    post(9, 0x45);  // short address 5: sent at once
    post(9, 0x05);  // no address kind: dropped
    post(10, 0x46); // an interface the project does not have: dropped
    post(9, 0x81);  // group 1
    post(9, 0xC3);  // broadcast ...
    post(9, 0xC7);  // ... and again: one pending entry at address 0
    ASSERT_TRUE(turnUntil([&] { return recorded().dali.size() == 3; }));
    turnFor(100);
    ASSERT_EQ(recorded().dali.size(), 3u);
    // Port (100, 1), kind 6, address kind and address, command 0, value 16 (no fade time), the
    // operand first in the data bytes, interface index 2.
    EXPECT_EQ(recorded().dali[0].mid(12, 16).toHex(),
              QByteArray("64010601050010450000000000000002"));
    EXPECT_EQ(recorded().dali[1].mid(14, 3).toHex(), QByteArray("060201"));
    EXPECT_EQ(recorded().dali[2].mid(14, 3).toHex(), QByteArray("060300"));
    EXPECT_EQ(std::uint8_t(recorded().dali[2][19]), 0xC7);
}
