// The node controller over injected beacons (sender 127.0.0.1 on the loopback interface) and an
// injected clock: which beacons make nodes, what their records say, what later beacons change,
// when nodes are lost, and a controller's session on loopback through to its STATUS.
#include "network/node_controller.h"

#include "log_lines.h"
#include "network/message/device_payloads.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"
#include "network/message/transfer_payloads.h"
#include "network/node_entry.h"
#include "support/event_wait.h"
#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace NodeControllerTesting {

class NodeControllerTest : public ::testing::Test
{
protected:
    NodeControllerTest()
        : controller(
              nullptr, [this] { return now; },
              [] { return std::vector<NetworkInterfaceMonitor::Interface>(); }),
          loopback(QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")))
    {
    }

    NetMessage::Beacon controllerBeacon(const QString& serial = QStringLiteral("1001")) const
    {
        return {{"type", "GNL"},      {"serial", serial},
                {"version", "2.0.3"}, {"port", QString::number(port)},
                {"subnet", "8"},      {"web", "80/443"}};
    }
    NetMessage::Beacon stationBeacon(const QString& serial = QStringLiteral("2001")) const
    {
        return {{"type", "GNV5"},  {"serial", serial}, {"version", "1.0.0"},
                {"port", "38008"}, {"subnet", "8"},    {"wheel", "3"}};
    }
    void inject(const NetMessage::Beacon& beacon, int interfaceIndex = -2)
    {
        controller.onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                                     interfaceIndex == -2 ? loopback : interfaceIndex);
    }

    std::int64_t now = 100000;
    // No server listens here unless a test starts one: a controller's connection fails.
    quint16 port = 9;
    NodeController controller;
    int loopback = 0;
};

} // namespace NodeControllerTesting

using namespace NodeControllerTesting;

TEST_F(NodeControllerTest, BeaconsNeedTheirKeysAndAKnownType)
{
    QSignalSpy found(&controller, &NodeController::nodeFound);
    for (const char* missing : {"type", "port", "serial", "version", "subnet"}) {
        NetMessage::Beacon beacon = controllerBeacon();
        beacon.erase(QString::fromLatin1(missing));
        inject(beacon);
    }
    NetMessage::Beacon otherType = controllerBeacon();
    otherType[QStringLiteral("type")] = QStringLiteral("MUV80");
    inject(otherType);
    EXPECT_EQ(found.count(), 0);
    NetMessage::Beacon huge = controllerBeacon();
    huge[QStringLiteral("variant")] = QString(10000, 'v');
    inject(huge);
    inject(stationBeacon());
    ASSERT_EQ(found.count(), 2);
    EXPECT_EQ(found.at(0).at(0).value<NodeKey>(), NodeKey(7, QStringLiteral("1001")));
    EXPECT_EQ(controller.findNodesByType(111, 3).size(), 1u);
    EXPECT_TRUE(controller.findNodesByType(111, 0).empty());
}

TEST_F(NodeControllerTest, RecordFromTheBeacon)
{
    struct Case
    {
        const char* name;
        const char* key;
        const char* value;
        std::function<void(const NodeInfo&)> check;
    };
    const Case cases[] = {
        {"release 2.0.3", "version", "2.0.3",
         [](const NodeInfo& r) { EXPECT_EQ(r.flags & NodeInfo::IncompatibleVersion, 0u); }},
        {"2.0.3 RC", "version", "2.0.3 RC1",
         [](const NodeInfo& r) { EXPECT_NE(r.flags & NodeInfo::IncompatibleVersion, 0u); }},
        {"web one part", "web", "8080",
         [](const NodeInfo& r) {
             EXPECT_EQ(r.webHttpPort, 80);
             EXPECT_EQ(r.webHttpsPort, 443);
         }},
        {"web second not a number", "web", "8080/x",
         [](const NodeInfo& r) {
             EXPECT_EQ(r.webHttpPort, 8080);
             EXPECT_EQ(r.webHttpsPort, 443);
         }},
        {"dhcp yes", "dhcp", "yes",
         [](const NodeInfo& r) { EXPECT_EQ(r.status.statusFlags & 0x1, 0x1u); }},
        {"dhcp Yes", "dhcp", "Yes",
         [](const NodeInfo& r) { EXPECT_EQ(r.status.statusFlags & 0x1, 0u); }},
        {"uninitialised", "uninitialised", "yes",
         [](const NodeInfo& r) { EXPECT_NE(r.flags & NodeInfo::Uninitialised, 0u); }},
        {"ipv4 text", "ipv4", "10.1.2.3",
         [](const NodeInfo& r) {
             EXPECT_EQ(r.nodeAddress.ip().toString(), QStringLiteral("10.1.2.3"));
             EXPECT_EQ(r.reachAddress.ip().toString(), QStringLiteral("127.0.0.1"));
         }},
    };
    int serial = 0;
    for (const Case& c : cases) {
        const QString name = QString::number(++serial);
        NetMessage::Beacon beacon = controllerBeacon(name);
        beacon[QString::fromLatin1(c.key)] = QString::fromLatin1(c.value);
        inject(beacon);
        const NodeInfo record = controller.getNodeInfo(NodeKey(7, name));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record.flags & NodeInfo::WrongNetwork, 0u);
        c.check(record);
    }
}

