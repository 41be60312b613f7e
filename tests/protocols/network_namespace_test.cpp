// The interface table, the KiNET client and the loopback confinement inside network namespaces
// that the tests make: the table against "ip -j addr", every KiNET datagram as tshark captures
// it on the veth while a python3 fake power supply answers, and nothing on the wire while
// confined.
#include "protocols/kinet_api.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_scope.h"
#include "protocols/socket.h"

#include "network_namespace.h"
#include "network_scope_guard.h"
#include "python_script.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using Report = KiNETAPI::DiscoveryReport;

// The fake supply: announces itself twice (version 1 and version 2 with a long identifier) on
// a discover, answers the port-table request and both detail requests with every reply kind.
const char* const fakeSupplyScript = R"(
import socket, struct, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(('0.0.0.0', 6038))
s.settimeout(60)
ip = socket.inet_aton(sys.argv[1])
mac = bytes([0x00, 0x0A, 0xC5, 0x52, 0x00, 0x02])
def header(version, kind):
    return struct.pack('<IHHI', 0x4ADC0104, version, kind, 0)
print('ready', flush=True)
while True:
    data, peer = s.recvfrom(2048)
    if len(data) < 12 or struct.unpack_from('<I', data)[0] != 0x4ADC0104:
        continue
    kind = struct.unpack_from('<H', data, 6)[0]
    if kind == 0x0001:
        s.sendto(header(1, 0x0002) + ip + mac + struct.pack('<HII', 1, 0x1234, 7) +
                 b'M:Fake D:PDS-v1\0Old\0', peer)
        s.sendto(header(1, 0x000F) + ip + mac + struct.pack('<HQI', 2, 0x1122334455667788, 8) +
                 b'M:Fake D:PDS-v2\0New\0', peer)
    elif kind == 0x000A:
        s.sendto(header(1, 0x000B) + bytes([2, 0, 0, 0]) + bytes([1, 10] + [0] * 6) +
                 bytes([2, 20] + [0] * 6), peer)
    elif kind in (0x0201, 0x0207):
        s.sendto(header(2, 0x0202) + struct.pack('<I', kind), peer)
        s.sendto(header(2, 0x0206) + bytes([1, 2, 3, 4]), peer)
        s.sendto(header(2, 0x0208) + bytes([4, 0, 0, 0]) +
                 bytes([1, 1, 4, 0]) + struct.pack('<I', 11) +
                 bytes([2, 2, 4, 0]) + struct.pack('<I', 12) +
                 bytes([3, 3, 8, 0]) + struct.pack('<Q', 13) +
                 bytes([4, 4, 6, 0]) + (14).to_bytes(6, 'little'), peer)
)";

QByteArray kinetBytes(std::initializer_list<int> bytes)
{
    QByteArray result;
    for (int b : bytes)
        result.append(char(b));
    return result;
}

class NamespaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!network.isReady())
            GTEST_SKIP() << network.reason().toStdString();
        NetworkInterfaces::clear();
        ASSERT_TRUE(NetworkInterfaces::refresh());
    }
    void TearDown() override { NetworkInterfaces::clear(); }

    int32_t vethIndex()
    {
        for (int32_t index : NetworkInterfaces::indexes()) {
            QString text;
            if (NetworkInterfaces::displayText(index, &text) && text.endsWith(network.firstLink))
                return index;
        }
        return -1;
    }

    // Inside its own namespace the test may use every address there is.
    NetworkScopeGuard scope{NetworkScope::All};
    NamespacePair network;
};

