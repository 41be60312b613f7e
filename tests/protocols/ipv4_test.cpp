// IPv4 values: classes, prefix lengths, gateway checks and address validation, checked against
// Python's ipaddress module where it has an answer.
#include "protocols/ipv4.h"
#include "protocols/socket_address.h"

#include "python_script.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

uint32_t ip(int a, int b, int c, int d)
{
    return uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(c) << 8 | uint32_t(d);
}

TEST(Ipv4Values, ClassesAndHostParts)
{
    struct Case
    {
        uint32_t address;
        int addressClass;
        uint32_t host;
    } cases[] = {
        {ip(10, 1, 2, 3), 0, ip(0, 1, 2, 3)},
        {ip(127, 255, 255, 255), 0, 0x00FFFFFF},
        {ip(128, 0, 0, 1), 1, 1},
        {ip(191, 255, 1, 2), 1, ip(0, 0, 1, 2)},
        {ip(192, 0, 0, 0), 2, 0},
        {ip(223, 255, 255, 7), 2, 7},
        {ip(224, 0, 0, 1), 3, ip(224, 0, 0, 1)},
        {0xFFFFFFFFu, 3, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ipv4ToString(c.address).toStdString());
        EXPECT_EQ(Ipv4::addressClass(c.address), c.addressClass);
        EXPECT_EQ(Ipv4::hostPart(c.address), c.host);
    }
    EXPECT_EQ(Ipv4::classNetmask(0), ip(255, 0, 0, 0));
    EXPECT_EQ(Ipv4::classNetmask(1), ip(255, 255, 0, 0));
    EXPECT_EQ(Ipv4::classNetmask(2), ip(255, 255, 255, 0));
    EXPECT_EQ(Ipv4::classNetmask(3), 0u);
    EXPECT_EQ(Ipv4::classNetmask(-1), 0u);
}

TEST(Ipv4Values, PrefixLengthsAtTheEdges)
{
    EXPECT_EQ(Ipv4::prefixLength(ip(255, 255, 255, 0)), 24);
    EXPECT_EQ(Ipv4::prefixLength(ip(255, 0, 255, 0)), 255);
    EXPECT_EQ(Ipv4::prefixLength(0), 0);
    EXPECT_EQ(Ipv4::prefixLength(0xFFFFFFFFu), 32);
    EXPECT_EQ(Ipv4::prefixLength(0x7FFFFFFFu), 255);
    EXPECT_EQ(Ipv4::netmaskFromPrefix(0), 0u);
    EXPECT_EQ(Ipv4::netmaskFromPrefix(1), ip(128, 0, 0, 0));
    EXPECT_EQ(Ipv4::netmaskFromPrefix(31), ip(255, 255, 255, 254));
    EXPECT_EQ(Ipv4::netmaskFromPrefix(32), 0xFFFFFFFFu);
    EXPECT_EQ(Ipv4::netmaskFromPrefix(200), 0xFFFFFFFFu);
    EXPECT_EQ(Ipv4::netmaskFromPrefix(256 + 8), ip(255, 0, 0, 0)); // taken as 8 bits
}

// Netmasks of every prefix, some broken ones and random values; prefix lengths and the masks
// of every prefix length as Python computes them.
TEST(Ipv4Values, PrefixLengthsAgreeWithPython)
{
    std::vector<uint32_t> masks;
    for (int length = 0; length <= 32; ++length)
        masks.push_back(length == 0 ? 0 : ~uint32_t(0) << (32 - length));
    std::mt19937 random(52);
    for (int i = 0; i < 40; ++i)
        masks.push_back(random());
    masks.push_back(ip(255, 0, 255, 0));
    masks.push_back(ip(0, 0, 0, 255));
    QStringList arguments;
    for (uint32_t mask : masks)
        arguments << QString::number(mask);
    const QString script = QStringLiteral(
        "import ipaddress, sys\n"
        "for m in sys.argv[1:]:\n"
        "    try:\n"
        "        n = ipaddress.IPv4Network('0.0.0.0/' + str(ipaddress.IPv4Address(int(m))))\n"
        "        print(n.prefixlen if int(n.netmask) == int(m) else 255)\n"
        "    except ValueError:\n"
        "        print(255)\n"
        "for n in range(33):\n"
        "    print(int(ipaddress.IPv4Network('0.0.0.0/%d' % n).netmask))\n");
    QString error;
    const auto output = runPython(script, arguments, &error);
    if (!output)
        GTEST_SKIP() << error.toStdString();
    const QStringList lines = output->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(masks.size()) + 33);
    for (std::size_t i = 0; i < masks.size(); ++i)
        EXPECT_EQ(Ipv4::prefixLength(masks[i]), lines[int(i)].toInt())
            << ipv4ToString(masks[i]).toStdString();
    for (int n = 0; n <= 32; ++n)
        EXPECT_EQ(Ipv4::netmaskFromPrefix(n), lines[int(masks.size()) + n].toUInt()) << n;
}