TEST_F(NodeControllerTest, MulticastKeyChangesAuthentication)
{
    inject(controllerBeacon());
    QSignalSpy authenticated(&controller, &NodeController::nodeAuthenticated);
    QSignalSpy unauthenticated(&controller, &NodeController::nodeUnauthenticated);
    NetMessage::Beacon keyed = controllerBeacon();
    keyed[QStringLiteral("multicastKey")] = QStringLiteral("77");
    inject(keyed);
    EXPECT_EQ(unauthenticated.count(), 1);
    EXPECT_FALSE(controller.isPasswordFree(NodeKey(7, QStringLiteral("1001"))));
    inject(controllerBeacon());
    EXPECT_EQ(authenticated.count(), 1);
    EXPECT_TRUE(controller.isPasswordFree(NodeKey(7, QStringLiteral("1001"))));
}

TEST_F(NodeControllerTest, LaterBeaconsChangeTheRecordOnceEach)
{
    inject(stationBeacon());
    const NodeKey key(111, QStringLiteral("2001"));
    QSignalSpy changed(&controller, &NodeController::nodeConfigChanged);
    inject(stationBeacon());
    EXPECT_EQ(changed.count(), 0);
    NetMessage::Beacon beacon = stationBeacon();
    beacon[QStringLiteral("wheel")] = QStringLiteral("4");
    beacon[QStringLiteral("watchdog")] = QStringLiteral("yes");
    inject(beacon);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller.getNodeInfo(key).wheel, 4);
    // Another interface is ignored while the node is reached where it was.
    beacon[QStringLiteral("wheel")] = QStringLiteral("5");
    inject(beacon, loopback + 100);
    EXPECT_EQ(controller.getNodeInfo(key).wheel, 4);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(NodeControllerTest, LostAfterTenSecondsOfSilence)
{
    inject(stationBeacon());
    const NodeKey key(111, QStringLiteral("2001"));
    controller.setSelectedNode(key);
    QSignalSpy lost(&controller, &NodeController::nodeLost);
    QSignalSpy selection(&controller, &NodeController::nodeSelectionChanged);
    now += 10000;
    controller.checkLostNodes();
    EXPECT_TRUE(controller.hasNode(key));
    now += 1;
    controller.checkLostNodes();
    EXPECT_FALSE(controller.hasNode(key));
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost.at(0).at(0).value<NodeKey>(), key);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_TRUE(selection.at(0).at(0).value<NodeKey>().isEmpty());
}

