// The node record's derived answers: the web interface address (http before https, only a
// bare IPv4 address or host name from the peer, never user info, a path or another scheme) and
// the remote-site status bits.
#include "model/node_info.h"

#include <QHostAddress>

#include <gtest/gtest.h>

namespace {

NodeInfo webNode(const char* address, std::uint16_t http, std::uint16_t https)
{
    NodeInfo info;
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QString::fromLatin1(address)));
    info.reachAddress = entry;
    info.webHttpPort = http;
    info.webHttpsPort = https;
    return info;
}

NodeInfo hostNamedNode(const char* host)
{
    NodeInfo info = webNode("10.0.0.5", 80, 0);
    info.status.secondStatusByte = 0x1;
    info.directAddress = QString::fromLatin1(host);
    return info;
}

} // namespace

TEST(NodeInfoTest, WebInterfaceUrlPrefersThePlainPortAndIsEmptyWithoutOne)
{
    const struct
    {
        NodeInfo info;
        const char* url;
    } cases[] = {
        {webNode("10.0.0.5", 80, 443), "http://10.0.0.5:80/"},
        {webNode("10.0.0.5", 0, 443), "https://10.0.0.5:443/"},
        {webNode("10.0.0.5", 8080, 0), "http://10.0.0.5:8080/"},
        {webNode("10.0.0.5", 65535, 0), "http://10.0.0.5:65535/"},
        {webNode("10.0.0.5", 0, 0), ""},
        // Not on the local network: no address to open.
        {NodeInfo(), ""},
        {webNode("fe80::1", 80, 0), ""},
        {hostNamedNode("ctrl-1.example"), "http://ctrl-1.example:80/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.info.webInterfaceUrl().toString().toStdString(), c.url) << c.url;
    EXPECT_EQ(webNode("10.0.0.5", 80, 0).webUrl(), webNode("10.0.0.5", 80, 0).webInterfaceUrl());
}

TEST(NodeInfoTest, WebInterfaceUrlRefusesHostStringsThatCarryMoreThanAHost)
{
    for (const char* host :
         {"a@b/x", "javascript:", "javascript:alert(1)", "user@10.0.0.5", "10.0.0.5/evil",
          "host name", "", "-bad.example", "a..b", "file://x", "10.0.0.5:81", "[::1]"}) {
        const QUrl url = hostNamedNode(host).webInterfaceUrl();
        EXPECT_TRUE(url.isEmpty()) << host << " gave " << url.toString().toStdString();
    }
}

TEST(NodeInfoTest, RemoteSiteStatusFollowsTheRecord)
{
    const auto bits = [](const NodeInfo& info) { return uint(info.remoteSiteStatus()); };
    NodeInfo info;
    EXPECT_EQ(bits(info), 0u);
    info.remoteDeviceId = QStringLiteral("");
    EXPECT_EQ(bits(info), 0x1u) << "an empty but present id counts";
    info.remoteDeviceId = QString();
    info.remoteOnline = 1;
    EXPECT_EQ(bits(info), 0x2u);
    info.remoteOnline = 0;
    for (const auto& [state, expected] : {std::pair<int, uint>{1, 0x4}, {2, 0x4}, {3, 0xC}}) {
        info.cloudState = state;
        EXPECT_EQ(bits(info), expected) << state;
    }
    EXPECT_EQ(info.remoteStatusBits(), info.remoteSiteStatus());
}
