// The node record: its defaults, the derived answers (the web interface address: http before
// https, only a bare IPv4 address or host name from the peer, never user info, a path or another
// scheme; the remote-site status bits), the initialised bit and clearing the remote site; and the
// network settings record's defaults.
#include "model/node_info.h"
#include "model/node_network_settings.h"

#include <QHostAddress>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

NodeInfo webNode(const char* address, std::uint16_t http, std::uint16_t https)
{
    NodeInfo info;
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QString::fromLatin1(address)));
    info.nodeAddress = entry;
    info.reachAddress = entry;
    info.webHttpPort = http;
    info.webHttpsPort = https;
    return info;
}

NodeInfo hostNamedNode(const char* host)
{
    NodeInfo info = webNode("10.0.0.5", 80, 0);
    info.flags |= NodeInfo::DirectNode;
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

TEST(NodeInfoTest, DefaultRecord)
{
    const NodeInfo info;
    EXPECT_EQ(info.flags, 0u);
    EXPECT_EQ(info.deviceType, 255);
    EXPECT_EQ(info.variant, 0);
    EXPECT_EQ(info.revision, 0);
    EXPECT_EQ(info.interfaceIndex, -1);
    EXPECT_EQ(info.status.logLevel, 2);
    EXPECT_EQ(info.status.statusFlags, 0u);
    EXPECT_TRUE(info.status.userAccounts.empty());
    EXPECT_TRUE(info.status.projectUuid.isNull());
    for (const QString* text : {&info.directAddress, &info.remoteSiteName, &info.remoteDeviceId,
                                &info.remoteSiteText, &info.status.projectText})
        EXPECT_TRUE(text->isNull());
    EXPECT_TRUE(info.nodeAddress.ip().isNull());
    EXPECT_EQ(info.displaySettings, DisplaySettings()) << "unset is all zero";
    EXPECT_EQ(info.displaySettings.orientation, 0);
    EXPECT_FALSE(info.isOnline());
    EXPECT_TRUE(info.webUrl().isEmpty());
}

TEST(NodeInfoTest, WebUrlTakesTheDirectAddressOnlyOfADirectNode)
{
    NodeInfo info = webNode("10.0.0.5", 0, 8443);
    EXPECT_EQ(info.webUrl().toString(), QStringLiteral("https://10.0.0.5:8443/"));
    info.directAddress = QStringLiteral("lobby.example");
    EXPECT_EQ(info.webUrl().toString(), QStringLiteral("https://10.0.0.5:8443/"))
        << "not a direct node";
    info.flags |= NodeInfo::DirectNode;
    EXPECT_EQ(info.webUrl().toString(), QStringLiteral("https://lobby.example:8443/"));
    // The node's own address, not the one it is reached at.
    NodeInfo reached = webNode("10.0.0.5", 80, 0);
    reached.reachAddress.setIp(QHostAddress(QStringLiteral("192.168.1.9")));
    EXPECT_EQ(reached.webUrl().toString(), QStringLiteral("http://10.0.0.5:80/"));
}

TEST(NodeInfoTest, SetInitialisedReportsOnlyAFlipOfItsBit)
{
    NodeInfo info;
    info.flags = NodeInfo::Connected;
    EXPECT_FALSE(info.setInitialised(true)) << "already initialised";
    EXPECT_EQ(info.flags, NodeInfo::Connected);
    EXPECT_TRUE(info.setInitialised(false));
    EXPECT_EQ(info.flags, NodeInfo::Connected | NodeInfo::Uninitialised);
    EXPECT_FALSE(info.setInitialised(false));
    EXPECT_TRUE(info.setInitialised(true));
    EXPECT_EQ(info.flags, NodeInfo::Connected);
    EXPECT_EQ(NodeInfo::Uninitialised, 0x200u);
}

TEST(NodeInfoTest, StatusBitsAndClearingTheRemoteSite)
{
    NodeInfo info;
    info.remoteSiteName = QStringLiteral("site");
    info.remoteDeviceId = QStringLiteral("dev-1");
    info.remoteSiteText = QStringLiteral("text");
    info.remoteOnline = 1;
    info.remoteLastSeen = 99;
    info.remoteState = 3;
    info.cloudState = 3;
    EXPECT_EQ(uint(info.remoteStatusBits()), 0xFu);
    info.clearRemoteSite();
    EXPECT_TRUE(info.remoteSiteName.isNull());
    EXPECT_TRUE(info.remoteDeviceId.isNull());
    EXPECT_TRUE(info.remoteSiteText.isNull());
    EXPECT_EQ(info.remoteOnline, 0);
    EXPECT_EQ(info.remoteLastSeen, 0);
    EXPECT_EQ(info.remoteState, 0);
    EXPECT_EQ(info.cloudState, 3) << "the node's own state is kept";
    EXPECT_EQ(uint(info.remoteStatusBits()), 0xCu);
}

TEST(NodeInfoTest, NetworkSettingsDefaultsAndEquality)
{
    const NodeNetworkSettings settings;
    EXPECT_EQ(settings.flags, 0u);
    EXPECT_EQ(settings.address, 0u);
    EXPECT_EQ(settings.netmask, 0u);
    EXPECT_EQ(settings.gateway, 0u);
    EXPECT_EQ(settings.logLevel, 2);
    EXPECT_EQ(settings.networkValue, 0u);
    EXPECT_EQ(settings.sntpServer, 0u);
    EXPECT_EQ(settings.sntpInterval, 0u);
    EXPECT_EQ(settings.webHttpPort, 80);
    EXPECT_EQ(settings.webHttpsPort, 443);
    EXPECT_EQ(settings.dnsServer1, 0u);
    EXPECT_EQ(settings.dnsServer2, 0u);
    EXPECT_EQ(settings.statusWord, 0u);
    // Every field takes part in equality.
    const std::vector<std::function<void(NodeNetworkSettings&)>> changes = {
        [](NodeNetworkSettings& s) { s.flags = 0x40000; },
        [](NodeNetworkSettings& s) { s.address = 1; },
        [](NodeNetworkSettings& s) { s.netmask = 1; },
        [](NodeNetworkSettings& s) { s.gateway = 1; },
        [](NodeNetworkSettings& s) { s.logLevel = 3; },
        [](NodeNetworkSettings& s) { s.networkValue = 1; },
        [](NodeNetworkSettings& s) { s.sntpServer = 1; },
        [](NodeNetworkSettings& s) { s.sntpInterval = 1; },
        [](NodeNetworkSettings& s) { s.webHttpPort = 8080; },
        [](NodeNetworkSettings& s) { s.webHttpsPort = 8443; },
        [](NodeNetworkSettings& s) { s.dnsServer1 = 1; },
        [](NodeNetworkSettings& s) { s.dnsServer2 = 1; },
        [](NodeNetworkSettings& s) { s.statusWord = 1; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        NodeNetworkSettings changed;
        changes[i](changed);
        EXPECT_NE(changed, settings) << i;
        NodeNetworkSettings copy = changed;
        EXPECT_EQ(copy, changed) << i;
    }
}