TEST_F(NodeControllerTest, TransferringNodesAreNeverLostAndRemoteOnesKeepOnlyTheVersionBit)
{
    inject(stationBeacon(QStringLiteral("1")));
    inject(stationBeacon(QStringLiteral("2")));
    controller.entry(NodeKey(111, QStringLiteral("1")))->record.flags |= NodeInfo::Downloading;
    NodeEntry* remote = controller.entry(NodeKey(111, QStringLiteral("2")));
    remote->record.remoteDeviceId = QStringLiteral("site-device");
    remote->record.remoteLastSeen = now;
    remote->record.flags |= NodeInfo::IncompatibleVersion;
    now += 60000;
    controller.checkLostNodes();
    EXPECT_TRUE(controller.hasNode(NodeKey(111, QStringLiteral("1"))));
    const NodeInfo record = controller.getNodeInfo(NodeKey(111, QStringLiteral("2")));
    EXPECT_EQ(record.flags, NodeInfo::IncompatibleVersion);
    EXPECT_TRUE(record.reachAddress.ip().isNull());
    EXPECT_EQ(record.interfaceIndex, -1);
    // Without a local address it stays; once the remote site is silent too, its remote fields
    // go (the remote-site walk removes such nodes).
    now += 60001;
    controller.checkLostNodes();
    EXPECT_TRUE(controller.getNodeInfo(NodeKey(111, QStringLiteral("2"))).remoteDeviceId.isEmpty());
}

TEST_F(NodeControllerTest, ControllerSessionOnLoopbackFollowsStatusAndClock)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    port = server.serverPort();
    QSignalSpy connected(&controller, &NodeController::nodeConnected);
    QSignalSpy changed(&controller, &NodeController::nodeConfigChanged);
    QSignalSpy clock(&controller, &NodeController::nodeClockChanged);
    inject(controllerBeacon());
    const NodeKey key(7, QStringLiteral("1001"));
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    NetMessage::Buffer buffer;
    peer->write(buffer.data(), NetMessage::buildAuthSessionInfo(buffer, 0x4, 5));
    const auto waitFor = [](auto condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 5000)
            processEventsWaiting(20);
        return condition();
    };
    ASSERT_TRUE(waitFor([&] { return connected.count() == 1; }));
    EXPECT_TRUE(controller.isConnected(key));
    ASSERT_TRUE(waitFor([&] {
        peer->waitForReadyRead(10);
        return peer->bytesAvailable() >= 12;
    }));
    EXPECT_EQ(NetMessage::Message(peer->readAll().constData(), 12).type(),
              NetMessage::STATUS_REQUEST);
    EXPECT_FALSE(controller.getNodeInfo(key).statusReceived) << "in a session, no status yet";

    NodeStatus status;
    status.utcOffsetMinutes = -300;
    NetMessage::LargeBuffer large;
    for (const std::int64_t seconds : {1800000000LL, 1800000060LL}) {
        status.clockSeconds = seconds;
        peer->write(large.data(), NetMessage::buildStatus(large, status));
    }
    ASSERT_TRUE(waitFor([&] { return clock.count() == 2; }));
    // Only the clock moved: no configuration change; the status, defaults as it reads, came.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(controller.getNodeInfo(key).statusReceived);
    const QDateTime shown = clock.at(1).at(1).toDateTime();
    EXPECT_EQ(shown.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(shown.time(), QTime(3, 1, 0));
    EXPECT_EQ(shown.date(), QDate(2027, 1, 15));

    status.userAccounts[QStringLiteral("anna")] = 7;
    peer->write(large.data(), NetMessage::buildStatus(large, status));
    ASSERT_TRUE(waitFor([&] { return changed.count() == 1; }));
    EXPECT_TRUE(controller.hasUser(key, QStringLiteral("anna")));
}

namespace NodeControllerTesting {

// Runs the event loop until the condition holds (at most 5 s).
template <typename Condition> bool settleUntil(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        processEventsWaiting(20);
    return condition();
}

// A loopback port that refuses connections for the life of the object: a socket bound to it
// without listening answers a connection with a reset, and keeps the port from being handed to a
// listener of another test running beside this one (a server opened and closed again would not).
class RefusingPort
{
public:
    RefusingPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 &&
            ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    // 0 where no port could be bound.
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

// Reads one message from the peer (at most 5 s).
NetMessage::Message readOne(QTcpSocket* peer, QByteArray& bytes)
{
    settleUntil([&] {
        bytes += peer->readAll();
        return bytes.size() >= 12 &&
               bytes.size() >= NetMessage::Message(bytes.constData(), int(bytes.size())).length();
    });
    const NetMessage::Message message(bytes.constData(), int(bytes.size()));
    return message;
}

} // namespace NodeControllerTesting

TEST_F(NodeControllerTest, DirectAddressesAreParsedAndKeptAcrossCalls)
{
    controller.setDirectAddresses({"host.example", "host.example:x", "a:b:c", "h.example:0",
                                   "h.example:70000", "10.0.0.9:4000"});
    std::vector<std::pair<QString, std::uint16_t>> keys;
    for (const auto& [key, direct] : controller.directNodes())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::pair<QString, std::uint16_t>>{{"10.0.0.9", 4000},
                                                                    {"host.example", 38008}}));
    const NodeEntry* kept = controller.directNodes().begin()->second.entry.data();
    controller.setDirectAddresses({"10.0.0.9:4000"});
    ASSERT_EQ(controller.directNodes().size(), 1u);
    EXPECT_EQ(controller.directNodes().begin()->second.entry.data(), kept);
    controller.setDirectAddresses({});
    EXPECT_TRUE(controller.directNodes().empty());
}

