// Discovery against the network as it is: inside two network namespaces joined by a veth pair,
// the requests are watched with tshark and socat on the far end, the simulated controller answers
// from there, and hand-made datagrams from socat test what the reply handler drops. Without root
// the namespace tests skip. Confined, nothing is taken and nothing is sent.
#include "network/discovery_controller.h"

#include "network/node_controller.h"

#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "support/event_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <net/if.h>

#include <map>
#include <memory>
#include <vector>

namespace DiscoveryTesting {

struct ReceivedBeacon
{
    NetMessage::Beacon beacon;
    QHostAddress sender;
    std::uint16_t port = 0;
    int interfaceIndex = 0;
};

} // namespace DiscoveryTesting

namespace {

// Runs the event loop until the condition holds or the time is up.
template <typename Condition> bool processUntil(Condition condition, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        processEventsWaiting(50);
    return condition();
}

} // namespace

namespace DiscoveryTesting {

class DiscoveryNamespaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!network.isReady())
            GTEST_SKIP() << network.reason().toStdString();
        // The interface table is process-wide: read it again inside the namespace.
        NetworkInterfaces::clear();
        NetworkInterfaces::refresh();
        index = int(if_nametoindex(network.firstLink.toLocal8Bit().constData()));
        ASSERT_GT(index, 0);
        discovery.setBeaconCallback([this](const NetMessage::Beacon& beacon,
                                           const QHostAddress& sender, std::uint16_t port,
                                           int interfaceIndex) {
            received.push_back(ReceivedBeacon{beacon, sender, port, interfaceIndex});
        });
    }
    void TearDown() override
    {
        discovery.stop();
        NetworkInterfaces::clear();
    }

    bool addFirstInterface()
    {
        return discovery.addInterface(index, QHostAddress(NamespacePair::firstAddress));
    }

    // Sends the bytes as one datagram from the far namespace with socat.
    void sendFromFar(const QByteArray& bytes, std::uint16_t port)
    {
        auto socat = network.startInSecond(QStringLiteral("socat"),
                                           {QStringLiteral("-u"), QStringLiteral("STDIN"),
                                            QStringLiteral("UDP4-SENDTO:10.52.0.1:%1").arg(port)});
        socat->waitForStarted(10000);
        socat->write(bytes);
        socat->closeWriteChannel();
        ASSERT_TRUE(socat->waitForFinished(10000));
        ASSERT_EQ(socat->exitCode(), 0) << socat->readAllStandardError().toStdString();
    }

    // Starts the simulated controller with this serial in the far namespace and waits until it
    // is ready and the link says it is up; null, with the test failed, when either fails.
    std::unique_ptr<QProcess> startSimulatedController(const QString& serial)
    {
        auto simulated = network.startInSecond(
            QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
            {QStringLiteral("--serial"), serial, QStringLiteral("--version"),
             QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24")});
        if (!simulated->waitForReadyRead(20000)) {
            ADD_FAILURE() << simulated->readAllStandardError().toStdString();
            return nullptr;
        }
        // A link that has just been set up may not yet say it is up.
        if (!processUntil(
                [this] {
                    return QNetworkInterface::interfaceFromIndex(index).flags().testFlag(
                        QNetworkInterface::IsUp);
                },
                3000)) {
            ADD_FAILURE() << "the link is not up";
            return nullptr;
        }
        return simulated;
    }

    NetworkScopeGuard everywhere{NetworkScope::All};
    NamespacePair network;
    DiscoveryController discovery;
    int index = 0;
    std::vector<ReceivedBeacon> received;
};

} // namespace DiscoveryTesting

using DiscoveryTesting::DiscoveryNamespaceTest;

namespace {

QByteArray withSum(QByteArray datagram)
{
    unsigned sum = 0;
    for (int i = 0; i + 1 < datagram.size(); ++i)
        sum += std::uint8_t(datagram.at(i));
    datagram[datagram.size() - 1] = char(256 - (sum & 0xFF));
    return datagram;
}

} // namespace

TEST(DiscoveryController, ConfinedTakesNoInterfaceAndSendsNothing)
{
    NetworkScopeGuard confined(NetworkScope::Loopback);
    DiscoveryController discovery;
    EXPECT_FALSE(discovery.addInterface(1, QHostAddress::LocalHost));
    EXPECT_FALSE(discovery.hasInterface(1));
    discovery.sendRequest();
    discovery.removeInterface(1);
    discovery.stop();
}

TEST_F(DiscoveryNamespaceTest, RequestGoesToTheGroupWithTtl16OncePerInterface)
{
    FieldCapture capture(
        network, QStringLiteral("udp port 38007 or udp port 6038"),
        {QStringLiteral("ip.dst"), QStringLiteral("ip.ttl"), QStringLiteral("udp.dstport")});
    ASSERT_TRUE(capture.isReady());
    ASSERT_TRUE(addFirstInterface());
    EXPECT_TRUE(discovery.hasInterface(index));
    discovery.sendRequest();
    const auto lines = capture.waitFor(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (QStringList{"239.192.38.7", "16", "38007", "0101000600f8"}));
    // A second interface would send a second request; the one interface sends one per call.
    discovery.sendRequest();
    EXPECT_EQ(capture.waitFor(2).size(), 2u);
}