TEST_F(NamespaceTest, InterfaceTableEqualsIpAddr)
{
    ASSERT_TRUE(network.ip({"-j", "addr"}));
    const QJsonArray links = QJsonDocument::fromJson(network.output()).array();
    int compared = 0;
    for (const QJsonValue& value : links) {
        const QJsonObject link = value.toObject();
        const int32_t index = link["ifindex"].toInt();
        const QStringList flags = link["flags"].toVariant().toStringList();
        if (flags.contains("LOOPBACK")) {
            EXPECT_FALSE(NetworkInterfaces::contains(index));
            continue;
        }
        QJsonObject inet;
        for (const QJsonValue& address : link["addr_info"].toArray()) {
            if (address.toObject()["family"].toString() == "inet")
                inet = address.toObject();
        }
        ASSERT_FALSE(inet.isEmpty());
        ASSERT_TRUE(NetworkInterfaces::contains(index));
        uint32_t address = 0;
        for (const QString& octet : inet["local"].toString().split('.'))
            address = address << 8 | octet.toUInt();
        EXPECT_EQ(NetworkInterfaces::getInterfaceIpAddress(index), address);
        EXPECT_EQ(NetworkInterfaces::getInterfaceNetmask(index),
                  Ipv4::netmaskFromPrefix(inet["prefixlen"].toInt()));
        EXPECT_EQ(NetworkInterfaces::isUp(index),
                  flags.contains("UP") && link["operstate"].toString() == "UP");
        const auto mac = NetworkInterfaces::hardwareAddress(index);
        const QString macText = QByteArray(reinterpret_cast<const char*>(mac.data()), 6).toHex(':');
        EXPECT_EQ(macText, link["address"].toString());
        QString text;
        ASSERT_TRUE(NetworkInterfaces::displayText(index, &text));
        EXPECT_EQ(text, "[10.52.0.1] " + link["ifname"].toString());
        EXPECT_EQ(NetworkInterfaces::broadcastAddress(index), NamespacePair::broadcast);
        ++compared;
    }
    EXPECT_EQ(compared, 1);
    EXPECT_EQ(NetworkInterfaces::indexes().size(), 1u);

    // Python, started from this thread, sees the namespace's interfaces by name and index too.
    QString error;
    const auto names = runPython(QStringLiteral("import socket\n"
                                                "for i, n in socket.if_nameindex():\n"
                                                "    print(i, n)\n"),
                                 {}, &error);
    ASSERT_TRUE(names) << error.toStdString();
    QStringList expected;
    for (int32_t index : NetworkInterfaces::indexes())
        expected << QString::number(index) + " " + network.firstLink;
    QStringList listed = names->split('\n', Qt::SkipEmptyParts);
    listed.removeAll(QStringLiteral("1 lo"));
    EXPECT_EQ(listed, expected);

    // The far end goes down: the entry is updated on the next question.
    const int32_t index = vethIndex();
    ASSERT_TRUE(network.ip({"-n", network.second, "link", "set", network.secondLink, "down"}));
    for (int i = 0; i < 100 && NetworkInterfaces::isUp(index); ++i)
        usleep(50000);
    EXPECT_FALSE(NetworkInterfaces::isUp(index));
    ASSERT_TRUE(network.ip({"-n", network.second, "link", "set", network.secondLink, "up"}));
    for (int i = 0; i < 100 && !NetworkInterfaces::isUp(index); ++i)
        usleep(50000);
    EXPECT_TRUE(NetworkInterfaces::isUp(index));
}