TEST_F(NodeControllerTest, DirectControllerIdentifiesItselfAndIsFound)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QSignalSpy found(&controller, &NodeController::nodeFound);
    controller.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(server.serverPort())});
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    QByteArray bytes;
    EXPECT_EQ(readOne(peer, bytes).type(), NetMessage::INFO_REQUEST);
    bytes.clear();
    NetMessage::InfoRecord info;
    info.deviceType = 7;
    info.serial = QStringLiteral("D-42");
    info.version = {2, 0, 3, 0};
    info.subnetPrefix = 8;
    NetMessage::Buffer buffer;
    peer->write(buffer.data(), NetMessage::buildInfo(buffer, info));
    ASSERT_TRUE(settleUntil([&] { return found.count() == 1; }));
    const NodeKey key(7, QStringLiteral("D-42"));
    EXPECT_EQ(found.at(0).at(0).value<NodeKey>(), key);
    const NodeInfo record = controller.getNodeInfo(key);
    EXPECT_NE(record.flags & NodeInfo::DirectNode, 0u);
    EXPECT_EQ(record.directAddress, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(controller.isConnected(key));
    EXPECT_EQ(readOne(peer, bytes).type(), NetMessage::STATUS_REQUEST);
    EXPECT_TRUE(controller.directNodes().begin()->second.registered);
    // The peer's IPv4 address, with the prefix it reports, not the socket's ::ffff: form.
    EXPECT_EQ(record.reachAddress.ip().protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_EQ(record.reachAddress.ip().toString().toStdString(), "127.0.0.1");
    EXPECT_EQ(record.nodeAddress.netmask().toIPv4Address(), 0xFF000000u);

    // Without a beacon, its status reports the patch capacity.
    EXPECT_EQ(record.patchCapacity, 0u);
    NodeStatus status;
    status.secondStatusWord = 512;
    NetMessage::LargeBuffer large;
    peer->write(large.data(), NetMessage::buildStatus(large, status));
    EXPECT_TRUE(settleUntil([&] { return controller.getNodeInfo(key).patchCapacity == 512; }))
        << controller.getNodeInfo(key).patchCapacity;
}

// Another controller answering at a direct address takes the first one's place: the first
// serial leaves the table and the second enters with its own record, whether it answers on a new
// session (the first controller replaced) or on the same one.
TEST_F(NodeControllerTest, AnotherControllerAtADirectAddressReplacesTheFirst)
{
    for (const bool sameSession : {false, true}) {
        SCOPED_TRACE(sameSession ? "same session" : "new session");
        NodeController controller(
            nullptr, [this] { return now; },
            [] { return std::vector<NetworkInterfaceMonitor::Interface>(); });
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QSignalSpy found(&controller, &NodeController::nodeFound);
        QSignalSpy lost(&controller, &NodeController::nodeLost);
        controller.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(server.serverPort())});
        ASSERT_TRUE(server.waitForNewConnection(5000));
        QTcpSocket* peer = server.nextPendingConnection();
        NetMessage::InfoRecord info;
        info.deviceType = 7;
        info.serial = QStringLiteral("D-1");
        info.version = {2, 0, 3, 0};
        info.subnetPrefix = 8;
        NetMessage::Buffer buffer;
        peer->write(buffer.data(), NetMessage::buildInfo(buffer, info));
        const NodeKey first(7, QStringLiteral("D-1"));
        ASSERT_TRUE(settleUntil([&] { return controller.hasNode(first); }));
        NodeStatus status;
        status.secondStatusWord = 512;
        status.projectText = QStringLiteral("First's project");
        NetMessage::LargeBuffer large;
        peer->write(large.data(), NetMessage::buildStatus(large, status));
        ASSERT_TRUE(
            settleUntil([&] { return controller.getNodeInfo(first).patchCapacity == 512; }));

        if (!sameSession) {
            peer->abort();
            ASSERT_TRUE(settleUntil([&] { return !controller.isConnected(first); }));
            now += 60001;
            controller.walkDirectNodes();
            ASSERT_TRUE(server.waitForNewConnection(5000));
            peer = server.nextPendingConnection();
        }
        info.serial = QStringLiteral("D-2");
        info.version = {2, 0, 2, 0};
        peer->write(buffer.data(), NetMessage::buildInfo(buffer, info));
        const NodeKey second(7, QStringLiteral("D-2"));
        ASSERT_TRUE(settleUntil([&] { return controller.hasNode(second); }));
        EXPECT_FALSE(controller.hasNode(first));
        ASSERT_EQ(lost.count(), 1);
        EXPECT_EQ(lost.at(0).at(0).value<NodeKey>(), first);
        ASSERT_EQ(found.count(), 2);
        EXPECT_EQ(found.at(1).at(0).value<NodeKey>(), second);
        const NodeInfo record = controller.getNodeInfo(second);
        EXPECT_NE(record.flags & NodeInfo::DirectNode, 0u);
        EXPECT_NE(record.flags & NodeInfo::IncompatibleVersion, 0u);
        EXPECT_EQ(record.directAddress, QStringLiteral("127.0.0.1"));
        EXPECT_NE(record.flags & NodeInfo::Connected, 0u);
        // Nothing of the first controller's status stays with the second.
        EXPECT_EQ(record.patchCapacity, 0u);
        EXPECT_TRUE(record.status.projectText.isEmpty());
        EXPECT_TRUE(controller.directNodes().begin()->second.registered);
    }
}