TEST_F(DiscoveryNamespaceTest, JoiningTheGroupSendsIgmpReports)
{
    FieldCapture capture(network, QStringLiteral("igmp or udp port 6038"),
                         {QStringLiteral("igmp.maddr")});
    ASSERT_TRUE(capture.isReady());
    ASSERT_TRUE(addFirstInterface());
    const auto lines = capture.waitFor(1);
    ASSERT_FALSE(lines.empty());
    bool reported = false;
    for (const QStringList& line : lines)
        reported = reported || line.value(0).contains(QStringLiteral("239.192.38.7"));
    EXPECT_TRUE(reported);
}

TEST_F(DiscoveryNamespaceTest, SocatOnTheGroupHearsTheRequest)
{
    auto socat = network.startInSecond(
        QStringLiteral("socat"),
        {QStringLiteral("-u"),
         QStringLiteral("UDP4-RECV:38007,ip-add-membership=239.192.38.7:%1,reuseaddr")
             .arg(network.secondLink),
         QStringLiteral("STDOUT")});
    ASSERT_TRUE(socat->waitForStarted(10000));
    ASSERT_TRUE(addFirstInterface());
    QByteArray heard;
    for (int i = 0; i < 50 && heard.size() < 6; ++i) {
        discovery.sendRequest();
        socat->waitForReadyRead(200);
        heard += socat->readAllStandardOutput();
    }
    stopCapture(*socat);
    ASSERT_GE(heard.size(), 6);
    EXPECT_EQ(heard.left(6).toHex(), QByteArray("0101000600f8"));
}

TEST_F(DiscoveryNamespaceTest, SimulatedControllerReplyReachesTheCallback)
{
    auto controller = network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                                            {QStringLiteral("--serial"), QStringLiteral("4711"),
                                             QStringLiteral("--web"), QStringLiteral("yes"),
                                             QStringLiteral("--count"), QStringLiteral("2")});
    ASSERT_TRUE(controller->waitForReadyRead(20000))
        << controller->readAllStandardError().toStdString();
    ASSERT_TRUE(controller->readAllStandardOutput().startsWith("ready"));
    ASSERT_TRUE(addFirstInterface());
    for (int i = 0; i < 20 && received.size() < 2; ++i) {
        discovery.sendRequest();
        processUntil([this] { return received.size() >= 2; }, 500);
    }
    stopCapture(*controller);
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0].beacon.at(QStringLiteral("type")), QStringLiteral("GNL"));
    EXPECT_EQ(received[0].beacon.at(QStringLiteral("serial")), QStringLiteral("4711"));
    EXPECT_EQ(received[0].beacon.at(QStringLiteral("port")), QStringLiteral("38008"));
    EXPECT_EQ(received[0].beacon.at(QStringLiteral("web")), QStringLiteral("yes"));
    EXPECT_EQ(received[1].beacon.at(QStringLiteral("serial")), QStringLiteral("4712"));
    EXPECT_EQ(received[0].sender, QHostAddress(NamespacePair::secondAddress));
    EXPECT_EQ(received[0].port, 38007);
    EXPECT_EQ(received[0].interfaceIndex, index);
}

TEST_F(DiscoveryNamespaceTest, HandMadeDatagramsOnlyAGoodReplyArrives)
{
    // Catch the request to learn the send socket's port.
    auto listener = network.startInSecond(
        QStringLiteral("socat"),
        {QStringLiteral("-u"),
         QStringLiteral("UDP4-RECVFROM:38007,ip-add-membership=239.192.38.7:%1,reuseaddr")
             .arg(network.secondLink),
         QStringLiteral("SYSTEM:echo $SOCAT_PEERPORT")});
    ASSERT_TRUE(listener->waitForStarted(10000));
    ASSERT_TRUE(addFirstInterface());
    QByteArray peerPort;
    for (int i = 0; i < 50 && !peerPort.contains('\n'); ++i) {
        discovery.sendRequest();
        listener->waitForReadyRead(200);
        peerPort += listener->readAllStandardOutput();
    }
    stopCapture(*listener);
    const auto port = std::uint16_t(peerPort.trimmed().toUInt());
    ASSERT_GT(port, 0);

    const QByteArray good =
        NetMessage::buildDiscoveryReply(QStringLiteral("(serial=9),(type=GNL)"));
    QByteArray badSum = good;
    badSum[4] = '(' + 1;
    QByteArray wrongKind = good;
    wrongKind[0] = 3;
    QByteArray request = good;
    request[1] = 1;
    for (const QByteArray& bad : {badSum, withSum(wrongKind), withSum(request)})
        sendFromFar(bad, port);
    sendFromFar(good, port);
    ASSERT_TRUE(processUntil([this] { return !received.empty(); }));
    processUntil([] { return false; }, 300);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].beacon.at(QStringLiteral("serial")), QStringLiteral("9"));
    EXPECT_EQ(received[0].sender, QHostAddress(NamespacePair::secondAddress));
    EXPECT_EQ(received[0].interfaceIndex, index);
}