TEST(Ipv4Values, ValidGateways)
{
    const uint32_t address = ip(192, 168, 1, 10), netmask = ip(255, 255, 255, 0);
    EXPECT_TRUE(Ipv4::isValidGateway(address, netmask, ip(192, 168, 1, 1)));
    EXPECT_FALSE(Ipv4::isValidGateway(address, netmask, address));
    EXPECT_FALSE(Ipv4::isValidGateway(address, netmask, ip(192, 168, 2, 1)));
    EXPECT_FALSE(Ipv4::isValidGateway(address, netmask, ip(192, 168, 1, 0)));
    EXPECT_FALSE(Ipv4::isValidGateway(address, netmask, ip(192, 168, 1, 255)));
    EXPECT_FALSE(Ipv4::isValidGateway(address, netmask, 0));
}

struct ClassifyCase
{
    uint32_t address;
    uint32_t netmask;
    uint32_t reference;
    bool valid;
    uint8_t flags;
    uint32_t referenceAfter;
};

TEST(Ipv4Values, ClassifyAddresses)
{
    const uint32_t mask24 = ip(255, 255, 255, 0);
    const ClassifyCase cases[] = {
        {0, mask24, 0, false, 1, 0},
        {ip(127, 0, 0, 1), ip(255, 0, 0, 0), 0, false, 2, 0},
        {ip(10, 0, 0, 1), ip(255, 0, 255, 0), 0, false, 4, 0},
        {ip(10, 0, 0, 1), 0, 0, false, 4, 0},
        {ip(10, 0, 0, 1), 0xFFFFFFFFu, 0, false, 4, 0},
        {ip(192, 168, 1, 0), mask24, 0, false, 8, 0},
        {ip(192, 168, 1, 255), mask24, 0, false, 16, 0},
        {ip(192, 168, 1, 7), mask24, 0, true, 0, 0},
        // A reference outside the subnet is replaced by the address.
        {ip(192, 168, 1, 7), mask24, ip(10, 0, 0, 1), true, 0, ip(192, 168, 1, 7)},
        {ip(192, 168, 1, 7), mask24, ip(192, 168, 1, 1), true, 0, ip(192, 168, 1, 1)},
        {ip(192, 168, 1, 7), mask24, ip(192, 168, 1, 0), false, 32, ip(192, 168, 1, 0)},
        {ip(192, 168, 1, 7), mask24, ip(192, 168, 1, 255), false, 32, ip(192, 168, 1, 255)},
    };
    for (const ClassifyCase& c : cases) {
        SCOPED_TRACE(ipv4ToString(c.address).toStdString() + "/" +
                     ipv4ToString(c.netmask).toStdString());
        uint32_t reference = c.reference;
        uint8_t flags = 0;
        EXPECT_EQ(classifyIpAddress(c.address, c.netmask, reference, &flags), c.valid);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(reference, c.referenceAfter);
        reference = c.reference;
        EXPECT_EQ(classifyIpAddress(c.address, c.netmask, reference), c.valid);
    }
    // Flags are OR'ed into what the caller holds.
    uint32_t reference = 0;
    uint8_t flags = 0x40;
    classifyIpAddress(ip(192, 168, 1, 0), mask24, reference, &flags);
    EXPECT_EQ(flags, 0x48);
}