TEST_F(NodeControllerTest, DirectRemoteDeviceIsDroppedAndRetriedLater)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    controller.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(server.serverPort())});
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    NetMessage::InfoRecord info;
    info.deviceType = 111;
    info.serial = QStringLiteral("S-1");
    NetMessage::Buffer buffer;
    peer->write(buffer.data(), NetMessage::buildInfo(buffer, info));
    const auto& direct = controller.directNodes().begin()->second;
    ASSERT_TRUE(settleUntil([&] { return direct.entry.isNull(); }));
    EXPECT_TRUE(direct.delayedRetry);
    EXPECT_FALSE(controller.hasNode(NodeKey(111, QStringLiteral("S-1"))));
    now += 300000;
    controller.walkDirectNodes();
    EXPECT_TRUE(direct.entry.isNull());
    now += 1;
    controller.walkDirectNodes();
    EXPECT_FALSE(direct.entry.isNull());
}

TEST_F(NodeControllerTest, FailingDirectNodeIsRetriedAfterOneToFourThenFiveMinutes)
{
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    controller.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(refusing.port())});
    const auto& direct = controller.directNodes().begin()->second;
    const auto idle = [&] { return (direct.entry->record.flags & 0xC) == 0; };
    ASSERT_TRUE(settleUntil(idle));
    for (int attempt = 1; attempt <= 6; ++attempt) {
        const std::int64_t wait = std::min(attempt, 5) * 60000;
        now += wait;
        controller.walkDirectNodes();
        EXPECT_EQ(direct.attempts, attempt) << "no attempt at exactly the spacing";
        now += 1;
        controller.walkDirectNodes();
        EXPECT_EQ(direct.attempts, attempt + 1);
        ASSERT_TRUE(settleUntil(idle));
    }
}

