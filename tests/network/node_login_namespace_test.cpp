// Logins and network settings by datagram against the simulated controller in a network
// namespace: a controller whose firmware is too old for a session takes the login with its
// multicast key on the node-protocol group, checks the digest itself, and then takes SET_ADDRESS
// with the remembered login; tshark shows the datagrams and python's hashlib recomputes the
// digest. Without root the tests skip.
#include "network/node_controller.h"

#include "model/display_settings.h"
#include "model/node_network_settings.h"
#include "network/message/session_payloads.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "protocols/python_script.h"
#include "support/event_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace NodeLoginNamespaceTesting {

QByteArray namespaceSalt()
{
    QByteArray salt;
    for (int i = 0; i < 30; ++i)
        salt.append(char(0x40 + i));
    return salt;
}

template <typename Condition> bool spinUntil(Condition condition, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        processEventsWaiting(50);
    return condition();
}

// The login digest as python's hashlib computes it from the salt, the password and the number.
QByteArray hashlibLoginDigest(const QString& password, std::uint32_t number)
{
    const QString script =
        QStringLiteral("import hashlib,sys\n"
                       "s=bytes.fromhex(sys.argv[1])\n"
                       "p=hashlib.sha256(s[:15]+sys.argv[2].encode()+s[15:]).digest()\n"
                       "print(hashlib.sha256(s[15:]+p+sys.argv[3].encode()+s[:15]).hexdigest())\n");
    QProcess python;
    python.start(systemPython(),
                 {QStringLiteral("-c"), script, QString::fromLatin1(namespaceSalt().toHex()),
                  password, QString::number(number)});
    if (!python.waitForFinished(10000))
        return QByteArray();
    return QByteArray::fromHex(python.readAllStandardOutput().trimmed());
}

} // namespace NodeLoginNamespaceTesting

using NodeLoginNamespaceTesting::spinUntil;

TEST(NodeLoginNamespace, MulticastLoginAndSetAddressGoToTheNodeGroup)
{
    NetworkScopeGuard everywhere{NetworkScope::All};
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    NetworkInterfaces::clear();
    NetworkInterfaces::refresh();
    auto simulated = network.startInSecond(
        QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
        {QStringLiteral("--serial"), QStringLiteral("5151"), QStringLiteral("--version"),
         QStringLiteral("1.9.0"), QStringLiteral("--subnet"), QStringLiteral("24"),
         QStringLiteral("--multicast-key"), QStringLiteral("77"), QStringLiteral("--user"),
         QStringLiteral("admin:secret:4"), QStringLiteral("--salt"),
         QString::fromLatin1(NodeLoginNamespaceTesting::namespaceSalt().toHex())});
    ASSERT_TRUE(simulated->waitForReadyRead(20000))
        << simulated->readAllStandardError().toStdString();
    FieldCapture capture(network, QStringLiteral("udp port 38008 or udp port 6038"),
                         {QStringLiteral("ip.dst"), QStringLiteral("udp.length")});
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();

    NodeController controller;
    controller.setLoginSaltSource(NodeLoginNamespaceTesting::namespaceSalt);
    const NodeKey key(7, QStringLiteral("5151"));
    controller.start();
    ASSERT_TRUE(spinUntil([&] { return controller.hasNode(key); }));
    EXPECT_FALSE(controller.isAuthenticated(key));
    EXPECT_EQ(controller.applyNetworkSettings(key, NodeNetworkSettings()), 3);

    EXPECT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    EXPECT_TRUE(controller.isAuthenticated(key));
    NodeNetworkSettings settings;
    settings.address = 0x0A340002;
    settings.netmask = 0xFFFFFF00;
    EXPECT_EQ(controller.applyNetworkSettings(key, settings), 0);
    settings.flags = 0x40000;
    EXPECT_EQ(controller.applyNetworkSettings(key, settings), 2);

    QByteArray loginPayload;
    QStringList setAddress;
    for (const QStringList& packet : capture.waitFor(4, 5000)) {
        if (packet.size() < 3)
            continue;
        const QByteArray payload = QByteArray::fromHex(packet.at(2).toLatin1());
        const NetMessage::Message message(payload.constData(), int(payload.size()));
        if (message.type() == NetMessage::AUTHENTICATION &&
            NetMessage::authSubCode(message) == NetMessage::AUTH_LOGIN)
            loginPayload = payload;
        if (message.type() == NetMessage::SET_ADDRESS)
            setAddress = packet;
    }
    ASSERT_FALSE(loginPayload.isEmpty());
    const NetMessage::Message login(loginPayload.constData(), int(loginPayload.size()));
    EXPECT_EQ(NetMessage::subjectSerial(login), key.serial);
    EXPECT_EQ(NetMessage::authDigest(login),
              NodeLoginNamespaceTesting::hashlibLoginDigest(QStringLiteral("secret"), 77));
    ASSERT_EQ(setAddress.size(), 3);
    EXPECT_EQ(setAddress.at(0), QStringLiteral("239.192.38.8"));
    EXPECT_EQ(setAddress.at(1), QStringLiteral("114")); // 8 + 106
    controller.stop();
    stopCapture(*simulated);
    EXPECT_TRUE(simulated->readAllStandardOutput().contains("login admin ok"));
    NetworkInterfaces::clear();
}

TEST(NodeLoginNamespace, SetAddressToADatagramDeviceIsBroadcast)
{
    NetworkScopeGuard everywhere{NetworkScope::All};
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    NetworkInterfaces::clear();
    NetworkInterfaces::refresh();
    auto simulated = network.startInSecond(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                                           {QStringLiteral("--type"), QStringLiteral("GNV5"),
                                            QStringLiteral("--serial"), QStringLiteral("6161"),
                                            QStringLiteral("--version"), QStringLiteral("1.0.0"),
                                            QStringLiteral("--subnet"), QStringLiteral("24")});
    ASSERT_TRUE(simulated->waitForReadyRead(20000))
        << simulated->readAllStandardError().toStdString();
    FieldCapture capture(network, QStringLiteral("udp port 38008 or udp port 6038"),
                         {QStringLiteral("ip.dst"), QStringLiteral("udp.length")});
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();

    NodeController controller;
    const NodeKey key(111, QStringLiteral("6161"));
    controller.start();
    ASSERT_TRUE(spinUntil([&] { return controller.hasNode(key); }));
    NodeNetworkSettings settings;
    settings.flags = 0x40000;
    EXPECT_EQ(controller.applyNetworkSettings(key, settings), 2);
    settings.flags = 0;
    settings.address = 0x0A340002;
    EXPECT_EQ(controller.applyNetworkSettings(key, settings), 0);

    // Display settings go by datagram to the station; an accepted change is kept.
    QSignalSpy changed(&controller, &NodeController::nodeConfigChanged);
    DisplaySettings display;
    display.normalBrightness = 70;
    EXPECT_EQ(controller.setDisplaySettings(key, display), 0);
    EXPECT_EQ(controller.getNodeInfo(key).displaySettings, display);
    EXPECT_GE(changed.count(), 1);

    QStringList setAddress;
    for (const QStringList& packet : capture.waitFor(2, 5000)) {
        const QByteArray payload = QByteArray::fromHex(packet.value(2).toLatin1());
        if (NetMessage::Message(payload.constData(), int(payload.size())).type() ==
            NetMessage::SET_ADDRESS)
            setAddress = packet;
    }
    ASSERT_EQ(setAddress.size(), 3);
    EXPECT_EQ(setAddress.at(0), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(setAddress.at(1), QStringLiteral("54")); // 8 + 46
    controller.stop();
    stopCapture(*simulated);
    NetworkInterfaces::clear();
}