// Random host addresses in random subnets: the network and broadcast flags against Python.
TEST(Ipv4Values, NetworkAndBroadcastFlagsAgreeWithPython)
{
    std::mt19937 random(6038);
    std::vector<std::pair<uint32_t, int>> cases;
    for (int i = 0; i < 60; ++i) {
        const int length = 8 + int(random() % 23);
        const uint32_t mask = Ipv4::netmaskFromPrefix(length);
        uint32_t address = (ip(10, 0, 0, 0) | (random() & 0x00FFFFFF));
        if (i % 3 == 0)
            address &= mask;
        else if (i % 3 == 1)
            address |= ~mask;
        cases.emplace_back(address, length);
    }
    QStringList arguments;
    for (const auto& c : cases)
        arguments << ipv4ToString(c.first) + QLatin1Char('/') + QString::number(c.second);
    const QString script = QStringLiteral("import ipaddress, sys\n"
                                          "for a in sys.argv[1:]:\n"
                                          "    i = ipaddress.IPv4Interface(a)\n"
                                          "    f = 8 if i.ip == i.network.network_address else "
                                          "16 if i.ip == i.network.broadcast_address else 0\n"
                                          "    print(f)\n");
    QString error;
    const auto output = runPython(script, arguments, &error);
    if (!output)
        GTEST_SKIP() << error.toStdString();
    const QStringList lines = output->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        uint32_t reference = 0;
        uint8_t flags = 0;
        const bool valid = classifyIpAddress(
            cases[i].first, Ipv4::netmaskFromPrefix(cases[i].second), reference, &flags);
        EXPECT_EQ(flags, lines[int(i)].toInt()) << arguments[int(i)].toStdString();
        EXPECT_EQ(valid, flags == 0);
    }
}

TEST(Ipv4Text, DottedQuadAndEndpoints)
{
    EXPECT_EQ(ipv4ToString(ip(192, 168, 0, 10)), QString("192.168.0.10"));
    EXPECT_EQ(ipv4ToString(0), QString("0.0.0.0"));
    EXPECT_EQ(ipv4ToString(0xFFFFFFFFu), QString("255.255.255.255"));
    const SocketAddress endpoint(ip(192, 168, 0, 10), 6038);
    EXPECT_EQ(endpoint.toString(true), QString("192.168.0.10:6038"));
    EXPECT_EQ(endpoint.toString(false), QString("192.168.0.10"));
    EXPECT_EQ(SocketAddress(0xFFFFFFFFu, 65534).toString(true), QString("255.255.255.255:65534"));
}

TEST(SocketAddressTest, PortRuleSystemFormAndKinds)
{
    SocketAddress endpoint(ip(10, 0, 0, 1), SocketAddress::keepPort);
    EXPECT_EQ(endpoint.port, 0);
    endpoint.setPort(6038);
    endpoint.set(ip(10, 0, 0, 2));
    EXPECT_EQ(endpoint, SocketAddress(ip(10, 0, 0, 2), 6038));
    endpoint.set(ip(10, 0, 0, 3), 7);
    EXPECT_EQ(endpoint.port, 7);
    const sockaddr_in system = SocketAddress(ip(1, 2, 3, 4), 0x1234).toSystem();
    EXPECT_EQ(system.sin_family, AF_INET);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&system);
    EXPECT_EQ(bytes[2], 0x12);
    EXPECT_EQ(bytes[3], 0x34);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[7], 4);
    for (std::size_t i = 8; i < sizeof system; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(SocketAddress::fromSystem(system), SocketAddress(ip(1, 2, 3, 4), 0x1234));
    endpoint.setBroadcast(6038);
    EXPECT_TRUE(endpoint.isBroadcast());
    EXPECT_EQ(endpoint.address, 0xFFFFFFFFu);
    endpoint.setAnyAddress();
    EXPECT_EQ(endpoint.address, 0u);
    EXPECT_EQ(endpoint.port, 6038);
    endpoint.clear();
    EXPECT_EQ(endpoint, SocketAddress());
    EXPECT_TRUE(SocketAddress(ip(239, 192, 38, 8), 0).isMulticast());
    EXPECT_FALSE(SocketAddress(ip(240, 0, 0, 1), 0).isMulticast());
    EXPECT_TRUE(SocketAddress(ip(127, 9, 9, 9), 0).isLoopback());
    EXPECT_FALSE(SocketAddress(ip(128, 0, 0, 1), 0).isLoopback());
    EXPECT_TRUE(SocketAddress(ip(10, 0, 0, 255), 0).isBroadcast());
}

} // namespace