TEST_F(NodeControllerTest, RemoteSiteNodesEnterChangeAndLeave)
{
    LogLines log;
    QSignalSpy found(&controller, &NodeController::nodeFound);
    QSignalSpy changed(&controller, &NodeController::nodeConfigChanged);
    QSignalSpy lost(&controller, &NodeController::nodeLost);
    const NodeKey cloudOnly(7, QStringLiteral("C-1"));
    const RemoteSiteInfo site{QStringLiteral("site-a"), QStringLiteral("dev-1"), QString(), 1};
    controller.addRemoteSiteNode(cloudOnly, 0, {2, 0, 3, 0}, 64, site);
    ASSERT_EQ(found.count(), 1);
    NodeInfo record = controller.getNodeInfo(cloudOnly);
    EXPECT_EQ(record.revision, -1);
    EXPECT_EQ(record.remoteState, -1);
    EXPECT_EQ(record.flags & NodeInfo::IncompatibleVersion, 0u);
    EXPECT_TRUE(log.contains(" C-1 added from Cloud"));
    controller.addRemoteSiteNode(cloudOnly, 0, {2, 0, 3, 0}, 64, site);
    EXPECT_EQ(changed.count(), 0);
    controller.addRemoteSiteNode(cloudOnly, 0, {2, 0, 4, 0}, 64, site);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(controller.getNodeInfo(cloudOnly).flags & NodeInfo::IncompatibleVersion, 0u);
    controller.setRemoteState(cloudOnly, 3);
    controller.setRemoteState(cloudOnly, 3);
    EXPECT_EQ(changed.count(), 2);

    // A node also seen locally only forgets the site.
    inject(stationBeacon());
    const NodeKey local(111, QStringLiteral("2001"));
    controller.addRemoteSiteNode(local, 0, {1, 0, 0, 0}, 0, site);
    controller.removeRemoteSiteNodes(QStringLiteral("site-a"));
    EXPECT_FALSE(controller.hasNode(cloudOnly));
    ASSERT_EQ(lost.count(), 1);
    EXPECT_TRUE(log.contains(" C-1 lost from Cloud"));
    EXPECT_TRUE(controller.hasNode(local));
    EXPECT_TRUE(controller.getNodeInfo(local).remoteDeviceId.isEmpty());
}

