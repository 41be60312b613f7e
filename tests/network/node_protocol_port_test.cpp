// The node-protocol port: 38008 when it is free, the next free one up to 38047 otherwise, and
// false when all forty are taken. On the loopback of a network namespace of the test's own
// where it can make one (as root): there no other test or program holds any of the ports, while
// the tests beside it in the run bind and release them. Else on the machine's loopback, where
// other programs may hold some of the ports already; those count as taken like the ones the
// test holds.
#include "network/node_protocol_port.h"

#include "protocols/network_namespace.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QHostAddress nodePortHost(QHostAddress::LocalHost);

// Holds the port unless something else already does.
std::unique_ptr<QUdpSocket> holdPort(quint16 port)
{
    auto socket = std::make_unique<QUdpSocket>();
    socket->bind(nodePortHost, port, QAbstractSocket::DontShareAddress);
    return socket;
}

} // namespace

TEST(NodeProtocolPort, GroupAddress)
{
    EXPECT_EQ(nodeGroupAddress().toString(), QStringLiteral("239.192.38.8"));
}

TEST(NodeProtocolPort, TakesTheNextPortWhen38008IsInUse)
{
    const NamespacePair ownPorts;
    const auto held = holdPort(38008);
    QUdpSocket socket;
    ASSERT_TRUE(bindNodePort(socket, nodePortHost));
    EXPECT_GE(socket.localPort(), 38009);
    EXPECT_LE(socket.localPort(), 38047);
    // Nothing between 38009 and the bound port was free.
    for (quint16 port = 38009; port < socket.localPort(); ++port) {
        QUdpSocket probe;
        EXPECT_FALSE(probe.bind(nodePortHost, port, QAbstractSocket::DontShareAddress)) << port;
    }
}

TEST(NodeProtocolPort, FalseWhenAllFortyAreTaken)
{
    const NamespacePair ownPorts;
    std::vector<std::unique_ptr<QUdpSocket>> held;
    for (quint16 port = 38008; port <= 38047; ++port)
        held.push_back(holdPort(port));
    QUdpSocket socket;
    EXPECT_FALSE(bindNodePort(socket, nodePortHost));
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    held.back().reset();
    EXPECT_TRUE(bindNodePort(socket, nodePortHost));
    EXPECT_EQ(socket.localPort(), 38047);
}