TEST_F(DiscoveryNamespaceTest, ConfinedAgainNothingLeaves)
{
    FieldCapture capture(network, QStringLiteral("udp port 38007 or udp port 6038"),
                         {QStringLiteral("ip.dst")});
    ASSERT_TRUE(capture.isReady());
    ASSERT_TRUE(addFirstInterface());
    {
        NetworkScopeGuard confined(NetworkScope::Loopback);
        discovery.sendRequest();
        discovery.setBeaconCallback(nullptr);
        EXPECT_FALSE(
            discovery.addInterface(index + 1000, QHostAddress(NamespacePair::firstAddress)));
    }
    EXPECT_TRUE(capture.waitFor(1, 2000).empty());
}

TEST_F(DiscoveryNamespaceTest, RemovedInterfaceIsForgottenAndCanBeAddedAgain)
{
    ASSERT_TRUE(addFirstInterface());
    EXPECT_FALSE(addFirstInterface());
    discovery.removeInterface(index);
    EXPECT_FALSE(discovery.hasInterface(index));
    EXPECT_TRUE(addFirstInterface());
}

TEST_F(DiscoveryNamespaceTest, NodeControllerFindsAndConnectsTheSimulatedController)
{
    discovery.stop();
    const auto simulated = startSimulatedController(QStringLiteral("5150"));
    ASSERT_NE(simulated, nullptr);
    // The session's bytes on the link, each segment's destination port and TCP payload.
    FieldCapture capture(network, QStringLiteral("tcp port 38008 or udp port 6038"),
                         {QStringLiteral("tcp.dstport"), QStringLiteral("tcp.payload")});
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();
    NodeController controller;
    QSignalSpy found(&controller, &NodeController::nodeFound);
    QSignalSpy connected(&controller, &NodeController::nodeConnected);
    QElapsedTimer clock;
    clock.start();
    controller.start();
    EXPECT_TRUE(processUntil([&] { return connected.count() == 1; }, 3000))
        << "found " << found.count();
    const qint64 elapsed = clock.elapsed();
    EXPECT_LT(elapsed, 3000);
    const NodeKey key(7, QStringLiteral("5150"));
    EXPECT_TRUE(controller.isConnected(key));
    const NodeInfo record = controller.getNodeInfo(key);
    EXPECT_EQ(record.reachAddress.ip(), QHostAddress(NamespacePair::secondAddress));
    EXPECT_EQ(record.interfaceIndex, index);
    // Wait for the controller's STATUS to pass before reading the capture.
    processUntil([] { return false; }, 500);

    // Each direction's stream is whole messages back to back, each with the magic and a length
    // that reaches exactly to the next: the program asks for STATUS, the controller sends its
    // session info and STATUS.
    std::map<bool, QByteArray> streams;
    for (const QStringList& packet : capture.waitFor(64, 2000)) {
        if (packet.size() >= 3 && !packet.at(1).isEmpty())
            streams[packet.at(0) == QStringLiteral("38008")] +=
                QByteArray::fromHex(packet.at(1).toLatin1());
    }
    const auto framedTypes = [](const QByteArray& stream) {
        std::vector<std::uint16_t> types;
        int offset = 0;
        while (offset < stream.size()) {
            const NetMessage::Message message(stream.constData() + offset,
                                              int(stream.size()) - offset);
            if (!message.hasMagic() || message.length() < 12 ||
                offset + message.length() > stream.size())
                return std::vector<std::uint16_t>{0};
            types.push_back(message.type());
            offset += message.length();
        }
        return types;
    };
    EXPECT_EQ(framedTypes(streams[true]), std::vector<std::uint16_t>{NetMessage::STATUS_REQUEST});
    const std::vector<std::uint16_t> answers = framedTypes(streams[false]);
    ASSERT_GE(answers.size(), 2u);
    EXPECT_EQ(answers[0], NetMessage::AUTHENTICATION);
    EXPECT_EQ(answers[1], NetMessage::STATUS);
    controller.stop();
    stopCapture(*simulated);
}

TEST_F(DiscoveryNamespaceTest, SessionsGoStraightToTheControllerWhateverProxyTheMachineNames)
{
    discovery.stop();
    const auto simulated = startSimulatedController(QStringLiteral("5151"));
    ASSERT_NE(simulated, nullptr);
    // A web proxy where nothing listens: a session sent through it would never come up.
    const QByteArray proxy = qgetenv("http_proxy");
    const QByteArray exceptions = qgetenv("no_proxy");
    qputenv("http_proxy", "http://10.52.0.1:9");
    qunsetenv("no_proxy");
    NodeController controller;
    QSignalSpy connected(&controller, &NodeController::nodeConnected);
    controller.start();
    const bool ready = processUntil([&] { return connected.count() == 1; }, 3000);
    controller.stop();
    proxy.isNull() ? qunsetenv("http_proxy") : qputenv("http_proxy", proxy);
    if (!exceptions.isNull())
        qputenv("no_proxy", exceptions);
    EXPECT_TRUE(ready);
    stopCapture(*simulated);
}