TEST_F(NodeControllerTest, DispatchOfNodeReports)
{
    LogLines log;
    inject(controllerBeacon());
    const NodeKey key(7, QStringLiteral("1001"));
    NodeEntry& node = *controller.entry(key);
    QSignalSpy authenticated(&controller, &NodeController::nodeAuthenticated);
    QSignalSpy changed(&controller, &NodeController::nodeConfigChanged);
    QSignalSpy poll(&controller, &NodeController::requestCloudPoll);
    QSignalSpy logText(&controller, &NodeController::nodeLogMessage);
    NetMessage::Buffer buffer;
    const auto dispatch = [&](int length) {
        controller.dispatchNodeMessage(NetMessage::Message(buffer.data(), length), node);
    };

    dispatch(NetMessage::buildAuthLoginResult(buffer, 0));
    EXPECT_EQ(authenticated.count(), 0);
    EXPECT_TRUE(log.contains("sent NetMessage::AUTH_LOGIN_RESULT, groups: 0 -> 0"));
    dispatch(NetMessage::buildAuthLoginResult(buffer, 0x4));
    EXPECT_EQ(authenticated.count(), 1);
    EXPECT_TRUE(log.contains(" 1001 now authenticated (AUTH_LOGIN_RESULT)"));
    EXPECT_EQ(node.groups, 0x4u);

    dispatch(NetMessage::buildCloudState(buffer, 3));
    EXPECT_EQ(poll.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    dispatch(NetMessage::buildCloudState(buffer, 1));
    EXPECT_EQ(poll.count(), 1);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(controller.getNodeInfo(key).cloudState, 1);

    dispatch(NetMessage::buildLogText(buffer, "line\n", 5));
    ASSERT_EQ(logText.count(), 1);
    EXPECT_EQ(logText.at(0).at(1).toByteArray(), QByteArray("line\n"));
    dispatch(NetMessage::buildLog(buffer, NetMessage::LOG_START));
    EXPECT_EQ(logText.count(), 1);

    // The same display settings twice change the record once.
    const DisplaySettings settings{1, 2, 3, 4, 5};
    dispatch(NetMessage::buildDisplaySettings(buffer, 111, settings));
    dispatch(NetMessage::buildDisplaySettings(buffer, 111, settings));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(controller.getNodeInfo(key).displaySettings, settings);

    // A datagram from a sender no node is reached at goes nowhere.
    controller.dispatchDatagram(
        NetMessage::Message(buffer.data(), NetMessage::buildCloudState(buffer, 3)),
        QHostAddress(QStringLiteral("127.0.0.2")), 38008);
    EXPECT_EQ(poll.count(), 1);
    controller.dispatchDatagram(
        NetMessage::Message(buffer.data(), NetMessage::buildCloudState(buffer, 3)),
        QHostAddress(QHostAddress::LocalHost), port);
    EXPECT_EQ(poll.count(), 2);
}

// A peer that floods STATUS and then closes in the middle of a message: every STATUS is read
// in turn (one configuration change for the one change), and the cut message ends the session
// without a crash.
TEST_F(NodeControllerTest, StatusFloodAndACutMessageAreHandled)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    port = server.serverPort();
    QSignalSpy connected(&controller, &NodeController::nodeConnected);
    QSignalSpy changed(&controller, &NodeController::nodeConfigChanged);
    inject(controllerBeacon());
    const NodeKey key(7, QStringLiteral("1001"));
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    NetMessage::Buffer buffer;
    peer->write(buffer.data(), NetMessage::buildAuthSessionInfo(buffer, 0x4, 5));
    ASSERT_TRUE(settleUntil([&] { return connected.count() == 1; }));
    const int before = changed.count();

    NodeStatus status;
    status.userAccounts[QStringLiteral("flood")] = 1;
    NetMessage::LargeBuffer large;
    const int length = NetMessage::buildStatus(large, status);
    QByteArray flood;
    for (int i = 0; i < 20000; ++i)
        flood.append(large.data(), length);
    peer->write(flood);
    // Wait until the whole flood is read: a marker account follows it.
    status.userAccounts[QStringLiteral("last")] = 2;
    peer->write(large.data(), NetMessage::buildStatus(large, status));
    ASSERT_TRUE(settleUntil([&] { return controller.hasUser(key, QStringLiteral("last")); }));
    EXPECT_EQ(changed.count() - before, 2);

    // Half a STATUS, then the peer goes.
    peer->write(large.data(), NetMessage::buildStatus(large, status) / 2);
    peer->flush();
    peer->disconnectFromHost();
    ASSERT_TRUE(settleUntil([&] { return !controller.isConnected(key); }));
    EXPECT_TRUE(controller.hasNode(key));
}

// Universe device events (kind 6, byte 20 zero) reach the DALI receiver as an answer record;
// other kinds, a non-zero byte 20 and a missing receiver call nothing.
TEST_F(NodeControllerTest, UniverseDeviceEventsReachTheDaliReceiver)
{
    const Dali::BackwardsMessage sent{0x1FF00, 24, 3, 1};
    const auto event = [&](std::uint8_t kind, std::uint8_t last) {
        NetMessage::Buffer buffer;
        NetMessage::writeHeader(buffer, NetMessage::DEVICE_EVENT, 21);
        NetMessage::writeU8(buffer, 12, kind);
        NetMessage::writeBE32(buffer, 14, Dali::encodeMessageWord(sent));
        NetMessage::writeU8(buffer, 18, 0x5A);
        NetMessage::writeU8(buffer, 19, 2);
        NetMessage::writeU8(buffer, 20, last);
        return buffer;
    };
    NodeEntry node(nullptr, true);
    const NetMessage::Buffer universe = event(6, 0);
    controller.dispatchNodeMessage(NetMessage::Message(universe.data(), 21), node);

    std::vector<Dali::BackwardFrame> frames;
    controller.setDaliBackwardsReceiver(
        [&frames](const Dali::BackwardFrame& frame) { frames.push_back(frame); });
    for (const auto& [kind, last] : {std::pair<int, int>{6, 0}, {6, 1}, {5, 0}}) {
        const NetMessage::Buffer buffer = event(std::uint8_t(kind), std::uint8_t(last));
        controller.dispatchNodeMessage(NetMessage::Message(buffer.data(), 21), node);
    }
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].frame, sent);
    EXPECT_EQ(frames[0].answer, 0x5A);
    EXPECT_TRUE(frames[0].answered);
}