TEST_F(NamespaceTest, KiNETDiscoveryAgainstAFakeSupplyOnTheWire)
{
    if (QStandardPaths::findExecutable("tshark").isEmpty())
        GTEST_SKIP() << "tshark is not installed";
    PacketCapture capture(network, "udp port 6038");
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();
    const auto supply = network.startInSecond(
        systemPython(), {"-c", fakeSupplyScript, QStringLiteral("10.52.0.2")});
    ASSERT_TRUE(supply->waitForReadyRead(30000));
    ASSERT_TRUE(supply->readAllStandardOutput().contains("ready"));

    const int32_t index = vethIndex();
    ASSERT_GE(index, 0);
    std::vector<Report> answers;
    KiNETAPI::discoverSupplies(uint32_t(index), [&answers](Report& r) {
        if (r.kind == Report::Progress)
            return;
        answers.push_back(r);
        if (answers.size() == 15)
            KiNETAPI::cancelDiscovery();
    });
    supply->kill();
    supply->waitForFinished(10000);
    ASSERT_EQ(answers.size(), 15u);

    int supplies = 0, tables = 0;
    std::map<int32_t, int> kinds;
    for (const Report& r : answers) {
        EXPECT_EQ(r.address, NamespacePair::secondAddress);
        ++kinds[r.kind];
        if (r.kind == Report::SupplyFound) {
            ++supplies;
            EXPECT_EQ(r.text1, r.number == 1 ? QByteArray("M:Fake D:PDS-v1")
                                             : QByteArray("M:Fake D:PDS-v2"));
            EXPECT_EQ(r.value64, r.number == 1 ? 0x1234u : 0x1122334455667788u);
        }
        if (r.kind == Report::PortTable) {
            ++tables;
            EXPECT_EQ(r.ports, (std::map<uint8_t, uint8_t>{{1, 10}, {2, 20}}));
        }
    }
    EXPECT_EQ(supplies, 2);
    EXPECT_EQ(tables, 1);
    // Per detail request: the value (kind 3), the sum and the list's four kinds 3 to 6.
    EXPECT_EQ(kinds[Report::PortValue32], 4);
    EXPECT_EQ(kinds[Report::PortSum32], 4);
    EXPECT_EQ(kinds[Report::PortValue64], 2);
    EXPECT_EQ(kinds[Report::PortValue48], 2);

    // What went out on the wire, in order: discover to the broadcast address, then per supply
    // its level data and requests.
    std::vector<PacketCapture::Datagram> sent;
    for (const auto& datagram : capture.waitFor(15)) {
        if (datagram.source == "10.52.0.1")
            sent.push_back(datagram);
    }
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].destination, "10.52.0.255");
    EXPECT_EQ(sent[0].payload, kinetBytes({0x04, 0x01, 0xDC, 0x4A, 0x01, 0x00, 0x01, 0x00, 0, 0, 0,
                                           0, 0x0A, 0x01, 0xFA, 0xFA}));
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].destination, "10.52.0.2");
    EXPECT_EQ(sent[1].payload.size(), 21 + 512);
    EXPECT_EQ(sent[1].payload.left(21),
              kinetBytes({0x04, 0x01, 0xDC, 0x4A, 0x01, 0x00, 0x01, 0x01, 0,    0, 0,
                          0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ(sent[1].payload.mid(21), QByteArray(512, 0));
    EXPECT_EQ(sent[2].payload,
              kinetBytes({0x04, 0x01, 0xDC, 0x4A, 0x01, 0x00, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sent[3].payload.size(), 24 + 512);
    EXPECT_EQ(sent[3].payload.left(24),
              kinetBytes({0x04, 0x01, 0xDC, 0x4A, 0x02, 0x00, 0x08, 0x01, 0,    0,    0, 0,
                          0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0x00, 0x02, 0, 0}));
    EXPECT_EQ(sent[4].payload,
              kinetBytes({0x04, 0x01, 0xDC, 0x4A, 0x01, 0x00, 0x0A, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sent[5].payload,
              kinetBytes({0x04, 0x01, 0xDC, 0x4A, 0x02, 0x00, 0x07, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(NamespaceTest, ConfinedToLoopbackNothingReachesTheWire)
{
    if (QStandardPaths::findExecutable("tshark").isEmpty())
        GTEST_SKIP() << "tshark is not installed";
    PacketCapture capture(network, "udp");
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();
    Socket socket;
    ASSERT_TRUE(socket.create(false, Socket::Broadcast));
    {
        const NetworkScopeGuard confined(NetworkScope::Loopback);
        EXPECT_EQ(socket.sendTo("a", 1, SocketAddress(0x0A000001u, 6038)), -1);
        EXPECT_EQ(socket.sendTo("b", 1, SocketAddress(NamespacePair::secondAddress, 6038)), -1);
        EXPECT_EQ(socket.sendTo("c", 1, SocketAddress(NamespacePair::broadcast, 6038)), -1);
        EXPECT_EQ(socket.sendTo("d", 1, SocketAddress(0xFFFFFFFFu, 6038)), -1);
        EXPECT_FALSE(KiNETAPI::open(uint32_t(vethIndex()), false));
        NetworkInterfaces::clear();
        EXPECT_TRUE(NetworkInterfaces::refresh());
        EXPECT_TRUE(NetworkInterfaces::indexes().empty());
        EXPECT_EQ(NetworkInterfaces::probeIPv6LinkLocal(), 0);
    }
    // The probe connects a socket on each link and sends nothing.
    ASSERT_TRUE(network.ip({"-j", "-6", "addr", "show", "dev", network.firstLink}));
    const bool hasLinkLocal = network.output().contains("\"scope\":\"link\"");
    EXPECT_EQ(NetworkInterfaces::probeIPv6LinkLocal(), hasLinkLocal ? 1 : 0);
    // A datagram sent with the scope widened again marks the end of the capture.
    ASSERT_EQ(socket.sendTo("end", 3, SocketAddress(NamespacePair::secondAddress, 6038)), 3);
    const auto captured = capture.waitFor(1);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].payload, QByteArray("end"));
    socket.close();
}

} // namespace
